/*
 * Draws one grid item into a cell's widgets and passes clicks on to the grid's shared context.
 * Initialize hooks up the button, UpdateContent redraws the cell from an item, and OnDestroy
 * unhooks the button. Cells are reused for other items as the grid scrolls, so a redraw must set
 * or clear whatever the previous item left behind. Selection isn't stored here: it is the
 * context's SelectedIndex compared with the cell's own index.
 */
#include "ui/menu/WeaponScrollCell.h"

#include <algorithm>

#include "core/text/StrExt.h"
#include "ui/hud/HudWidgets.h"

void WeaponScrollCell::Initialize() {
    // Adding the handler twice would report one click twice. Without a button the flag stays
    // false, so a later call can still wire it.
    if (wired_) return;
    if (engine::Button* b = button.Get()) {
        b->onClick.Add(engine::Bind(this, &WeaponScrollCell::OnClick));
        wired_ = true;
    }
}

void WeaponScrollCell::OnDestroy() {
    if (engine::Button* b = button.Get(); b != nullptr && wired_)
        b->onClick.Remove(engine::Bind(this, &WeaponScrollCell::OnClick));
}

void WeaponScrollCell::OnClick() {
    // The index is read at the click, not at wiring, because a recycled cell may stand for another
    // item by then.
    if (WeaponScrollContext* c = context(); c != nullptr && c->OnCellClicked) c->OnCellClicked(Index());
}

void WeaponScrollCell::ShowIcon(const WeaponScrollItemData& item, bool unlocked) {
    if (engine::Image* icon = weaponIcon.Get()) {
        std::shared_ptr<engine::Sprite> sprite = item.GetItemIcon();
        if (icon->sprite != sprite) hud::SetSprite(*icon, std::move(sprite));
        icon->color = unlocked ? unLockWeaponColor : lockWeaponColor;
    }
}

void WeaponScrollCell::SetTitle(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* t = title.Get()) t->sprite = sprite;
}

void WeaponScrollCell::UpdateContent(const WeaponScrollItemData& item) {
    const WeaponScrollContext* c = context();
    const bool selected = c != nullptr && Index() == c->SelectedIndex;
    if (engine::Image* e = equipIcon.Get()) e->sprite = selected ? selectEquipIcon : unselectEquipIcon;
    if (engine::Button* b = button.Get())
        if (auto* back = b->gameObject()->GetComponent<engine::Image>())
            back->color = selected ? alphaColor : unLockWeaponColor;
    hud::Show(selectObj, selected);
    if (engine::Text* name = message.Get(); name != nullptr && name->text() != item.GetItemName())
        name->set_text(item.GetItemName());
    engine::Slider* slider = weaponProgress.Get();

    if (item.IsProp()) {
        const FPSPropState stock = item.GetPropState();
        if (slider != nullptr) slider->gameObject()->SetActive(false);
        hud::Show(equipObj, stock.count >= 1);
        hud::SetText(countTxt, StrExt::Format("{0}{1}", "x", stock.count));
        SetTitle(stock.count < 1 ? grayTitle : greenTitle);
        hud::Show(lockObj, stock.isLock);
        ShowIcon(item, !stock.isLock);
        return;
    }

    const bool unlocked = item.GetWeaponIsUnlock();
    ShowIcon(item, unlocked);
    hud::Show(equipObj, item.IsEquiped());
    hud::Show(lockObj, !unlocked);
    SetTitle(selected ? redTitle : (unlocked ? greenTitle : grayTitle));

    const std::int32_t cost = item.IsGun() ? item.UnlockEnergyCost() : 0;
    const std::int32_t energy = item.GetEnergyCurrent();
    // A cost of at least 1 also protects the division below: energy 30 of 120 sets the bar to 0.25
    // and the text to 30/120, and energy above the cost stops at 1.
    const bool onTheWay = item.IsGun() && !unlocked && cost >= 1 && energy > 0;
    if (slider != nullptr) {
        slider->gameObject()->SetActive(onTheWay);
        if (onTheWay)
            slider->set_value(std::min(static_cast<float>(energy) / static_cast<float>(cost), 1.0f));
    }
    if (engine::Text* count = countTxt.Get()) {
        if (onTheWay) {
            count->set_text(StrExt::Format("{0}{1}{2}", energy, "/", cost));
        } else if (!count->text().empty()) {
            // A reused cell may still show a prop's stock or another gun's energy.
            count->set_text(std::string());
        }
    }
}
