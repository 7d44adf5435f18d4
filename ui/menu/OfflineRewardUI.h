#pragma once
// Gold for the time the game was closed: perInterval gold (5 % of a mission's star and crown rewards) for
// every two minutes since the stored last-close time, counted from at least 300 s and for at most ten
// hours. The advertisement button doubles it; the normal and close buttons pay the plain amount. Paying
// writes the gold and the restarted offline clock in one transaction, so a game killed after the payment
// neither loses the gold nor pays the same time again. Not pooled: FPSUIControl::ShowOfflineUI makes a
// fresh copy, which computes everything when it is created and destroys itself when it closes.
#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class OfflineRewardUI : public engine::Behaviour, public IOfflineRewardUI {
public:
    static constexpr const char* kClip = "RewardAdCircleBackAni";

    engine::Weak<engine::Button> adGetBtn;
    engine::Weak<engine::Button> normalGetBtn;
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Animation> rewardAni;
    engine::Weak<engine::Text> rewardTotal;
    engine::Weak<engine::Text> rewardOfflineTime;
    engine::Weak<engine::Text> rewardValue;
    engine::Weak<engine::Text> rewardInterval;
    engine::Weak<engine::Text> rewardScale;
    engine::Weak<engine::Text> rewardTitle;

    // The plain amount.
    std::int32_t reward = 0;
    // The whole seconds paid for (clamped).
    std::int32_t seconds = 0;
    bool isPlayAd = false;
    engine::RoutineHandle aniCor;

    void Awake() override;
    void OnDestroy() override;

    void OnGetAdReward();
    void OnNormalReward();

private:
    void Wire(bool on);
    void Pay(std::int32_t factor);
    engine::Routine PlayLater();
    bool closed_ = false;
};

ENGINE_REFLECT(OfflineRewardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(adGetBtn, normalGetBtn, closeBtn, rewardAni, rewardTotal, rewardOfflineTime,
                             rewardValue, rewardInterval, rewardScale, rewardTitle));
