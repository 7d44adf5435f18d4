#pragma once
// The one dialog that offers a reward for a rewarded advertisement (gold, a prop, or a revive with a
// count-down) or for gold (a prop bought). It grants nothing: its close reports success once through
// onClose and the caller grants. Each opening is one variant; the close returns the dialog to its pool. A
// variant opened with the pause flag stops game time while it is up (its clips and waits then run on real
// time) and always restores it when it closes.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigEnums.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"

enum class ConfirmType : std::int32_t { AdReward = 0, CostGold = 1 };

// One row of the dialog's prop icons.
struct FPSPropUIData {
    FPSPropType type = FPSPropType::None;
    std::shared_ptr<engine::Sprite> icon;
};
ENGINE_RECORD(FPSPropUIData, type, icon);

class RewardAdConfirmUI : public engine::Behaviour, public IRewardAdConfirmUI {
public:
    static constexpr const char* kOpenClip = "RewardAdConfirmUIAni";
    static constexpr const char* kIconClip = "RewardAdCircleBackAni";
    static constexpr const char* kCountDownClip = "RewardCountDownInfoAni";
    static constexpr const char* kLoadingClip = "LoadingCircleAni";
    static constexpr std::int32_t kCountDownFrom = 9;

    engine::Weak<engine::Text> title;
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<engine::Button> playAdBtn;
    engine::Weak<engine::Image> adIcon;
    engine::Weak<engine::Image> loadIcon;
    engine::Weak<engine::Animation> uiRootAni;
    engine::Weak<engine::Animation> loadAni;
    engine::Weak<engine::Text> costTxt;
    engine::Weak<engine::SceneObject> iconRoot;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> count;
    std::shared_ptr<engine::Sprite> goldIcon;
    engine::Weak<engine::Animation> iconAni;
    engine::Weak<engine::SceneObject> countDownRoot;
    engine::Weak<engine::Animation> countDownAni;
    engine::Weak<engine::Transform> circle;
    engine::Weak<engine::Image> backImg;
    engine::Weak<engine::Text> countdown;
    engine::Weak<engine::SceneObject> adBtnRoot;
    engine::Weak<engine::SceneObject> costGoldBtnRoot;
    std::vector<FPSPropUIData> uiIcons;

    ConfirmType confirmType = ConfirmType::AdReward;
    LogAdType adType = LogAdType::None;
    bool isPauseGame = false;
    std::int32_t costValue = 0;
    // The gold offered, kept for the caller.
    std::int32_t getValue = 0;
    // The clips played as real-time routines while the game is paused.
    std::vector<engine::RoutineHandle> aniCor;

    void GetGold(std::int32_t goldValue, bool pauseGame) override;
    void GetProps(FPSPropType type, std::int32_t value, LogAdType ad, bool pauseGame) override;
    void UseGoldBuyProp(std::int32_t goldCost, FPSPropType type, bool pauseGame) override;
    void ContinueGame(bool pauseGame) override;
    // The action button: the advertisement, or the gold price.
    void OnPlay();
    // The close button: a refusal.
    void OnCloseBtn();
    void Close(bool success);

    // The number the revive count-down shows.
    std::int32_t countDownValue() const { return countDownValue_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The opening of a variant: the action button's kind, the pause, the title, and the reward or the
    // count-down.
    void SetUp(ConfirmType type, bool pauseGame, std::int32_t titleID, bool countDown);
    void Pause(bool pauseGame);
    void PlayClip(const engine::Weak<engine::Animation>& animation, const char* clip);
    void ShowReward(std::int32_t value, std::shared_ptr<engine::Sprite> sprite, float scale);
    std::shared_ptr<engine::Sprite> PropIcon(FPSPropType type) const;
    engine::Routine CountDown();
    engine::Routine Wait(float seconds) const;
    void ShowCount(std::int32_t n);
    void ResetRing();
    void StopCountDown();

    engine::RoutineHandle countDownCor_;
    std::int32_t countDownValue_ = 0;
    bool open_ = false;
};

ENGINE_REFLECT(RewardAdConfirmUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(title, closeBtn, playAdBtn, adIcon, loadIcon, uiRootAni, loadAni, costTxt,
                             iconRoot, icon, count, goldIcon, iconAni, countDownRoot, countDownAni, circle,
                             backImg, countdown, adBtnRoot, costGoldBtnRoot, uiIcons));
