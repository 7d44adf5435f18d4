/*
 * Works out the offline gold once, when the screen is created, and pays it at most once. Awake
 * fills seconds and reward and the labels; Pay later multiplies that same reward, so the amount
 * shown is the amount paid. Both payment routes end in Pay: the plain one with factor 1, the
 * advertisement one with OfflineRewardScale. closed_ settles which of them wins, while isPlayAd
 * only holds back a second advertisement request.
 */
#include "ui/menu/OfflineRewardUI.h"

#include <algorithm>

#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/global/GameData.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveStore.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/HudWidgets.h"
#include "ui/menu/MenuWidgets.h"

// One list serves both attaching and detaching, so a button added here is also released in
// OnDestroy.
void OfflineRewardUI::Wire(bool on) {
    using engine::Button;
    menu::Wire(on, adGetBtn, &Button::onClick, engine::Bind(this, &OfflineRewardUI::OnGetAdReward));
    menu::Wire(on, normalGetBtn, &Button::onClick, engine::Bind(this, &OfflineRewardUI::OnNormalReward));
    menu::Wire(on, closeBtn, &Button::onClick, engine::Bind(this, &OfflineRewardUI::OnNormalReward));
}

void OfflineRewardUI::Awake() {
    Wire(true);
    const LocalData* profile = LocalData::Current();
    // Without a profile the time away counts as 0, which the clamp below lifts to the minimum.
    const std::int32_t away =
        profile != nullptr ? Utils::GetOfflineTimeToInt(profile->lastCloseAppTime, TimeType::Second) : 0;
    // The lower bound is applied last, so a zero or negative time still counts as the minimum:
    // with bounds of 300 and 36000, 40 s becomes 300 and 50000 s becomes 36000.
    seconds = std::max(std::min(away, GameData::OfflineMaxSecond), GameData::OfflineMinSecond);
    const std::int32_t perInterval = GameData::GetLevelBaseReward(GameData::OfflineRewardMut);
    reward =
        GameData::GetOfflineReward(seconds, static_cast<float>(perInterval), GameData::OfflineRewardInterval);

    const MultiLanguageID& id = MultiLanguage::Config();
    const MultiLanguage& words = MultiLanguage::Instance();
    hud::SetText(rewardTotal, StrExt::Format("{0}{1}", "x", hud::Grouped(reward)));
    hud::SetText(rewardOfflineTime, StrExt::Format("{0}{1}{2}", words.GetWord(id.OfflineTime), ":",
                                                   Utils::GetSecondString(seconds)));
    hud::SetText(rewardValue, StrExt::Format("{0}{1}", "+", perInterval));
    hud::SetText(rewardInterval, StrExt::Format("{0}{1}{2}", "/", GameData::OfflineRewardInterval, "min"));
    hud::SetText(rewardScale, StrExt::Format("{0}{1}{2}", words.GetWord(id.Reward), " * ",
                                             static_cast<std::int32_t>(GameData::OfflineRewardScale)));
    hud::SetText(rewardTitle, words.GetWord(id.OfflineReward));
    // The handle is kept so that Pay can stop the routine while it is still waiting.
    aniCor = StartRoutine(PlayLater());
}

void OfflineRewardUI::OnDestroy() {
    Wire(false);
}

engine::Routine OfflineRewardUI::PlayLater() {
    co_await engine::Seconds{1.1f};
    if (engine::Animation* a = rewardAni.Get()) a->Play(kClip);
}

void OfflineRewardUI::OnGetAdReward() {
    if (isPlayAd || closed_) return;
    isPlayAd = true;
    // The answer may come after the plain amount was taken and the screen destroyed, so the
    // callback holds a weak handle and looks the component up again.
    engine::Weak<engine::SceneObject> self(gameObject());
    FPSUIControl::Instance()->TryShowRewardAd(
        LogAdType::OfflineRewardAd,
        [self](bool success) {
            engine::SceneObject* o = self.Get();
            auto* screen = o != nullptr ? o->GetComponent<OfflineRewardUI>() : nullptr;
            if (screen == nullptr) return;
            // Cleared on failure too, so the player can ask for another advertisement.
            screen->isPlayAd = false;
            if (success) screen->Pay(static_cast<std::int32_t>(GameData::OfflineRewardScale));
        },
        true, false);
}

void OfflineRewardUI::OnNormalReward() {
    Pay(1);
}

void OfflineRewardUI::Pay(std::int32_t factor) {
    // Paid once, whichever button or late advertisement answer comes second.
    if (closed_) return;
    // Set before any work, so a call back into Pay from the event or from onClose returns at once.
    closed_ = true;
    if (LocalData::Current() != nullptr) {
        // The gold and the restarted offline clock reach the store together.
        engine::SaveStore::Batch payment;
        IAPHandle::GetGold(factor * reward, true, true);
        LocalData::Current()->SaveLastCloseAppTime();
        payment.Commit();
    }
    // Sent after the commit, so listeners are told about gold that is already stored.
    bz_GlobalEvent<bool, bool>::Send(EventData::MAIN_UpdateGold, true, true);
    // Stopping only the animation would not be enough: within the first 1.1 s the routine has yet
    // to start it.
    StopRoutine(aniCor);
    if (engine::Animation* a = rewardAni.Get()) a->Stop();
    // The callback is moved to a local and the member cleared before the call, so it runs once. It
    // runs ahead of Destroy, while this object still exists.
    if (auto close = std::move(onClose)) {
        onClose = nullptr;
        close();
    }
    engine::Destroy(gameObject());
}
