#pragma once
// One goods cell of the item-received screen's row: the goods' name, icon and "+count". The icon is sized
// by the goods' class (props smaller, weapons in between). Holds no state beyond its widgets.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class GoodItem : public engine::Behaviour {
public:
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::Text> countText;
    engine::Weak<engine::Image> icon;

    void SetIcon(const std::string& name, std::shared_ptr<engine::Sprite> iconSprite, std::int32_t count,
                 std::int32_t id);
    // The icon's scale for the goods of GoodsConfig row `id`: props 0.5, weapons 0.7, anything else 1.
    static engine::Vector2 GetItemScale(std::int32_t id);
    // An unlimited stock.
    void UpdateUnlimitedCount();
};

ENGINE_REFLECT(GoodItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(nameText, countText, icon));
