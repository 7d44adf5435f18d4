/*
 * Drives the battle HUD from bus events: OnEnable and OnDisable go through Subscribe, and the
 * handlers either paint a widget here or pass the data to a child panel or to FPSUIControl.
 * ResetData clears the remains of earlier play and repaints the health, while SetActive sets
 * isActive, which gates the per-frame work and some of the handlers. The hit flash takes two
 * stages: GetDamage2DEffect arms it, then LateUpdate fades it through FlashStep. Widgets and
 * panels are weak references looked up at each use, so a missing one is skipped.
 */
#include "ui/hud/BattleUI.h"

#include <algorithm>
#include <cmath>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/records/vDamage.h"
#include "bots/framework/vHealthController.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

void BattleUI::Awake() {
    if (engine::Slider* bar = lifeImage.Get())
        lifeRect = dynamic_cast<engine::RectTransform*>(bar->transform());
    // Set once, because UpdateInvincibleCountDown changes only the bar's value and visibility, not
    // its label.
    hud::SetText(reviveProgressText, MultiLanguage::Instance().GetWord(MultiLanguage::Config().Invincible));
}

namespace {
// Registers or unregisters one bus handler, so that enabling and disabling walk the same list.
template <class... Ts>
void Listen(bool on, const char* name, const engine::Delegate<void(Ts...)>& handler) {
    if (on) {
        bz_GlobalEvent<Ts...>::Register(name, handler);
    } else {
        bz_GlobalEvent<Ts...>::Unregister(name, handler);
    }
}
}  // namespace

// Bind makes a new delegate on each call, so unregistering relies on a match by object and method,
// not on the instance registered earlier. A handler added to this list is removed on disable as
// well.
void BattleUI::Subscribe(bool on) {
    using engine::Bind;
    Listen(on, EventData::BATTLE_UpdatePlayerHealth, Bind(this, &BattleUI::UpdatePlayerHealth));
    Listen(on, EventData::BATTLE_GetDamage2DEffect, Bind(this, &BattleUI::GetDamage2DEffect));
    Listen(on, EventData::BATTLE_UpdateDamageDir, Bind(this, &BattleUI::UpdateDamageDir));
    Listen(on, EventData::BATTLE_UpdateReviveCountDown, Bind(this, &BattleUI::UpdateReviveCountDown));
    Listen(on, EventData::BATTLE_UpdateInvincibleCountDown, Bind(this, &BattleUI::UpdateInvincibleCountDown));
    // The zombie count-down goes to the header itself; the header registered is the one unregistered.
    if (on) registeredHeader_ = levelInfo.Get();
    // The pointer is stored before registering and cleared after unregistering, so reassigning
    // levelInfo in between does not change which handler is removed. With no header at enable
    // time, the event is left out both ways.
    if (registeredHeader_ != nullptr)
        Listen(on, EventData::BATTLE_UpdateZombieCountDown,
               Bind(registeredHeader_, &LevelInfoUI::UpdateZombieCountDown));
    if (!on) registeredHeader_ = nullptr;
    Listen(on, EventData::BATTLE_UpdateLevelModeUI, Bind(this, &BattleUI::UpdateLevelModeUI));
    Listen(on, EventData::BATTLE_ZombieSkill2DEffect, Bind(this, &BattleUI::ZombieSkill2DEffect));
    Listen(on, EventData::BATTLE_AddKillInfo, Bind(this, &BattleUI::AddKillInfo));
    Listen(on, EventData::BATTLE_AddRadioInfo, Bind(this, &BattleUI::AddRadioInfo));
    Listen(on, EventData::BATTLE_HitDamageValueEffect, Bind(this, &BattleUI::HitDamage2DEffect));
    Listen(on, EventData::BATTLE_CostClip2DEffect, Bind(this, &BattleUI::CostClip2DEffect));
    Listen(on, EventData::BATTLE_AddCostGoldInfo, Bind(this, &BattleUI::AddCostGoldInfo));
    Listen(on, EventData::MODE_UpdateBuff, Bind(this, &BattleUI::UpdateBuff));
}

void BattleUI::OnEnable() {
    Subscribe(true);
}

void BattleUI::OnDisable() {
    Subscribe(false);
}

// --- Life cycle.

void BattleUI::HideArrow() {
    hud::Enable(damageDirImg, false);
    // A stopped ShowArrow does not reach its own hiding step, which is why the image is switched
    // off here as well.
    StopRoutine(damageDirCor);
}

// Leaves isActive as it is. BattleData::Mode.playMode must already hold the mode to show, since
// the header is given it here, and the health is painted at once instead of at the next health
// event.
void BattleUI::ResetData() {
    HideArrow();
    hud::Enable(damageImage, false);
    hud::Enable(countdownTxt, false);
    hud::Show(reviveProgressUI, false);
    // SetActive(false) hides the flash image but keeps this flag, so without clearing it FlashStep
    // would carry on an old fade once the HUD is active.
    isInDamageEff = false;
    if (BattleMiniMap* map = miniMap.Get()) {
        map->ReleaseAll();
        map->SetTargetData();
    }
    if (LevelInfoUI* header = levelInfo.Get()) header->ResetData(BattleData::Mode.playMode);
    UpdatePlayerHealth();
    hud::Enable(countdownTxt, false);
    hud::Show(reviveProgressUI, false);
    if (LevelInfoUI* header = levelInfo.Get()) header->UpdateZombieCountDown(0);
}

// The header, radar and kill feed follow the flag both ways; the clean-up at the end runs only
// when switching off. Subscriptions depend on enabling, not on this call, so events can still
// arrive while inactive and each handler decides for itself.
void BattleUI::SetActive(bool able) {
    isActive = able;
    if (LevelInfoUI* header = levelInfo.Get()) header->SetActive(able);
    if (BattleMiniMap* map = miniMap.Get()) map->SetActive(able);
    if (KillInfoUI* feed = killInfo.Get()) feed->SetActive(able);
    if (able) {
        AdManager::SetBannerAdVisibled(true);
        return;
    }
    if (KillIconUI* badges = killIconUI.Get()) badges->ResetData();
    if (BattleBuffStateUI* strip = buffState.Get()) strip->OnDisposeBuff();
    HideArrow();
    hud::Enable(damageImage, false);
}

void BattleUI::LateUpdate() {
    if (!isActive) return;
    if (BattleMiniMap* map = miniMap.Get()) map->UpdateMiniMap(BattleData::Player.GlobalRotate);
    FlashStep();
    if (LevelInfoUI* header = levelInfo.Get()) header->ShowlightningEff();
}

// --- Health, flash and arrow.

void BattleUI::UpdatePlayerHealth() {
    const vHealthController* health = FPSPlayerControl::Instance()->playerHealthMgr.Get();
    // Health below zero counts as zero, and a missing controller gives zero for both values.
    const float h = health ? std::max(health->currentHealth(), 0.0f) : 0.0f;
    const float m = health ? static_cast<float>(health->maxHealth) : 0.0f;
    // Testing the maximum first avoids a division by zero; the bar is then simply empty.
    const float share = m > 0.0f ? h / m : 0.0f;
    // The cast drops the fraction: 29.7 reads 29, and a remainder of 0.4 reads 0.
    hud::SetText(lifeTxt, std::to_string(static_cast<long long>(h)));
    if (engine::Slider* bar = lifeImage.Get()) bar->set_value(share);
    // The comparison is strict: 30 of 100 keeps healthColor, while 29 of 100 gives 0.29 and
    // switches to deadColor.
    const engine::Color& tint = share < kLowHealth ? deadColor : healthColor;
    if (engine::Text* t = lifeTxt.Get()) t->color = tint;
    if (engine::Image* icon = lifeValueIcon.Get()) icon->color = tint;
}

// A hit during a running fade starts it over from startColor.
void BattleUI::GetDamage2DEffect() {
    if (engine::Image* img = damageImage.Get()) {
        img->set_enabled(true);
        img->color = startColor;
    }
    damageDt = 0.0f;
    isInDamageEff = true;
}

void BattleUI::FlashStep() {
    if (!isInDamageEff) return;
    // damageDt is the share of the fade done, not seconds: at the default flashSpeed of 2, a frame
    // of 0.02 s adds 0.04, and the whole fade takes about half a second of game time.
    damageDt += flashSpeed * engine::Time::deltaTime();
    if (engine::Image* img = damageImage.Get())
        img->color = engine::Color::Lerp(startColor, flashColour, engine::Mathf::Clamp01(damageDt));
    // The default flashColour still has an alpha of 0.1, so without switching the image off a
    // faint tint would stay on screen.
    if (damageDt > 1.0f) {
        isInDamageEff = false;
        hud::Enable(damageImage, false);
    }
}

void BattleUI::UpdateDamageDir(engine::Vector3 senderPos) {
    if (!isActive) return;
    const engine::Transform* player = FPSPlayerControl::Instance()->playerTrans.Get();
    if (player == nullptr) return;
    const float a =
        Utils::AngleSigned(player->forward(), senderPos - player->position(), engine::Vector3::up);
    // The angle about the world's up axis becomes a turn of the UI root about z with the sign
    // reversed: 90 sets z to -90, and an attacker straight ahead gives 0.
    damageV3 = engine::Vector3(0.0f, 0.0f, -a);
    if (engine::Transform* root = damageDirRoot.Get()) root->set_localEulerAngles(damageV3);
    damageDirCor = StartRoutine(ShowArrow());
}

engine::Routine BattleUI::ShowArrow() {
    hud::Enable(damageDirImg, true);
    co_await engine::Seconds{kArrowSeconds};
    hud::Enable(damageDirImg, false);
}

// --- Count-downs.

void BattleUI::UpdateReviveCountDown(std::int32_t n) {
    // A count of 3 shows "3" and passes 2 to the sound; the last count, 1, passes 0, so the
    // argument is never negative. Zero or less hides the text.
    if (n > 0) {
        FPSBattleAudioControl::Instance()->PlayCounter(n - 1);
        hud::Enable(countdownTxt, true);
        hud::SetText(countdownTxt, std::to_string(n));
    } else {
        hud::Enable(countdownTxt, false);
    }
}

void BattleUI::UpdateInvincibleCountDown(float progress) {
    if (progress > 0.0f) {
        hud::Show(reviveProgressUI, true);
        if (engine::Slider* s = reviveProgressSlider.Get()) s->set_value(progress);
    } else {
        hud::Show(reviveProgressUI, false);
    }
}

// --- Panels.

void BattleUI::UpdateLevelModeUI(LevelType mode) {
    if (LevelInfoUI* header = levelInfo.Get()) header->UpdateLevelModeUI(mode);
}

void BattleUI::ZombieSkill2DEffect() {
    if (LevelInfoUI* header = levelInfo.Get()) header->ZombieSkill2DEffect();
}

void BattleUI::UpdateBuff() {
    if (BattleBuffStateUI* strip = buffState.Get()) strip->OnInitBuff();
}

// The record must not be null once the HUD is active. Its damageType is compared with the
// profile's player name and given to the feed as a name, so the clip plays only for the local
// player's own head shots.
void BattleUI::AddKillInfo(bool isTDead, const char* killed, vDamage* d) {
    if (!isActive) return;
    const bool headShot = BattleData::IsHeadshotTarget(d->reaction_id);
    const LocalData* profile = BattleContent::Get().Profile();
    if (headShot && profile != nullptr && d->damageType == profile->playerName)
        FPSBattleAudioControl::Instance()->PlayKillClip(d->killWeapon);
    if (KillInfoUI* feed = killInfo.Get())
        feed->ShowKillInfo(isTDead, d->damageType, killed, headShot, d->killWeapon);
    if (KillIconUI* badges = killIconUI.Get()) badges->AddKillInfo(isTDead, *d, headShot);
}

void BattleUI::AddRadioInfo(const char* sender, const char* message) {
    if (!isActive) return;
    if (KillInfoUI* feed = killInfo.Get()) feed->ShowMessage(sender, message);
}

void BattleUI::HitDamage2DEffect(vDamage* d, bool armoured) {
    if (!isActive) return;
    std::int32_t value = d->damageValue;
    // Only the displayed number is scaled; the record keeps its value. Truncation rounds toward
    // zero: 25 with a coefficient of 0.5 gives 12.5 and shows 12.
    if (armoured)
        value = static_cast<std::int32_t>(std::trunc(d->armorCoefficient * static_cast<float>(value)));
    FPSUIControl::Instance()->ShowDamageValueUI(damageValueRoot.Get(), value,
                                                BattleData::IsHeadshotTarget(d->reaction_id));
}

void BattleUI::CostClip2DEffect(std::int32_t value, bool isAdd) {
    if (!isActive) return;
    FPSUIControl::Instance()->ShowCostPropUI(costRoot.Get(), value, isAdd, 0);
}

// The amount is passed as it comes, with isAdd fixed to false, so gold arriving through this event
// is shown as spent.
void BattleUI::AddCostGoldInfo(std::int32_t gold) {
    if (!isActive) return;
    FPSUIControl::Instance()->ShowCostPropUI(costRoot.Get(), gold, false, 1);
}
