/*
 * Lays out one item cell in three ways: a weapon gained, a prop gained with its count, or an icon
 * that gives way to gold. Each layout sets the name, turns the top banner on and the slant label
 * off, and places the icon. The two "Get" layouts also hide bg and downBase, so SetBGShow and
 * SetDownBaseShow must be called after them to have a lasting effect.
 */
#include "ui/hud/WeaponItem.h"

#include "ui/hud/HudWidgets.h"

namespace {
// Banner and slant label are switched through the parent of their text, so whatever else sits
// under that parent goes with it. Null for a missing component or one without a parent.
engine::SceneObject* ParentObject(engine::Component* c) {
    if (c == nullptr) return nullptr;
    engine::Transform* parent = c->transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}
}  // namespace

void WeaponItem::ShowTopBanner(bool show) {
    if (engine::SceneObject* banner = ParentObject(topWeaponGetText.Get())) banner->SetActive(show);
}

void WeaponItem::ShowSlantLabel(bool show) {
    if (engine::SceneObject* label = ParentObject(slantText.Get())) label->SetActive(show);
}

void WeaponItem::ShowWeaponItemGet(std::shared_ptr<engine::Sprite> sprite, const std::string& name) {
    if (engine::Image* image = icon.Get()) {
        hud::SetSprite(*image, std::move(sprite));
        image->transform()->set_localScale(engine::Vector3(1.6f, 1.6f, 1.0f));
        hud::Anchor(image->transform(), 26.0f, 10.0f);
    }
    hud::SetText(topWeaponGetText, name);
    hud::Show(bg, false);
    hud::Show(downBase, false);
    ShowSlantLabel(false);
    hud::ShowObject(countText, false);
    ShowTopBanner(true);
}

void WeaponItem::ShowPropItemGet(std::shared_ptr<engine::Sprite> sprite, const std::string& name,
                                 std::int32_t count) {
    if (engine::Image* image = icon.Get()) {
        hud::SetSprite(*image, std::move(sprite));
        hud::Anchor(image->transform(), 0.0f, 25.0f);
    }
    hud::SetText(topWeaponGetText, name);
    hud::Show(bg, false);
    hud::Show(downBase, false);
    ShowSlantLabel(false);
    hud::SetText(countText, "+" + hud::Grouped(count));
    // A count of 0 hides the text, so "+0" is not seen.
    hud::ShowObject(countText, count != 0);
    ShowTopBanner(true);
}

void WeaponItem::SetIcon(std::shared_ptr<engine::Sprite> sprite, const std::string& name,
                         std::int32_t count) {
    ShowSlantLabel(false);
    if (engine::Image* image = icon.Get()) hud::Anchor(image->transform(), 0.0f, 0.0f);
    hud::SetText(topWeaponGetText, name);
    hud::SetText(countText, "+" + hud::Grouped(count));
    hud::ShowObject(countText, true);
    ShowTopBanner(true);
    // Shifts the whole cell, while the other two layouts move only the icon.
    hud::Anchor(transform(), 0.0f, -4.0f);
    // A count other than 0 shows the gold icon in place of the item's own; with 0 the sprite is
    // shown. Exactly one of the two is switched on.
    hud::Show(goldIcon, count != 0);
    hud::ShowObject(icon, count == 0);
    if (engine::Image* image = icon.Get()) hud::SetSprite(*image, std::move(sprite));
}

void WeaponItem::SetBGShow(bool state) {
    hud::Show(bg, state);
}

void WeaponItem::SetDownBaseShow(bool state) {
    hud::Show(downBase, state);
}
