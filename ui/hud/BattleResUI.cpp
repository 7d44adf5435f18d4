/*
 * Settles a finished mission and then presents it. ResetData reckons and pays the result, puts the
 * panels in their starting state and plays the opening clip; StartGameRes then starts the Present
 * routine, which reveals the lines and counts up the gold and any weapon energy. The animations
 * show amounts that are already granted, so closing early costs the player nothing. Closing goes
 * through Report, where isActive lets the result reach the callback once before the screen returns
 * to its pool.
 */
#include "ui/hud/BattleResUI.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/wallet/IAPHandle.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

namespace {
void Sound(UIAudioClipType type) {
    FPSBattleAudioControl::Instance()->PlayUISound(type);
}
// Like the other helpers here, it skips a reference whose target is gone, so a panel may be left
// unset.
void PlayClip(const engine::Weak<engine::Animation>& animation, const char* clip) {
    if (engine::Animation* a = animation.Get()) a->Play(clip);
}
void StopClips(const engine::Weak<engine::Animation>& animation) {
    if (engine::Animation* a = animation.Get()) a->Stop();
}
void SetAlpha(const engine::Weak<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) g->alpha = alpha;
}
}  // namespace

// --- The reward panel's line.

void BattleResItem::Init(std::int32_t current, std::int32_t total, std::int32_t gold) {
    // The text is built as current, slash, total: 7 of 10 reads 7/10. Alpha is set back to full in
    // case an earlier showing faded the line.
    SetAlpha(canvasGroup, 1.0f);
    hud::SetText(goldText, hud::Digits(gold));
    hud::SetText(itemTxt, StrExt::Format("{0}{1}{2}", current, "/", total));
}

// --- The star boxes.

void BattleResReward::Awake() {
    const MultiLanguageID& ids = MultiLanguage::Config();
    hud::SetText(reward, MultiLanguage::Instance().GetWord(ids.Reward));
    hud::SetText(nextTxt, MultiLanguage::Instance().GetWord(ids.Next));
}

// InitUI of the screen passes the stars held before this mission, so the boxes open here are the
// ones earned earlier; all dots start dark whatever the flags say.
void BattleResReward::InitUI(bool open1, bool open2, bool open3, bool openCrown) {
    isStar1Open = open1;
    isStar2Open = open2;
    isStar3Open = open3;
    isStar4Open = openCrown;
    for (const auto* dot : {&star1Dot, &star2Dot, &star3Dot, &crownDot})
        if (engine::Image* image = dot->Get()) image->color = dotBlack;
    const std::pair<const engine::Weak<engine::Image>*, bool> boxes[] = {
        {&star1Box, open1}, {&star2Box, open2}, {&star3Box, open3}, {&crownBox, openCrown}};
    for (const auto& [box, open] : boxes)
        if (engine::Image* image = box->Get()) hud::SetSprite(*image, open ? boxOpen : boxClose);
    if (SliderChangeAni* slider = sliderAni.Get()) slider->Init(0.0f, 0.0f, 1.0f);
}

void BattleResReward::DisposeUI() {
    if (SliderChangeAni* slider = sliderAni.Get()) slider->set_enabled(false);
    if (FlyIconAni* fly = aniGold.Get()) fly->Stop();
}

// --- The screen.

void BattleResUI::Awake() {
    // Added once in Awake rather than in ResetData, which runs for each showing and would add the
    // handler again.
    if (engine::Button* b = nextBtn.Get()) b->onClick.Add(engine::Bind(this, &BattleResUI::BtnToClose));
    if (GoldRootUI* gold = goldRootUI.Get()) gold->SetAddedButtonState(false);
}

// The order matters: InitData fills the result that InitUI reads, and starCount must be back at 0
// before the clip starts, because StartStarClip counts its calls with it.
void BattleResUI::ResetData(GameOverState state, GameOverCallback callback) {
    AdManager::SetBannerAdVisibled(false);
    onBtnResEnd = std::move(callback);
    starCount = 0;
    isActive = true;
    isPresented = false;
    InitData(state);
    InitUI();
    // The opening clip (the player's default clip) drives the rest through its events.
    if (engine::Animation* a = rootAni.Get()) {
        a->Stop();
        a->Play();
    }
}

// Pays on each call, so ResetData must run once per finished mission.
void BattleResUI::InitData(GameOverState state) {
    result = MissionResult::Reckon(state);
    result.Pay();
}

void BattleResUI::InitUI() {
    hud::ShowObject(nextBtn, false);
    SetAlpha(rewardCanvas, 1.0f);
    SetAlpha(weaponCanvas, 0.0f);
    const bool crown = result.isWin && result.currGetCrown;
    hud::Show(crownTopRoot, crown);
    hud::Show(crownRoot, crown);

    // Both lines use the kill target as their total, headshots included. They are filled now but
    // stay hidden until Present shows them one after the other.
    for (auto [line, current, gold] :
         {std::tuple{&killItem, result.killCount, result.killReward},
          std::tuple{&headshotItem, result.killHeadshot, result.headshotReward}}) {
        if (BattleResItem* item = line->Get()) {
            item->Init(current, result.killTarget, gold);
            item->gameObject()->SetActive(false);
        }
    }

    // The weapon part needs a weapon that is still locked and a first star earned for the first
    // time. isUnlockWeapon is reset here because InitWeaponPanel, the one place that sets it, is
    // skipped otherwise, and Present would read the value of the last showing.
    unlockWeaponType = FPSWeaponState::GetCurrentLockWeapon();
    isUnlockWeapon = false;
    isShowWeaponAni = unlockWeaponType != FPSShooterWeaponType::None && result.firstGetStar1;
    if (isShowWeaponAni) InitWeaponPanel();

    if (TextChangeAni* gold = goldTextAni.Get()) gold->Init(0, "");
    // Only the stars earned in this mission are enabled; StartStarClip reads the same flag to
    // decide whether a star makes a sound.
    hud::Enable(startLeft, result.currGetStar1);
    hud::Enable(startCenter, result.currGetStar2);
    hud::Enable(startRight, result.currGetStar3);
    if (BattleResReward* boxes = scoreReward.Get())
        boxes->InitUI(result.prevGetStar1, result.prevGetStar2, result.prevGetStar3, result.prevGetCrown);
    Sound(UIAudioClipType::Score);
}

void BattleResUI::InitWeaponPanel() {
    const FPSShooterWeaponType gun = unlockWeaponType;
    const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(gun);
    const std::int32_t cost = row != nullptr ? row->UnlockEnergyCost : 0;
    const std::int32_t reward = row != nullptr ? row->EnergyReward : 0;
    // Copied before GetWeapon is called below, so the bar and the number start from the energy
    // held before this reward.
    const std::int32_t energy = FPSWeaponState::GetWeaponState(gun).energy;
    // Fraction of the cost, held within 0 to 1. A cost of 0 counts as a full bar, which also
    // avoids dividing by zero.
    auto share = [cost](std::int32_t value) {
        return cost > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(cost), 0.0f, 1.0f) : 1.0f;
    };

    const WeaponInfo* weapons = BattleContent::Get().Weapons();
    const ShooterWeaponItem* item = weapons != nullptr ? weapons->GetWeaponData(gun) : nullptr;
    if (engine::Image* icon = weaponIcon.Get(); icon != nullptr && item != nullptr)
        hud::SetSprite(*icon, item->weaponIcon2.Get());
    if (SliderChangeAni* slider = weaponSlider.Get()) slider->Init(share(energy), 0.0f, 1.0f);
    if (TextChangeAni* text = weaponPrgsTxt.Get()) text->Init(energy, "");
    hud::SetText(weaponPrgsTotalTxt, StrExt::Format("{0}{1}", " / ", cost));

    // Summed in 64 bits so that it cannot overflow, then capped at the cost for display. With cost
    // 50 and reward 15, energy 20 reaches 35 and fills the bar to 0.7, while energy 40 reaches 55,
    // shows 50 with a full bar, and unlocks the weapon.
    const std::int64_t reached = static_cast<std::int64_t>(energy) + reward;
    weaponPrgsTargetCount = static_cast<std::int32_t>(std::min<std::int64_t>(reached, cost));
    weaponPrgsTargetMax = share(weaponPrgsTargetCount);
    isUnlockWeapon = reached >= cost;

    // Granted and written now, before the bar shows it.
    IAPHandle::GetWeapon(gun, isUnlockWeapon ? -1 : reward, true);
    if (isUnlockWeapon && row != nullptr) FPSWeaponState::SwitchWeaponEquipState(row->Type, true);
}

// Each call stands for the next slot, left, centre, right, and advances the count even if that
// star was not earned, which keeps the slots aligned. With only the first two earned, the third
// call is silent; calls after the third do nothing.
void BattleResUI::StartStarClip() {
    const std::int32_t i = starCount++;
    const engine::Weak<engine::Image>* stars[] = {&startLeft, &startCenter, &startRight};
    if (i < 0 || i >= 3) return;
    if (engine::Image* star = stars[i]->Get(); star != nullptr && star->enabled())
        Sound(UIAudioClipType::Star);
}

void BattleResUI::ShowNextBtn() {
    hud::ShowObject(nextBtn, true);
}

void BattleResUI::StartGameRes() {
    if (result.isWin && result.currGetCrown) {
        Sound(UIAudioClipType::Star);
        PlayClip(rootAni, kCrownClip);
    }
    // Any earlier run is stopped first so that two presentations do not overlap; the handle is
    // kept for BtnToClose.
    StopRoutine(resCor);
    resCor = StartRoutine(Present());
}

// Each wait hands control back to the engine, so BtnToClose can end the sequence at any of them by
// stopping resCor.
engine::Routine BattleResUI::Present() {
    hud::ShowObject(killItem, true);
    co_await engine::Seconds{itemWait};

    Sound(UIAudioClipType::Star);
    hud::ShowObject(headshotItem, true);
    co_await engine::Seconds{itemWait};

    Sound(UIAudioClipType::Star);
    if (TextChangeAni* gold = goldTextAni.Get()) gold->Play(result.resultGold, kCountSeconds, 0.0f);
    co_await engine::Seconds{prgsWait};

    if (isShowWeaponAni) {
        PlayClip(rewardAni, kHideRewardClip);
        co_await engine::Seconds{weaponWait};

        PlayClip(weaponAni, kShowWeaponClip);
        co_await engine::Seconds{kCountSeconds};

        if (SliderChangeAni* slider = weaponSlider.Get()) slider->Play(weaponPrgsTargetMax, kCountSeconds);
        if (TextChangeAni* text = weaponPrgsTxt.Get()) text->Play(weaponPrgsTargetCount, kCountSeconds, 0.0f);
        co_await engine::Seconds{weaponWait};

        // On an unlock the flow continues from the unlock screen's callback, and the last line of
        // this routine steps aside, so ContinueGame is reached by one path only. The screen is
        // held weakly, as it may be gone by then.
        if (isUnlockWeapon) {
            const engine::Weak<BattleResUI> self(this);
            FPSUIControl::Instance()->ShowUnlockUI(
                unlockWeaponType,
                [self] {
                    if (BattleResUI* screen = self.Get()) screen->ContinueGame();
                },
                -1, 0.0f);
        }
    }
    // Sent in both cases, without waiting for the unlock screen to be closed.
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, false, true);
    if (!isUnlockWeapon) ContinueGame();
}

void BattleResUI::ContinueGame() {
    // A screen already closed by its next button presents nothing more.
    if (!isActive) return;
    isPresented = true;
    PlayClip(rootAni, kButtonClip);
    // The advertisement placement comes from the mode's settings and falls back to None when the
    // player info or the mode's entry is missing.
    const PlayerInfo* player = BattleContent::Get().Player();
    const LevelModeConfigData* mode =
        player != nullptr ? player->GetFunData(BattleData::Mode.playMode) : nullptr;
    FPSUIControl::Instance()->TryShowInterstitialAd(mode != nullptr ? mode->endAdType : LogAdType::None,
                                                    nullptr, false, 0.0f);
}

// May come in the middle of the presentation, so the clips, the boxes and the routine are all
// stopped before Report releases the screen; a routine left running would go on changing a pooled
// object.
void BattleResUI::BtnToClose() {
    StopClips(rewardAni);
    StopClips(weaponAni);
    StopClips(rootAni);
    if (BattleResReward* boxes = scoreReward.Get()) boxes->DisposeUI();
    StopRoutine(resCor);
    resCor = {};
    Report();
}

// A second way to close that leaves the clips alone. Whichever of the two comes later finds
// isActive false and does nothing.
void BattleResUI::OnNextCallback() {
    Report();
}

// The flag is cleared and the callback moved out before it is called, so a close triggered from
// inside it returns at once. The release comes last, so the callback still finds the screen in
// use.
void BattleResUI::Report() {
    if (!isActive) return;
    isActive = false;
    auto callback = std::move(onBtnResEnd);
    onBtnResEnd = nullptr;
    if (callback) callback(result.Report());
    PoolManager::ReleaseObject(gameObject());
}
