#pragma once
// The tower awards: every floor's reward bundle for the current tower round, floors already cleared marked
// as received and the current floor highlighted; the list opens selected on and scrolled to the current
// floor's row (clamped to the list). It only shows: the tower result screen pays the floors. Opened
// through FPSUIControl::ShowTowerRewardUI; the close sends "MAIN_UpdateFunction" and returns it to its pool.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "flow/ui/ScreenInterfaces.h"
#include "ui/hud/AwardIcon.h"

struct TowerAwardUIItemData {
    std::int32_t level = 0;
    std::vector<GoodsType> goodsType;
    std::vector<std::int32_t> goodsCount;
};

struct TowerAwardUIContext {
    int SelectedIndex = -1;
    // Carried for the shared list pattern; this list does not call them.
    std::function<void(int)> OnRewardGet;
    std::function<void(int)> OnADRewardGet;
    std::function<void(int)> OnRewardAniEnd;
    std::function<void(int)> OnNewLocked;
    std::function<void(int)> OnShowButton;
};

class TowerAwardUIItem : public engine::ScrollCell<TowerAwardUIItemData, TowerAwardUIContext> {
public:
    static constexpr std::int32_t kFloorTextID = 1222;
    static constexpr std::size_t kIconCount = 6;

    engine::Weak<engine::Text> level;
    engine::Weak<engine::Image> bg1;
    engine::Weak<engine::Image> bg2;
    engine::Weak<engine::Image> mask;
    engine::Weak<engine::SceneObject> received;
    engine::Color nomarlColor = engine::Color::white;
    engine::Color redColor = engine::Color::red;
    engine::Color textSpecialColor = engine::Color::yellow;
    std::vector<engine::Weak<AwardIcon>> icons;
    TowerAwardUIItemData currData;

    void UpdateContent(const TowerAwardUIItemData& item) override;
    void UpdatePosition(float position) override;
};

ENGINE_REFLECT(TowerAwardUIItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(level, bg1, bg2, mask, received, nomarlColor, redColor, textSpecialColor,
                             icons));

class TowerAwardUIScrollView : public engine::ScrollRectList<TowerAwardUIItemData, TowerAwardUIContext> {
public:
    bool UpdateSelection(int index) {
        if (context.SelectedIndex == index) return false;
        context.SelectedIndex = index;
        return true;
    }
    // Gives the list `floors`, selects the current floor's own row (kept inside the list) and scrolls it to
    // the centre.
    void ShowCurrentFloor(const std::vector<TowerAwardUIItemData>& floors);
};

ENGINE_REFLECT(TowerAwardUIScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding));

class TowerAwardUI : public engine::Behaviour, public ITowerAwardUI {
public:
    engine::Weak<engine::Button> closeBtn;
    engine::Weak<TowerAwardUIScrollView> towerAwardUIScrollView;
    std::vector<TowerAwardUIItemData> datas;
    CloseCallback onClose;

    void OnEnable() override;
    void OnDisable() override;

    void InitUI() override;
    void InitData();
    void UpdateScrollView();
    void OnCloseUI();

    // One entry per TowerReward row with the current tower round's rewards; none for an unknown round.
    static std::vector<TowerAwardUIItemData> RoundFloors();
    // The close of a tower-award screen: "MAIN_UpdateFunction", `onClose` once, the screen back to its pool.
    static void CloseScreen(engine::SceneObject* screen, CloseCallback& onClose);
};

ENGINE_REFLECT(TowerAwardUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(closeBtn, towerAwardUIScrollView));
