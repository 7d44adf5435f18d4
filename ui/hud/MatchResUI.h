#pragma once
// The end of an arena battle: it settles the battle and pays the player's arena gold at once when it opens,
// then shows both sides ranked by kills (fewer deaths first on equal kills), each line with the gold its
// combatant earned (MatchData::GetRewardCoin). Stage one shows the result, stage two the table, two seconds
// later. The player's own line is found by the profile's name. A button offers WatchAdGetGoldValue more
// gold for a rewarded advertisement through the shared confirmation (as often as one completes); next hands
// the state back and returns the screen to its pool.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/data/BattleEnums.h"
#include "battle/match/MatchData.h"
#include "core/tween/TextChangeAni.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"

class MatchResItemUI : public engine::Behaviour {
public:
    engine::Weak<engine::Image> playerImg;
    engine::Weak<engine::Image> iconImg;
    engine::Weak<engine::Image> countryImg;
    engine::Weak<engine::Image> rankImg;
    engine::Weak<engine::Image> orderImg;
    engine::Weak<engine::Text> orderText;
    engine::Weak<engine::Text> nameTxt;
    engine::Weak<engine::Text> killTxt;
    engine::Weak<engine::Text> deadTxt;
    engine::Weak<TextChangeAni> goldTxt;
    engine::Color playerColor = engine::Color::yellow;
    engine::Color normalColor = engine::Color::white;
    engine::Color contentColor = engine::Color::white;
    engine::Color otherOrderColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> firstIcon;
    std::shared_ptr<engine::Sprite> secondIcon;
    std::shared_ptr<engine::Sprite> thridIcon;

    // The gold the line shows.
    std::int32_t gold = 0;

    void InitItem(bool isPlayer, const BotsDefine& bot, const MatchKDData& record, bool isWin);
};
ENGINE_REFLECT(MatchResItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playerImg, iconImg, countryImg, rankImg, orderImg, orderText, nameTxt, killTxt,
                             deadTxt, goldTxt, playerColor, normalColor, contentColor, otherOrderColor,
                             firstIcon, secondIcon, thridIcon));

class MatchResUI : public engine::Behaviour, public IMatchResUI {
public:
    static constexpr const char* kStep1Clip = "MatchResUIStep1Ani";
    static constexpr const char* kStep2Clip = "MatchResUIStep2Ani";
    static constexpr float kShowKdAfter = 2.0f;

    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::SceneObject> step1Obj;
    engine::Weak<engine::SceneObject> step2Obj;
    engine::Weak<engine::Text> tipResTxt;
    engine::Weak<engine::Text> matchResTxt;
    engine::Weak<engine::Text> ctCountTxt;
    engine::Weak<engine::Text> tCountTxt;
    engine::Weak<engine::Image> topImg;
    engine::Weak<engine::Button> nextBtn;
    engine::Weak<engine::Button> getGoldBtn;
    engine::Weak<engine::Text> ctKillTxt;
    engine::Weak<engine::Text> ctDieTxt;
    engine::Weak<engine::Text> ctGoldTxt;
    std::vector<engine::Weak<MatchResItemUI>> blueItems;
    std::vector<engine::Weak<MatchResItemUI>> redItems;

    GameOverCallback onMatchResEnd;
    GameOverState pvpState = GameOverState::None;
    LogLevelResult matchRes = LogLevelResult::failure;
    std::vector<BotsDefine> blueInfos;
    std::vector<BotsDefine> redInfos;
    std::vector<MatchKDData> blueKDs;
    std::vector<MatchKDData> redKDs;
    std::vector<MatchKDData> allKDs;
    BotsDefine playerInfo;
    MatchKDData playerKD;
    std::int32_t goldCount = 0;
    // Where the player's line stands among the blue lines.
    std::int32_t playerLine = -1;
    // Stage two (the table) is on screen.
    bool isPresented = false;

    void InitMathchRes(GameOverState state, GameOverCallback callback) override;
    void InitData(GameOverState state);
    void InitUI();
    void OnNextCallback();
    void OnGetGold();
    void OnGetGoldEnd(bool succ);
    // Clip events of the template.
    void OnAniEnd();
    void PlayResClip();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine OnShowKDInfo();
    engine::RoutineHandle delayShowKdCor_;
    engine::RoutineHandle stepCor_;
};
ENGINE_REFLECT(MatchResUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootAni, step1Obj, step2Obj, tipResTxt, matchResTxt, ctCountTxt, tCountTxt,
                             topImg, nextBtn, getGoldBtn, ctKillTxt, ctDieTxt, ctGoldTxt, blueItems,
                             redItems),
               ENGINE_METHODS(OnAniEnd, PlayResClip, OnNextCallback, OnGetGold));
