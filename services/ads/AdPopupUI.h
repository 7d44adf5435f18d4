#pragma once
// The two pooled pop-ups that run one advertisement from request to result: they cover the screen while
// the advertisement is asked for and shown, pause the game when asked (waiting on real time meanwhile),
// report the outcome to analytics and call their opener back exactly once, then return to their pool.
// The interface facade is their only opener; it takes them from the pool and starts them.
#include <functional>
#include <memory>
#include <vector>

#include "core/singleton/WaitForSecondsRealtime.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/ads/IAdRewardPopupUI.h"
#include "services/analytics/LogAdType.h"

class AdInterstitialPopupUI : public engine::Behaviour {
public:
    static constexpr const char* kLoadingClip = "LoadingCircleAni";
    // How long a shown interstitial may stay open before the run ends without it (real time).
    static constexpr float kTimeOut = 15.0f;

    engine::Weak<engine::SceneObject> uiRoot;
    engine::Weak<engine::Animation> loadAni;
    engine::RoutineHandle loadAniCor;
    engine::RoutineHandle timeOutCor;
    bool isPause = false;
    LogAdType logType{};
    std::function<void()> onTryShowAdEnd;

    // Starts the run on its next frame; `waitTime` is not used.
    void PlayAd(LogAdType type, std::function<void()> tryEnd, bool pauseGame, float waitTime);

    void StartTimeOut();
    void StopTimeOut();
    static bool IsInsAdLoaded();
    void PlayAni(const char* clip);
    void StopAni();
    // Ends the run: the time scale back when this run paused it, the clip and the time-out stopped, the
    // opener called and the pop-up back in its pool. A second call in the same run (a close arriving after
    // the time-out) does nothing.
    void ShowInterstitialEnd();

    void OnDisable() override;

private:
    engine::Routine PlayRoutine(LogAdType type, bool pauseGame);
    engine::Routine TimeOutRoutine();

    bool running = false;
};

class AdRewardPopupUI : public engine::Behaviour, public IAdRewardPopupUI {
public:
    static constexpr const char* kLoadingClip = "LoadingCircleAni";
    // How long the manager waits for a rewarded advertisement to load (real time).
    static constexpr float kLoadTimeOut = 3.0f;
    // The settle after the close, in which a late reward still counts.
    static constexpr float kSettle = 1.0f;

    engine::Weak<engine::Button> rootBtn;
    engine::Weak<engine::Animation> loadingAni;
    engine::Weak<engine::Image> loadingImg;
    bool isPause = false;
    bool rewardRes = false;
    LogAdType logAdType{};
    std::vector<engine::RoutineHandle> aniCor;
    std::unique_ptr<WaitForSecondsRealtime> waitRealtime;

    void LoadAndPlayAd(LogAdType adType, bool showLoading, bool pauseGame) override;

    void PlayAni(const char* clip);
    void StopAni();
    // The result step: the tip, the clip stopped, the analytics report, the opener called once, the pop-up
    // back in its pool.
    void OnPlayRewardAdRes(bool succ);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayRoutine(LogAdType adType, bool showLoading, bool pauseGame);
    engine::Routine SettleRoutine();
    void OnRootBtn();
    void OnClose();

    bool running = false;
};

ENGINE_REFLECT(AdInterstitialPopupUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(uiRoot, loadAni));
ENGINE_REFLECT(AdRewardPopupUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootBtn, loadingAni, loadingImg));
