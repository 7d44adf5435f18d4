/*
 * Fills one goods cell from values the caller passes in; the only lookup is the goods row that
 * decides the icon's scale.
 */
#include "ui/hud/GoodItem.h"

#include "battle/content/BattleContent.h"
#include "ui/hud/HudWidgets.h"

void GoodItem::SetIcon(const std::string& name, std::shared_ptr<engine::Sprite> iconSprite,
                       std::int32_t count, std::int32_t id) {
    hud::SetText(nameText, name);
    if (engine::Image* image = icon.Get()) {
        hud::SetSprite(*image, std::move(iconSprite));
        const engine::Vector2 scale = GetItemScale(id);
        const engine::Vector3 old = image->transform()->localScale();
        // Scale comes on top of the native size set above: a 100 by 80 sprite of a prop is drawn
        // 50 by 40.
        image->transform()->set_localScale(engine::Vector3(scale.x, scale.y, old.z));
    }
    hud::SetText(countText, "+" + hud::Digits(count));
}

engine::Vector2 GoodItem::GetItemScale(std::int32_t id) {
    const GoodsConfigDefine* row = BattleContent::Get().Tables().GetGoodsConfigByID(id);
    // An id without a row counts as None and so keeps scale 1.
    const GoodsClassType kind = row != nullptr ? row->Type : GoodsClassType::None;
    switch (kind) {
        case GoodsClassType::Prop:
            return {0.5f, 0.5f};
        case GoodsClassType::Weapon:
            return {0.7f, 0.7f};
        default:
            return {1.0f, 1.0f};
    }
}

void GoodItem::UpdateUnlimitedCount() {
    hud::SetText(countText, "\u221e");
}
