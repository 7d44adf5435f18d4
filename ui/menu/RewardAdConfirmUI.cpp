/*
 * Runs a pooled dialog that offers a reward for watching an advertisement, or a prop for gold.
 * GetGold, GetProps, UseGoldBuyProp or ContinueGame starts an opening: each goes through SetUp and
 * Pause, then shows the reward or starts the countdown. OnPlay spends the gold or asks for the
 * advertisement, and the outcome reaches Close, which reports it through onClose and releases the
 * object to the pool. The dialog hands out nothing itself, so granting the reward is up to that
 * callback.
 */
#include "ui/menu/RewardAdConfirmUI.h"

#include "core/pool/PoolManager.h"
#include "core/text/StrExt.h"
#include "core/tween/AnimationUtils.h"
#include "data/language/MultiLanguage.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "flow/ui/FPSUIControl.h"
#include "services/ads/AdManager.h"
#include "ui/hud/HudWidgets.h"

namespace {
constexpr float kGoldIconScale = 0.8f;
constexpr float kPropIconScale = 0.4f;
constexpr float kCartridgeIconScale = 1.0f;

std::string Word(std::int32_t id) {
    return MultiLanguage::Instance().GetWord(id);
}
}  // namespace

// Pairs with OnDisable: a pooled dialog is enabled again and again, and handlers left in place
// would add up.
void RewardAdConfirmUI::OnEnable() {
    if (engine::Button* b = closeBtn.Get())
        b->onClick.Add(engine::Bind(this, &RewardAdConfirmUI::OnCloseBtn));
    if (engine::Button* b = playAdBtn.Get()) b->onClick.Add(engine::Bind(this, &RewardAdConfirmUI::OnPlay));
}

void RewardAdConfirmUI::OnDisable() {
    if (engine::Button* b = closeBtn.Get())
        b->onClick.Remove(engine::Bind(this, &RewardAdConfirmUI::OnCloseBtn));
    if (engine::Button* b = playAdBtn.Get())
        b->onClick.Remove(engine::Bind(this, &RewardAdConfirmUI::OnPlay));
}

void RewardAdConfirmUI::PlayClip(const engine::Weak<engine::Animation>& animation, const char* clip) {
    engine::Animation* a = animation.Get();
    if (a == nullptr) return;
    if (!isPauseGame) {
        a->Play(clip);
        return;
    }
    // Game time stands still: the clip follows real time, and the close stops it.
    aniCor.push_back(StartRoutine(AnimationUtils::PlayAnimation(animation, clip, nullptr)));
}

void RewardAdConfirmUI::Pause(bool pauseGame) {
    open_ = true;
    AdManager::SetBannerAdVisibled(false);
    aniCor.clear();
    // Set before the opening clip, because PlayClip chooses between game time and real time by it.
    isPauseGame = pauseGame;
    if (isPauseGame) engine::Time::set_timeScale(0.0f);
    PlayClip(uiRootAni, kOpenClip);
}

void RewardAdConfirmUI::SetUp(ConfirmType type, bool pauseGame, std::int32_t titleID, bool countDown) {
    confirmType = type;
    const bool ad = type == ConfirmType::AdReward;
    hud::Show(adBtnRoot, ad);
    hud::Show(costGoldBtnRoot, !ad);
    Pause(pauseGame);
    hud::SetText(title, Word(titleID));
    // The object may come back from the pool with the loading sign of its last advertisement still
    // on, so the button's look is reset.
    hud::ShowObject(adIcon, true);
    hud::ShowObject(loadIcon, false);
    if (engine::Animation* a = loadAni.Get()) a->Stop();
    hud::Show(iconRoot, !countDown);
    hud::Show(countDownRoot, countDown);
}

void RewardAdConfirmUI::ShowReward(std::int32_t value, std::shared_ptr<engine::Sprite> sprite, float scale) {
    hud::SetText(count, StrExt::Format("{0}{1}", "+", value));
    if (engine::Image* image = icon.Get()) {
        image->transform()->set_localScale(engine::Vector3(scale, scale, scale));
        hud::SetSprite(*image, std::move(sprite));
    }
    PlayClip(iconAni, kIconClip);
}

// A type without a row gets the first row's icon; an empty table gives null.
std::shared_ptr<engine::Sprite> RewardAdConfirmUI::PropIcon(FPSPropType type) const {
    for (const FPSPropUIData& row : uiIcons)
        if (row.type == type) return row.icon;
    return uiIcons.empty() ? nullptr : uiIcons.front().icon;
}

void RewardAdConfirmUI::GetGold(std::int32_t goldValue, bool pauseGame) {
    getValue = goldValue;
    adType = LogAdType::GetGold;
    SetUp(ConfirmType::AdReward, pauseGame, MultiLanguage::Config().ADGetGolds, false);
    ShowReward(goldValue, goldIcon, kGoldIconScale);
}

void RewardAdConfirmUI::GetProps(FPSPropType type, std::int32_t value, LogAdType ad, bool pauseGame) {
    adType = ad;
    SetUp(ConfirmType::AdReward, pauseGame, MultiLanguage::Config().ADGetProps, false);
    ShowReward(value, PropIcon(type), type == FPSPropType::Cartridge ? kCartridgeIconScale : kPropIconScale);
}

// adType is not set here, because OnPlay tests confirmType first and returns before reading it.
void RewardAdConfirmUI::UseGoldBuyProp(std::int32_t goldCost, FPSPropType type, bool pauseGame) {
    costValue = goldCost;
    SetUp(ConfirmType::CostGold, pauseGame, MultiLanguage::Config().BuyProp, false);
    hud::SetText(costTxt, hud::Grouped(goldCost));
    ShowReward(1, PropIcon(type), kPropIconScale);
}

void RewardAdConfirmUI::ContinueGame(bool pauseGame) {
    adType = LogAdType::KillReviveRewardAd;
    SetUp(ConfirmType::AdReward, pauseGame, MultiLanguage::Config().ADGetLife, true);
    // An older countdown is stopped first, or two routines would write the same number.
    StopCountDown();
    countDownCor_ = StartRoutine(CountDown());
}

// With the time scale at 0 a wait in game seconds would not end, so a paused dialog counts real
// seconds.
engine::Routine RewardAdConfirmUI::Wait(float seconds) const {
    if (isPauseGame)
        co_await engine::RealSeconds{seconds};
    else
        co_await engine::Seconds{seconds};
}

void RewardAdConfirmUI::ShowCount(std::int32_t n) {
    countDownValue_ = n;
    hud::SetText(countdown, hud::Digits(n));
}

void RewardAdConfirmUI::ResetRing() {
    if (engine::Transform* ring = circle.Get()) ring->set_localRotation(engine::Quaternion::identity);
    if (engine::Image* fill = backImg.Get()) fill->set_fillAmount(1.0f);
}

// The first number stays up for two waits, one before the clip starts and one inside the loop.
// Starting from 5, say, it shows 5 for two seconds, then 4, 3, 2 and 1 for one second each, and
// reaches 0 after six. At 0 it stops the clip and resets the ring but does not call Close.
engine::Routine RewardAdConfirmUI::CountDown() {
    std::int32_t n = kCountDownFrom;
    ShowCount(n);
    ResetRing();
    co_await Wait(1.0f);
    PlayClip(countDownAni, kCountDownClip);
    ShowCount(n);
    while (true) {
        co_await Wait(1.0f);
        --n;
        if (n <= 0) {
            if (engine::Animation* a = countDownAni.Get()) a->Stop();
            ShowCount(0);
            ResetRing();
            co_return;
        }
        ShowCount(n);
    }
}

void RewardAdConfirmUI::StopCountDown() {
    StopRoutine(countDownCor_);
    countDownCor_ = {};
}

void RewardAdConfirmUI::OnPlay() {
    if (!open_) return;
    if (confirmType == ConfirmType::CostGold) {
        if (IAPHandle::IsGoldEnough(costValue)) {
            IAPHandle::CostGold(costValue, true);
            Close(true);
        } else {
            FPSUIControl::Instance()->ShowTipsUI(Word(MultiLanguage::Config().GoldnNotEnough));
            Close(false);
        }
        return;
    }
    hud::ShowObject(adIcon, false);
    hud::ShowObject(loadIcon, true);
    PlayClip(loadAni, kLoadingClip);
    if (adType == LogAdType::KillReviveRewardAd) {
        // The number stays where it was.
        StopCountDown();
        ResetRing();
    }
    // The answer may come after the dialog is destroyed; the weak reference then leads to no call.
    const engine::Weak<RewardAdConfirmUI> self(this);
    FPSUIControl::Instance()->TryShowRewardAd(
        adType,
        [self](bool success) {
            if (RewardAdConfirmUI* dialog = self.Get()) dialog->Close(success);
        },
        isPauseGame, false);
}

void RewardAdConfirmUI::OnCloseBtn() {
    Close(false);
}

void RewardAdConfirmUI::Close(bool success) {
    // One close per opening: an advertisement's late answer after the close changes nothing.
    if (!open_) return;
    open_ = false;
    FPSBattleAudioControl::Instance()->PlayUISound(UIAudioClipType::Btn);
    // Only an opening that stopped the time starts it again, and it does so before the callback,
    // which therefore runs with the scale back at 1.
    if (isPauseGame) {
        engine::Time::set_timeScale(1.0f);
        for (const engine::RoutineHandle& h : aniCor) StopRoutine(h);
        aniCor.clear();
    }
    StopCountDown();
    for (const auto* clip : {&iconAni, &countDownAni})
        if (engine::Animation* a = clip->Get(); a != nullptr && a->isPlaying()) a->Stop();
    // onClose is emptied before the call, so it serves one opening only, and a new onClose set by
    // the callback is not wiped.
    auto callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(success);
    PoolManager::ReleaseObject(gameObject());
}
