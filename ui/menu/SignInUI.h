#pragma once
// The seven-day sign-in: seven day cells, one claim button and the count-down to the next local midnight.
// One more day can be claimed per calendar day (as judged at game start), in order, until all seven are
// taken; the days do not start over. A claim writes the day's reward together with the claim record in
// one transaction, so a game killed after a claim has the reward and cannot claim the day again.
// Opened through FPSUIControl::ShowSignIn; the close sends "MAIN_UpdateGold" and "MAIN_UpdateFunction",
// calls onClose once and returns the screen to its pool.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigSchema.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/menu/SignInItem.h"

class SignInUI : public engine::Behaviour, public ISignInUI {
public:
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> normalBtn;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> title2;
    engine::Weak<engine::Text> nextRewardTimeTxt;
    std::vector<engine::Weak<SignInItem>> items;

    std::int32_t progress = 0;
    bool todayIsGetReward = false;
    SignInRewardsDefine currentReward;
    engine::RoutineHandle nextRewardSecond;
    std::string rewardTimeStr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ResetUI() override;
    void OnNormalClick();
    void CheckReward(bool isCloseUI);
    void CloseUI();
    // Whether the count-down runs.
    bool countingDown() const { return countingDown_; }

private:
    void UpdateData();
    void UpdateUI();
    void StartCountDown();
    void StopCountDown();
    void ShowTimeLeft();
    engine::Routine CountDown();

    bool countingDown_ = false;
};

ENGINE_REFLECT(SignInUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, normalBtn, title, title2, nextRewardTimeTxt, items));
