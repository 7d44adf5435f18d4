#pragma once
// The rank progress after a battle with kills: the rank bar fills from the rank held before the battle by
// the battle's kills, through any rank-ups (each plays the rank-up clip and starts the bar again), in about
// two seconds, then the screen closes itself 2.5 s later or when its close button is pressed (not before
// the fill has ended). After a rank-up the close opens the player profile screen, which then calls the
// close callback; otherwise the callback is called at once. At the last rank the bar stops: there is no
// rank beyond the table's last row, and no next-rank icon.
#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "flow/ui/ScreenInterfaces.h"

struct MilitaryRankDefine;

class MilitaryRankProgressUI : public engine::Behaviour, public IMilitaryRankProgressUI {
public:
    static constexpr const char* kRankUpClip = "MilitaryRankProgressAni";

    engine::Weak<engine::Slider> slider;
    engine::Weak<engine::Image> levelIcon1;
    engine::Weak<engine::Image> levelIcon2;
    engine::Weak<engine::Text> progressText;
    engine::Weak<engine::Text> levelText1;
    engine::Weak<engine::Text> levelText2;
    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Button> close;

    // Seconds from the end of the fill to the automatic close, and of the fill.
    float delayTime = 2.5f;
    float totalTime = 2.0f;

    bool updateProgress = false;
    bool closeAble = false;
    bool isUpgrade = false;
    float speed = 0.0f;
    float textTotal = 0.0f;
    float target = 0.0f;
    std::int32_t currentExp = 0;
    std::int32_t previousKillCount = 0;
    std::int32_t previousLevel = 0;
    std::int32_t currentLevel = 0;
    std::int32_t levelInterval = 0;
    std::int32_t addedCount = 0;
    engine::RoutineHandle closeCall;

    void InitUI() override;
    void OnClickCloseButton();
    void ShowProgress() { updateProgress = true; }
    // Clears the progress state, as disabling the screen does.
    void ResetValue();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The rank's icons and texts: this rank and the next, the next hidden at the last rank.
    void ShowRank(std::int32_t rank);
    // Kills from the rank to the next; 0 for the last rank or a rank past the table.
    static std::int32_t ExpNext(std::int32_t rank);
    static std::int32_t ExpTotal(std::int32_t rank);
    static std::int32_t RankCount();
    void ShowBar(std::int32_t rank);
};

ENGINE_REFLECT(MilitaryRankProgressUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(slider, levelIcon1, levelIcon2, progressText, levelText1, levelText2, rootAni,
                             close, delayTime, totalTime));
