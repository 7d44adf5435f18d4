#pragma once
// One item of the star season (StarRewardItem): the stars it needs, its free bundle and its advertisement
// bundle with their claim buttons, locks and received marks, the previews of a box's contents while it is
// held, and three clips whose ends it reports to the shared StarRewardContext (the unlock of a newly earned
// item, the appear of the next selection, the buttons showing). Claims grant a bundle and mark it in the
// season record in one transaction, so a game killed after a claim keeps the reward and cannot claim it
// again. The cells sit in a horizontal virtualised list (StarRewardScrollView) that reports the item
// nearest its centre.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/animation/Animation.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "ui/hud/BoxEvent.h"

struct StarRewardItemData {
    std::int32_t freeItemID = 0;
    std::int32_t freeItemCount = 0;
    std::int32_t ADItemID = 0;
    std::int32_t ADItemCount = 0;
    std::int32_t unlockStarCount = 0;
    std::int32_t currentStarCount = 0;
    bool unlocked = false;
    bool freeItemReceived = false;
    bool ADItemReceived = false;
    bool isSelect = false;
    bool isShowStar = false;
    bool isPlayUnlockAni = false;
    bool isPlayNewSelect = false;
    bool isPlayButtonShow = false;
    std::int32_t index = 0;
};

// One entry of a box preview.
struct GetUIItemData {
    std::shared_ptr<engine::Sprite> frame;
    std::shared_ptr<engine::Sprite> icon;
    std::int32_t count = 0;
    GoodsClassType quality = GoodsClassType::None;
    std::string name;
    GoodsType id = GoodsType::None;
};

struct StarRewardContext {
    int SelectedIndex = -1;
    std::function<void(bool)> OnGoldRewardGet;
    std::function<void(bool)> OnADRewardGet;
    std::function<void(int)> OnRewardAniEnd;
    std::function<void(int)> OnNewLocked;
    std::function<void(int)> OnShowButton;
};

class StarRewardItem : public engine::ScrollCell<StarRewardItemData, StarRewardContext> {
public:
    static constexpr const char* kUnlockClip = "StarRewardItemAni";
    static constexpr const char* kAppearClip = "StarRewardItemAppearAni";
    static constexpr const char* kButtonClip = "StarRewardItemBtnAni";
    static constexpr std::size_t kPreviewSlots = 6;

    engine::Weak<engine::Text> starCount;
    engine::Weak<engine::Text> starCountTemp;
    // The free claim button's label.
    engine::Weak<engine::Text> reveiveText;
    engine::Weak<engine::Text> freeRewradCount;
    engine::Weak<engine::Text> currentLevel;
    engine::Weak<engine::Text> adRewardCount;
    // The group of the star count and its bar: shown while the item is selected.
    engine::Weak<engine::SceneObject> starTrans;
    engine::Weak<engine::SceneObject> lineSelect;
    engine::Weak<engine::SceneObject> freeLock;
    engine::Weak<engine::SceneObject> adLock;
    engine::Weak<engine::SceneObject> topReceived;
    engine::Weak<engine::SceneObject> downReceived;
    engine::Weak<engine::SceneObject> tipsGo;
    engine::Weak<engine::SceneObject> freeTipsGo;
    engine::Weak<engine::Image> topFrame;
    engine::Weak<engine::Image> topFrame2;
    engine::Weak<engine::Image> downFrame;
    engine::Weak<engine::Image> downFrame2;
    engine::Weak<engine::Image> topIcon;
    engine::Weak<engine::Image> downIcon;
    engine::Weak<engine::Image> centerLevelIcon;
    engine::Weak<engine::Image> adBoxBG;
    engine::Weak<engine::Image> freeBoxBG;
    engine::Weak<engine::Image> lineLeft;
    engine::Weak<engine::Image> topLock1;
    engine::Weak<engine::Image> topLock2;
    engine::Weak<engine::Image> downLock1;
    engine::Weak<engine::Image> downLock2;
    engine::Weak<engine::Button> receiveButton;
    engine::Weak<engine::Button> adButton;
    engine::Weak<engine::Slider> progress;
    std::shared_ptr<engine::Sprite> gold;
    std::shared_ptr<engine::Sprite> adBoxReward;
    std::shared_ptr<engine::Sprite> freeBoxReward;
    std::shared_ptr<engine::Sprite> blueFrame;
    std::shared_ptr<engine::Sprite> blueSelect;
    std::shared_ptr<engine::Sprite> yellowFrame;
    std::shared_ptr<engine::Sprite> yellowSelect;
    std::shared_ptr<engine::Sprite> purpleFrame;
    std::shared_ptr<engine::Sprite> purpleSelect;
    std::shared_ptr<engine::Sprite> squareBlueFrame;
    std::shared_ptr<engine::Sprite> squarePurplFrame;
    std::shared_ptr<engine::Sprite> squareOrangeFrame;
    std::shared_ptr<engine::Sprite> blueUnlockSprite;
    std::shared_ptr<engine::Sprite> greenUnlockedSprite;
    engine::Vector2 BigFrame{120.0f, 120.0f};
    engine::Vector3 BigBoxSize{1.0f, 1.0f, 1.0f};
    engine::Vector3 SmallBoxSize{0.7f, 0.7f, 1.0f};
    engine::Vector2 BigFramePos;
    engine::Vector2 SmallFramePos;
    engine::Vector2 lock1Pos{0.0f, -7.0f};
    engine::Vector2 lock2Pos{-9.1f, 4.7f};
    engine::Weak<BoxEvent> adBoxEvent;
    engine::Weak<BoxEvent> freeBoxEvent;
    engine::Weak<engine::Animation> itemAnimation;

    bool isSelect = false;
    StarRewardItemData currData;
    bool isWeapon = false;
    bool isMultipleReward = false;
    bool isFreeItemMultipleReward = false;
    std::vector<GetUIItemData> rewards;
    std::vector<GetUIItemData> freeRewards;
    // Where the cell sat along the view when the list last moved (0 start edge, 1 end edge).
    float viewPosition = -1.0f;

    void Initialize() override;
    void OnDestroy() override;
    void UpdateContent(const StarRewardItemData& item) override;
    void UpdatePosition(float position) override;
    void UpdateItem(bool select);

    void OnFreeClaim();
    void OnAdClaim();
    void ShowFreeBoxReward(bool pressed);
    void ShowBoxRewards(bool pressed);
    // The clips' ends.
    void UnlockAniEnd();
    void AppearAniEnd();
    void ButtonAniEnd();

    // Grants bundle `bundleID` times `multiplier` and opens the item-received pop-up with what it gave.
    static void GrantBundle(std::int32_t bundleID, std::int32_t multiplier);
    // The scale of a goods icon in this cell by its class: Prop 0.3, Weapon 0.7, any other 1.
    static float GoodsScale(GoodsType type);

private:
    void Wire(bool on);
    std::vector<GetUIItemData> Preview(std::int32_t bundleID, std::int32_t multiplier) const;
    void ShowPreview(const engine::Weak<engine::SceneObject>& root, const engine::Weak<engine::Image>& back,
                     const std::vector<GetUIItemData>& items, const char* slotPath);
    void ShowButtons(bool free, bool ad);
};

ENGINE_REFLECT(StarRewardItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(starCount, starCountTemp, reveiveText, freeRewradCount, currentLevel,
                             adRewardCount, starTrans, lineSelect, freeLock, adLock, topReceived,
                             downReceived, tipsGo, freeTipsGo, topFrame, topFrame2, downFrame, downFrame2,
                             topIcon, downIcon, centerLevelIcon, adBoxBG, freeBoxBG, lineLeft, topLock1,
                             topLock2, downLock1, downLock2, receiveButton, adButton, progress, gold,
                             adBoxReward, freeBoxReward, blueFrame, blueSelect, yellowFrame, yellowSelect,
                             purpleFrame, purpleSelect, squareBlueFrame, squarePurplFrame, squareOrangeFrame,
                             blueUnlockSprite, greenUnlockedSprite, BigFrame, BigBoxSize, SmallBoxSize,
                             BigFramePos, SmallFramePos, lock1Pos, lock2Pos, adBoxEvent, freeBoxEvent,
                             itemAnimation),
               ENGINE_METHODS(UnlockAniEnd, AppearAniEnd, ButtonAniEnd));

class StarRewardScrollView : public engine::ScrollRectList<StarRewardItemData, StarRewardContext> {
public:
    std::function<void(int)> onSelectionChanged;
    std::function<void(int)> OnPositionIndexChanged;

    bool UpdateSelection(int index) {
        if (context.SelectedIndex == index) return false;
        context.SelectedIndex = index;
        return true;
    }
    // Ignored outside the list.
    void SelectCell(int index);
    void LateUpdate() override;

private:
    int centred_ = -1;
};

ENGINE_REFLECT(StarRewardScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding));
