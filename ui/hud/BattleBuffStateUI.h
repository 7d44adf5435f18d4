#pragma once
// The tower buff strip of the battle HUD: a small icon, with its level stars and a ban mark, for every
// buff and debuff the player carries on the floor. Rebuilt when the floor's buffs are applied; cleared
// when the HUD goes off. Icons are pooled copies of the strip's icon template, laid out in one row.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tween/DynamicAlignmentUI.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

struct BattleBuffDefine;

namespace hud {
// Level stars (the i-th, counting from 1, shows for a level of at least i), the icon at its scale and the
// ban mark of a buff row; shared by the strip's icons and the pick screen's cells.
void ShowBuffLook(const BattleBuffDefine& row, const std::vector<engine::Weak<engine::SceneObject>>& stars,
                  const engine::Weak<engine::Image>& icon, const engine::Weak<engine::Image>& ban,
                  float banWeaponScale, float otherScale);
}  // namespace hud

class BattleBuffStateItem : public engine::Behaviour {
public:
    static constexpr float kBanWeaponScale = 0.3f;
    static constexpr float kOtherScale = 0.16f;

    engine::Weak<engine::Image> imgIcon;
    engine::Weak<engine::Image> imgBan;
    std::vector<engine::Weak<engine::SceneObject>> starList;

    void InitState(std::int32_t buffID);
};

class BattleBuffStateUI : public engine::Behaviour {
public:
    engine::Weak<DynamicAlignmentUI> container;
    std::shared_ptr<engine::Template> itemPrefab;
    // Null until the first rebuild and after each clearing.
    std::unique_ptr<std::vector<engine::Weak<BattleBuffStateItem>>> buffItemList;

    void OnInitBuff();
    void OnDisposeBuff();
};

ENGINE_REFLECT(BattleBuffStateItem, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(imgIcon, imgBan, starList));
ENGINE_REFLECT(BattleBuffStateUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(container, itemPrefab));
