#pragma once
// The simulated matchmaking before every arena battle. It sets up the match (MatchData::InitData: the map,
// the weapons, the named bots of both sides), then fills the two teams' cards as if opponents were being
// found: the player's card is found at once, every bot's card after its own ready time, drawn uniformly
// from MatchBotTimeMin to MatchBotTimeMax. The versus clip plays once the slowest card is found plus one
// second, and one second later the screen returns to its pool and calls back with the player's current
// mission level (the level to play, not the map). The player's team (the allied bots and the player) is
// shuffled; the opponents keep the match's drawing order. The player cannot close it; StopMatch aborts
// without calling back. Times are game time (the menu runs unpaused).
#include <cstdint>
#include <functional>
#include <vector>

#include "data/config/ConfigSchema.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "flow/ui/ScreenInterfaces.h"

class MatchItemUI : public engine::Behaviour {
public:
    static constexpr const char* kCircleClip = "MatchItemCircleAni";
    static constexpr const char* kRedClip = "MatchRedItemAni";
    static constexpr const char* kBlueClip = "MatchBlueItemAni";

    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Animation> circleAni;
    engine::Weak<engine::CanvasGroup> aniGroup;
    engine::Weak<engine::SceneObject> loadRoot;
    engine::Weak<engine::SceneObject> readyRoot;
    engine::Weak<engine::Image> playerImg;
    engine::Weak<engine::Text> nameTxt;
    engine::Weak<engine::Image> iconImg;
    engine::Weak<engine::Image> levelImg;
    engine::Weak<engine::Image> countryImg;
    engine::Color playerNameColor = engine::Color::white;
    engine::Color botNameColor = engine::Color::white;
    engine::Weak<engine::Text> tip;

    // The card's ready wait in seconds (0 for the player's card).
    float randomWait = 0.0f;
    BotsDefine itemInfo;
    bool isTItem = false;

    void InitItem(bool isPlayer, const BotsDefine& itemData, bool isT);
    void StartLoadingAni();
    void StopItem();
    void StopLoadingAni();
    bool isReady() const;

    void OnDisable() override;

private:
    engine::Routine Ready(float seconds);
    void SetReady(bool ready);
    engine::RoutineHandle aniCor_;
    engine::RoutineHandle circleCor_;
};
ENGINE_REFLECT(MatchItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootAni, circleAni, aniGroup, loadRoot, readyRoot, playerImg, nameTxt, iconImg,
                             levelImg, countryImg, playerNameColor, botNameColor, tip));

class MatchUI : public engine::Behaviour, public IMatchUI {
public:
    static constexpr const char* kOpenClip = "MatchUIAni";
    static constexpr const char* kVersusClip = "MatchUIVsAni";

    engine::Weak<engine::Animation> uiAni;
    std::vector<engine::Weak<MatchItemUI>> blueItems;
    std::vector<engine::Weak<MatchItemUI>> redItems;
    engine::Weak<engine::Text> title;
    engine::Weak<engine::Text> tip;

    std::vector<BotsDefine> blueInfos;
    std::vector<BotsDefine> redInfos;
    // Where the player's own card stands in blueInfos.
    std::int32_t playerIndex = -1;
    float waitDelay = 0.0f;
    float readyDelay = 1.0f;
    std::function<void(std::int32_t)> onStartPvp;

    void InitMatch(PVPMatchMode mode, SceneType map, LevelType modeType,
                   std::function<void(std::int32_t)> callback) override;
    void StopMatch();
    // The seconds from the opening to the versus clip.
    float versusAfter() const { return waitDelay; }

    void Awake() override;

private:
    void Startmatch();
    engine::Routine DelayStart();
    void Stop();
    static BotsDefine PlayerRecord();
    engine::RoutineHandle dealyStartCor_;
    engine::RoutineHandle aniCor_;
};
ENGINE_REFLECT(MatchUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(uiAni, blueItems, redItems, title, tip));
