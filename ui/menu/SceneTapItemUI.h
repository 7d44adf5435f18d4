#pragma once
// One tab of the menu's mode bar: the mode it selects and the function that unlocks it, shown selected,
// unselected or locked by colour.
#include "data/config/ConfigEnums.h"
#include "data/level/LevelEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class SceneTapItemUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "SceneTapItemUI"; }

    engine::Weak<engine::Image> selectImg;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> des;
    engine::Color selectColor = engine::Color::white;
    engine::Color unselectColor = engine::Color::white;
    engine::Color lockColor = engine::Color::gray;
    LevelType levelType = LevelType::None;
    FunctionType functionType = FunctionType::None;
    bool isUnlock = true;
    bool isSelect = false;

    // Selected: the selection image shows and, while unlocked, icon and text take unselectColor (white
    // when not selected).
    void UpdateData(bool select);
    // Locked: lockColor; unlocked: unselectColor when selected, selectColor when not.
    void UpdateIsUnlock(bool unlock);

private:
    void Tint(const engine::Color& c);
};
ENGINE_REFLECT(SceneTapItemUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(selectImg, icon, des, selectColor, unselectColor, lockColor, levelType,
                             functionType, isUnlock));
