/*
 * Runs the pop-up from first draw to close. InitUI stores the gun and the callback and draws at
 * once; each rewarded advertisement then adds energy through IAPHandle and redraws with
 * UpdateUI(false). UpdateUI sets maxCount, which the advertisement's callback compares with the
 * new energy, so a draw must come first. rewardSucc carries the result from that callback to
 * OnClose.
 */
#include "ui/menu/WeaponRewardUI.h"

#include <utility>

#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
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
}  // namespace

void WeaponRewardUI::OnEnable() {
    if (engine::Button* b = unlockButton.Get())
        b->onClick.Add(engine::Bind(this, &WeaponRewardUI::OnAdUnlock));
    if (engine::Button* b = closeButton.Get()) b->onClick.Add(engine::Bind(this, &WeaponRewardUI::OnClose));
}

void WeaponRewardUI::OnDisable() {
    if (engine::Button* b = unlockButton.Get())
        b->onClick.Remove(engine::Bind(this, &WeaponRewardUI::OnAdUnlock));
    if (engine::Button* b = closeButton.Get())
        b->onClick.Remove(engine::Bind(this, &WeaponRewardUI::OnClose));
}

void WeaponRewardUI::InitUI(FPSShooterWeaponType type, BoolCallback callback) {
    AdManager::SetBannerAdVisibled(false);
    Sound(UIAudioClipType::Btn);
    shotType = type;
    onClose = std::move(callback);
    // A pooled pop-up may still hold true from its last use, and OnClose would report it for this
    // gun.
    rewardSucc = false;
    UpdateUI(true);
}

void WeaponRewardUI::UpdateUI(bool isInit) {
    std::shared_ptr<engine::Sprite> sprite = AssetsData::GetLevelFuncIcon(LevelFuncType::WeaponReward);
    std::int32_t energy = 1;
    bool owned = false;
    if (shotType != FPSShooterWeaponType::None) {
        energy = FPSWeaponState::GetWeaponState(shotType).energy;
        maxCount = FPSWeaponState::GetWeaponEnergyMax(shotType);
        if (const ShooterWeaponItem* item = Global::GetWeaponCfg(shotType)) sprite = item->weaponIcon2.Get();
        owned = energy >= maxCount;
    }
    if (engine::Image* icon = weaponIcon.Get()) hud::SetSprite(*icon, std::move(sprite));
    if (engine::Button* b = unlockButton.Get()) b->set_interactable(!owned);
    if (SliderChangeAni* slider = unlockSlider.Get()) {
        // The first draw puts the bar straight at the energy. Later draws start from where the bar
        // stands: with 3 shown, energy 4 and cost 10, it is set to 3 in 0 to 10 and slides to 4.
        if (isInit) {
            slider->Init(static_cast<float>(energy), 0.0f, static_cast<float>(maxCount));
        } else {
            const engine::Slider* widget = slider->slider.Get();
            const float shown = widget != nullptr ? widget->value() : slider->current;
            slider->Init(shown, 0.0f, static_cast<float>(maxCount));
            slider->Play(static_cast<float>(energy), kSliderSeconds);
        }
    }
    const MultiLanguage& words = MultiLanguage::Instance();
    hud::SetText(descTxt, words.GetWord(MultiLanguage::Config().WeaponRewardDesc, maxCount));
    if (owned) {
        hud::SetText(buttonTxt, words.GetWord(MultiLanguage::Config().Owned));
    } else {
        const std::string progress = StrExt::Format("{0}{1}{2}", energy, " / ", maxCount);
        hud::SetText(buttonTxt, words.GetWord(MultiLanguage::Config().WeaponRewardBtn, progress));
    }
}

void WeaponRewardUI::OnAdUnlock() {
    Sound(UIAudioClipType::BtnEquip);
    // The advertisement can end after the pop-up is gone, so the callback holds it weakly and
    // checks before use.
    const engine::Weak<WeaponRewardUI> self(this);
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::WeaponAdReward,
        [self](bool success) {
            WeaponRewardUI* ui = self.Get();
            if (ui == nullptr || !success) return;
            const std::int32_t energy = IAPHandle::GetWeapon(ui->shotType, 1, true);
            if (energy >= ui->maxCount) {
                ui->rewardSucc = true;
                Sound(UIAudioClipType::UIReward);
                FPSWeaponState::SwitchWeaponEquipStateBackScene(ui->shotType);
                FPSUIControl::Instance()->ShowUnlockUI(ui->shotType, nullptr, -1, 0.0f);
            }
            // Drawn after the reward, whether or not it unlocked the gun, so the bar, the text and
            // the button follow the new state.
            ui->UpdateUI(false);
        },
        true, false);
}

void WeaponRewardUI::OnClose() {
    Sound(UIAudioClipType::BtnTap);
    // Both values are taken out before the release, since the pool may hand this object out again.
    // The callback runs last, so it can open the pop-up anew without its new onClose being
    // cleared.
    BoolCallback callback = std::move(onClose);
    onClose = nullptr;
    const bool unlocked = rewardSucc;
    PoolManager::ReleaseObject(gameObject());
    if (callback) callback(unlocked);
}
