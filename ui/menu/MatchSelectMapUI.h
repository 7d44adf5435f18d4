#pragma once
// An arena map-selection pop-up over a fixed set of authored cells, one per map, the random cell carrying
// GameMain. Opening it (InitUI) plays its clip, fills each cell (the map's icon, the map's enum name, no
// lock), collects every cell's map and selects the random cell. Tapping another cell plays the selection
// sound and moves the highlight there (the selected cell shows selectSpr and selectColor, the others
// unSelectSpr and unSelectColor); tapping the selected one does nothing.
//
// Start calls onStartMatch with the selected cell's map; close plays the selection sound and calls
// onCloseUI once; either returns the pop-up to its pool. GetCurrMapType is the map to play: the selected
// one, or for the random cell one of the other collected maps drawn at random (the random cell itself is
// no map to play; with no other map it stays GameMain). No screen opens this pop-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/level/LevelEnums.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

struct MatchSelectMapItemData;

// One authored cell. A press reports itself through onClick; the pop-up decides what it does.
class MatchSelectMapItem : public engine::Behaviour {
public:
    engine::Weak<engine::Button> itemBtn;
    // The cell's background, which shows the selection sprites.
    engine::Weak<engine::Image> backImg;
    engine::Weak<engine::Image> mapIcon;
    engine::Weak<engine::Text> mapTxt;
    engine::Weak<engine::SceneObject> lockGo;
    std::function<void(MatchSelectMapItem*)> onClick;

    // Icon, the map's enum name as text, lock hidden.
    void InitItem(const MatchSelectMapItemData& data);
    void UpdateItem(const std::shared_ptr<engine::Sprite>& back, const engine::Color& textColor);
    void OnClickItem();

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_REFLECT(MatchSelectMapItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(itemBtn, backImg, mapIcon, mapTxt, lockGo));

struct MatchSelectMapItemData {
    SceneType mapType = SceneType::GameMain;
    engine::Weak<MatchSelectMapItem> item;
    std::shared_ptr<engine::Sprite> mapSprite;
};
ENGINE_RECORD(MatchSelectMapItemData, mapType, item, mapSprite);

class MatchSelectMapUI : public engine::Behaviour {
public:
    static constexpr const char* kOpenClip = "MatchSelectMapAni";

    engine::Weak<engine::Animation> rootAni;
    engine::Weak<engine::Button> startBtn;
    engine::Weak<engine::Button> closeBtn;
    std::vector<MatchSelectMapItemData> mapItems;
    std::shared_ptr<engine::AudioClip> selectClip;
    engine::Color selectColor = engine::Color::white;
    engine::Color unSelectColor = engine::Color::white;
    std::shared_ptr<engine::Sprite> selectSpr;
    std::shared_ptr<engine::Sprite> unSelectSpr;

    std::function<void(SceneType)> onStartMatch;
    std::function<void()> onCloseUI;

    // Set at each opening; what is shown does not depend on it.
    bool isZombieLevel = false;
    // Every cell's map in cell order, collected at the opening.
    std::vector<SceneType> mapTypes;

    void InitUI(bool zombieLevel);
    // The cell at `index` of mapItems: nothing when it is the selected one or there is none.
    void SelectItem(std::int32_t index);
    void OnStartPvp();
    void OnClosePvp();
    SceneType GetCurrMapType() const;
    // The selected cell (-1 for none).
    std::int32_t selectedIndex() const { return selected_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Wire(bool on);
    void ShowSelection();
    SceneType SelectedMap() const;

    std::int32_t selected_ = -1;
};
ENGINE_REFLECT(MatchSelectMapUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(rootAni, startBtn, closeBtn, mapItems, selectClip, selectColor, unSelectColor,
                             selectSpr, unSelectSpr));
