#pragma once
// The result of a story mission. Opening it reckons the mission (MissionResult: stars, crown, gold), pays
// the gold and settles the battle, and charges the next gun to unlock with weapon energy after a first
// star (an unlock equips the gun); all of it is granted before anything is shown. The template's opening
// clip then pops the earned stars (StartStarClip, once per star position) and starts the presentation
// (StartGameRes): the kill and head-shot lines, the gold count, then the weapon panel filling its energy
// bar and, on an unlock, the item-received screen. The next button reports CTWin for a win, TERWin
// otherwise, once, and returns the screen to its pool; pressed early it cuts the presentation short (what
// was granted stays granted).
#include <cstdint>
#include <memory>

#include "battle/data/MissionResult.h"
#include "core/tween/FlyIconAni.h"
#include "core/tween/SliderChangeAni.h"
#include "core/tween/TextChangeAni.h"
#include "data/config/ConfigEnums.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/GoldRootUI.h"

// One line of the reward panel: "current/total" and its gold.
class BattleResItem : public engine::Behaviour {
public:
    engine::Weak<engine::CanvasGroup> canvasGroup;
    engine::Weak<engine::Text> goldText;
    engine::Weak<engine::Text> itemTxt;

    void Init(std::int32_t current, std::int32_t total, std::int32_t gold);
};

// The star-box panel: a box per star and the crown, open for those held before this battle.
class BattleResReward : public engine::Behaviour {
public:
    engine::Weak<engine::Text> reward;
    engine::Weak<engine::Text> nextTxt;
    engine::Weak<engine::Image> star1Dot, star2Dot, star3Dot, crownDot;
    engine::Weak<engine::Image> star1Box, star2Box, star3Box, crownBox;
    engine::Color dotBlack = engine::Color::black;
    std::shared_ptr<engine::Sprite> boxOpen;
    std::shared_ptr<engine::Sprite> boxClose;
    engine::Weak<SliderChangeAni> sliderAni;
    engine::Weak<FlyIconAni> aniGold;
    bool isStar1Open = false, isStar2Open = false, isStar3Open = false, isStar4Open = false;

    void InitUI(bool open1, bool open2, bool open3, bool openCrown);
    // Stops the slider's glide and the gold flight.
    void DisposeUI();

    void Awake() override;
};

class BattleResUI : public engine::Behaviour, public IBattleResUI {
public:
    static constexpr const char* kCrownClip = "BattleResUICrownRound";
    static constexpr const char* kHideRewardClip = "HideCanvasUIAni";
    static constexpr const char* kShowWeaponClip = "ShowCanvasAni";
    static constexpr const char* kButtonClip = "BattleResUIBtn";
    static constexpr float kCountSeconds = 1.0f;

    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Button> nextBtn;
    engine::Weak<engine::Animation> rewardAni;
    engine::Weak<engine::CanvasGroup> rewardCanvas;
    engine::Weak<BattleResItem> killItem;
    engine::Weak<BattleResItem> headshotItem;
    engine::Weak<BattleResReward> scoreReward;
    engine::Weak<TextChangeAni> goldTextAni;
    engine::Weak<engine::SceneObject> crownTopRoot;
    engine::Weak<engine::SceneObject> crownRoot;
    engine::Weak<engine::Image> startLeft, startCenter, startRight;
    engine::Weak<engine::Animation> weaponAni;
    engine::Weak<engine::Image> weaponIcon;
    engine::Weak<SliderChangeAni> weaponSlider;
    engine::Weak<engine::Text> weaponPrgsTotalTxt;
    engine::Weak<TextChangeAni> weaponPrgsTxt;
    engine::Weak<engine::CanvasGroup> weaponCanvas;
    engine::Weak<GoldRootUI> goldRootUI;
    std::shared_ptr<engine::Sprite> graySprite;
    std::shared_ptr<engine::Sprite> normalSprite;

    // Game-time waits of the presentation.
    float itemWait = 0.2f;
    float prgsWait = 1.0f;
    float weaponWait = 0.6f;

    bool isActive = false;
    engine::RoutineHandle resCor;
    std::int32_t starCount = 0;
    GameOverCallback onBtnResEnd;
    // The presentation has run to its end (ContinueGame).
    bool isPresented = false;

    MissionResult result;
    bool isShowWeaponAni = false;
    bool isUnlockWeapon = false;
    FPSShooterWeaponType unlockWeaponType = FPSShooterWeaponType::None;
    std::int32_t weaponPrgsTargetCount = 0;
    float weaponPrgsTargetMax = 0.0f;

    void ResetData(GameOverState state, GameOverCallback callback) override;
    // Events of the opening clip.
    void StartStarClip();
    void StartGameRes();
    // An event of the opening clip: the next button appears.
    void ShowNextBtn();
    // The next button.
    void BtnToClose();
    // The report without stopping the presentation.
    void OnNextCallback();
    // The end of the presentation (also the unlock screen's close).
    void ContinueGame();

    void Awake() override;

private:
    void InitData(GameOverState state);
    void InitUI();
    void InitWeaponPanel();
    engine::Routine Present();
    void Report();
};

ENGINE_REFLECT(BattleResItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(canvasGroup, goldText, itemTxt));
ENGINE_REFLECT(BattleResReward, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(reward, nextTxt, star1Dot, star2Dot, star3Dot, crownDot, star1Box, star2Box,
                             star3Box, crownBox, dotBlack, boxOpen, boxClose, sliderAni, aniGold));
ENGINE_REFLECT(BattleResUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootAni, nextBtn, rewardAni, rewardCanvas, killItem, headshotItem, scoreReward,
                             goldTextAni, crownTopRoot, crownRoot, startLeft, startCenter, startRight,
                             weaponAni, weaponIcon, weaponSlider, weaponPrgsTotalTxt, weaponPrgsTxt,
                             weaponCanvas, goldRootUI, graySprite, normalSprite),
               ENGINE_METHODS(StartStarClip, StartGameRes, ShowNextBtn, OnNextCallback));
