#pragma once
// The arena panel of the menu: a grid of map cells for the chosen arena mode, led by a random-map cell,
// then the maps already open (bought, or reached by the mission level), then the locked maps with their
// unlock level and gold price. The chosen map (selectSceneType) is what the menu hands the matchmaking
// screen when the battle starts; the random cell draws one of the open maps each time it is selected and
// stays highlighted while the drawn map is the choice. With no open map to draw from the choice is left as
// it was (there is nothing to draw, and a locked map must not be chosen by chance).
//
// A locked map's unlock button buys it when the wallet holds its price: the gold is paid and the unlock
// saved at once, and the grid is rebuilt with the map among the open ones (the highlight goes back to the
// random cell while the chosen map stays the choice). Without enough gold a tip says so and nothing else
// happens. The panel is a child of the menu and is set up again each time an arena tab is chosen.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectList.h"
#include "engine/ui/Sprite.h"
#include "ui/menu/MenuScreens.h"

// One cell of the grid; the random cell carries GameMain.
struct PvPItemData {
    SceneType mapType = SceneType::GameMain;
    LevelType levelType = LevelType::None;
    bool isSelect = false;
    bool isUnlock = false;
    std::int32_t unlockLevel = 0;
    std::int32_t UnlcokGoldCount = 0;
};

struct PvPItemContext {
    std::int32_t SelectedIndex = -1;
    std::function<void(std::int32_t)> OnCellClick;
    std::function<void(std::int32_t)> OnUnlcokClock;
};

class PvPItem : public engine::ScrollCell<PvPItemData, PvPItemContext> {
public:
    const char* TypeName() const override { return "PvPItem"; }

    engine::Weak<engine::Button> itemBtn;
    engine::Weak<engine::Image> mapIcon;
    engine::Weak<engine::Image> selectIcon;
    engine::Weak<engine::Text> mapTxt;
    engine::Weak<engine::Text> unlockText;
    engine::Weak<engine::Text> goldCount;
    std::shared_ptr<engine::Sprite> pvpRandomSprite;
    std::shared_ptr<engine::Sprite> zombieRandomSprite;
    engine::Weak<engine::SceneObject> lockGo;
    engine::Weak<engine::SceneObject> unlockButtonGo;
    engine::Weak<engine::Button> unlockButton;
    bool isSelect = false;
    bool isLock = false;
    PvPItemData curentData;

    void Initialize() override;
    void UpdateContent(const PvPItemData& data) override;
    void UpdatePosition(float position) override;
    void UpdateItem();
    // A map cell's press: nothing on the chosen or a locked cell.
    void OnClickItem();
    // The unlock button: buys the map when the wallet holds its price.
    void OnClickUnlockItem();
};
ENGINE_REFLECT(PvPItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(itemBtn, mapIcon, selectIcon, mapTxt, unlockText, goldCount, pvpRandomSprite,
                             zombieRandomSprite, lockGo, unlockButtonGo, unlockButton));

class PvPScrollView : public engine::ScrollRectGrid<PvPItemData, PvPItemContext> {
public:
    const char* TypeName() const override { return "PvPScrollView"; }

    std::function<void(std::int32_t)> onSelectionChanged;

    void UpdateData(std::vector<PvPItemData> items) { UpdateContents(std::move(items)); }
    void OnCellClicked(std::function<void(std::int32_t)> callback) {
        context.OnCellClick = std::move(callback);
    }
    void OnUnlockButtonClicked(std::function<void(std::int32_t)> callback) {
        context.OnUnlcokClock = std::move(callback);
    }
    void OnSelectionChanged(std::function<void(std::int32_t)> callback) {
        onSelectionChanged = std::move(callback);
    }
    // Ignored outside the items or when already selected; otherwise selects, redraws and reports.
    void SelectCell(std::int32_t index);
    void UpdateSelection(std::int32_t index);
    void JumpTo(std::int32_t index, float alignment);
    void RefreshItem() { Refresh(); }
};
ENGINE_REFLECT(PvPScrollView, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(scrollRect, cellPrefab, cellSize, spacing, padding, columns));

class PvPUI : public engine::Behaviour, public IPvPUI {
public:
    const char* TypeName() const override { return "PvPUI"; }

    engine::Weak<PvPScrollView> pvpScrollView;
    engine::Weak<engine::Text> des;
    std::vector<PvPItemData> currentData;
    SceneType selectScene = SceneType::GameMain;
    LevelType currentType = LevelType::None;
    // Cells from the start that can be chosen: the random cell and the open maps.
    std::int32_t maxUnlockCount = 0;

    void InitUI(LevelType type) override;
    SceneType selectSceneType() const override { return selectScene; }
    SceneType GetCurrMapType() const { return selectScene; }
    void InitData(LevelType type);
    void SelectCell(std::int32_t index);
    void OnSelectChange(std::int32_t index);
    void OnUnlockClicked(std::int32_t index);

private:
    void Reload();
};
ENGINE_REFLECT(PvPUI, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(pvpScrollView, des));
