#pragma once
// The reward icon of the reward rows (tower and rank results, the award lists): the goods' icon and count,
// and, when given a name, the name with a got or missed mark (missed also greys the icon with its mask).
// Holds no state beyond its widgets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

class AwardIcon : public engine::Behaviour {
public:
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Image> mask;
    engine::Weak<engine::Text> countText;
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::SceneObject> trueGo;
    engine::Weak<engine::SceneObject> falseGo;
    engine::Weak<engine::SceneObject> awarded;

    // Without a name the name and every mark are hidden, whatever isTrue says.
    void SetIcon(GoodsType type, std::int32_t count, float scale, const std::optional<std::string>& name,
                 bool isTrue);
    // The claimed mark.
    void SetAwarded(bool state);

    // A reward row of at most kRowLength goods from parallel lists: each icon shows its good (named by the
    // goods' display name when `named`, with the isTrue mark), icons past the list are hidden, and with
    // `grant` each shown good is granted and written at once. After a gold grant the gold counters are told
    // once ("MAIN_UpdateGold", coins and count).
    static constexpr std::size_t kRowLength = 6;
    static void FillRow(const std::vector<engine::Weak<AwardIcon>>& icons,
                        const std::vector<GoodsType>& goods, const std::vector<std::int32_t>& values,
                        bool named, bool isTrue, bool grant);
};

ENGINE_REFLECT(AwardIcon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(icon, mask, countText, nameText, trueGo, falseGo, awarded));
