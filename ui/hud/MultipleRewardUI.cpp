/*
 * Turns an arrow's position into a gold multiple and pays it after a rewarded advertisement.
 * PlayUIAni sets s_isUpdate, and while it is set Update swings the arrow and keeps s_mult and the
 * texts in step with the zone. ClickAdBtn clears the flag, which freezes both arrow and multiple,
 * and schedules StartAd. OnAdResult then either pays and closes, or sets the flag again.
 */
#include "ui/hud/MultipleRewardUI.h"

#include <cmath>

#include "core/pool/PoolManager.h"
#include "core/singleton/Game.h"
#include "core/text/StrExt.h"
#include "data/assets/DataAssetEnums.h"
#include "data/global/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"

// The buttons are bound here and not in OnEnable, so enabling the screen again adds no second
// handler.
void MultipleRewardUI::Awake() {
    hud::SetText(title, MultiLanguage::Instance().GetWord(MultiLanguage::Config().ADGetGolds));
    if (engine::Button* b = playBtn.Get()) b->onClick.Add(engine::Bind(this, &MultipleRewardUI::ClickAdBtn));
    if (engine::Button* b = closeBtn.Get()) b->onClick.Add(engine::Bind(this, &MultipleRewardUI::OnCloseUI));
}

void MultipleRewardUI::OnEnable() {
    if (arrowTransform.Get() == nullptr)
        if (engine::SceneObject* arrow = s_arrow.Get()) arrowTransform = arrow->transform();
}

// The half time is derived here, so a changed s_oneTime takes full effect only after this call.
void MultipleRewardUI::PlayUIAni() {
    s_timer = 0.0f;
    isSucc = false;
    s_isUpdate = true;
    s_halfTime = s_oneTime * 0.5f;
}

engine::Routine MultipleRewardUI::PlayUIAniAsync() {
    if (engine::Animation* a = ani.Get()) a->Play(kShowClip);
    co_await engine::Seconds{kFirstAniDelay};
}

void MultipleRewardUI::Update() {
    if (!s_isUpdate) return;
    const float m = s_maxAngle;
    const float h = s_halfTime;
    const float t = s_timer;
    // Linear there and back: with m = 40 and h = 0.75, t = 0 gives -40, 0.375 gives 0, 0.75 gives
    // 40 and 1.125 gives 0 again.
    const float a = t < h ? t / h * 2.0f * m - m : 2.0f * m * (2.0f - t / h) - m;
    engine::Transform* arrow = arrowTransform.Get();
    if (arrow != nullptr) arrow->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
    s_timer += engine::Time::deltaTime();
    // Subtracting, instead of setting zero, keeps the overshoot, so the swing does not hitch at
    // the wrap.
    if (s_timer > s_oneTime) s_timer -= s_oneTime;

    // The zone from the arrow as it stands (its z angle read back in 0..360).
    const float z = arrow != nullptr ? arrow->localEulerAngles().z : std::fmod(a + 360.0f, 360.0f);
    // Folds the angle to a signed offset from the middle: 330 becomes 30, and 30 becomes -30. Only
    // its size picks the zone.
    tempZ = z > s_maxAngle ? 360.0f - z : -z;
    const float deviation = std::fabs(tempZ);
    // The limits belong to the inner zone: a deviation of 30 is Two, exactly 26 is Four, exactly
    // 9.3 is Five.
    const Mult zone =
        deviation > s_TwoAngleValue ? Mult::Two : (deviation > s_FourAngleValue ? Mult::Four : Mult::Five);
    // The texts are rewritten only when the zone changes; s_mult starts as None, so the first pass
    // writes them.
    if (zone == s_mult) return;
    s_mult = zone;
    const auto multiple = static_cast<std::int32_t>(s_mult);
    hud::SetText(moneyCount,
                 hud::Digits(static_cast<long long>(multiple) * GameData::MultipleRewardGoldCount));
    hud::SetText(factor, StrExt::Format("{0} X", multiple));
}

void MultipleRewardUI::ClickAdBtn() {
    // Further presses are ignored while the delayed start is pending.
    if (adStart.IsRunning()) return;
    if (!s_isUpdate) {
        StartAd();
        return;
    }
    s_isUpdate = false;
    // Held weakly because the screen may be gone when the delay ends; the call then does nothing.
    const engine::Weak<MultipleRewardUI> self(this);
    adStart = Game::DelayedCall(
        [self] {
            if (MultipleRewardUI* screen = self.Get()) screen->StartAd();
        },
        s_showTime);
}

void MultipleRewardUI::StartAd() {
    adStart = {};
    const engine::Weak<MultipleRewardUI> self(this);
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::BattleEndMultipleReward,
        [self](bool success) {
            if (MultipleRewardUI* screen = self.Get()) screen->OnAdResult(success);
        },
        true, false);
}

void MultipleRewardUI::OnAdResult(bool success) {
    isSucc = success;
    if (!success) {
        // The arrow swings on from where it stopped.
        s_isUpdate = true;
        return;
    }
    // A press before the arrow ever moved still pays the smallest multiple.
    const Mult paid = s_mult == Mult::None ? Mult::Two : s_mult;
    // The same product that Update shows in moneyCount, so the player gets the amount displayed.
    IAPHandle::GetGold(static_cast<std::int32_t>(paid) * GameData::MultipleRewardGoldCount, true, true);
    Close(true);
}

void MultipleRewardUI::OnCloseUI() {
    Close(isSucc);
}

void MultipleRewardUI::Close(bool success) {
    s_isUpdate = false;
    // An advertisement still to start does not outlive the screen.
    Game::CancelCall(adStart);
    adStart = {};
    // Taken out and cleared before the call, so closing again from inside the callback cannot
    // report twice. The object is released last, after the callback has finished.
    auto callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(success);
    PoolManager::ReleaseObject(gameObject());
}
