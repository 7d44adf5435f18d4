/*
 * Colours a mode tab from two remembered flags, so its selection and its unlock state can be
 * updated separately.
 */
#include "ui/menu/SceneTapItemUI.h"

#include "engine/core/SceneObject.h"

void SceneTapItemUI::Tint(const engine::Color& c) {
    if (engine::Image* i = icon.Get()) i->color = c;
    if (engine::Text* t = des.Get()) t->color = c;
}

void SceneTapItemUI::UpdateData(bool select) {
    isSelect = select;
    if (engine::Image* i = selectImg.Get()) i->gameObject()->SetActive(select);
    // A locked tab keeps lockColor here; only its selection image changes.
    if (isUnlock) Tint(select ? unselectColor : engine::Color::white);
}

void SceneTapItemUI::UpdateIsUnlock(bool unlock) {
    isUnlock = unlock;
    if (!unlock) {
        Tint(lockColor);
    } else {
        Tint(isSelect ? unselectColor : selectColor);
    }
}
