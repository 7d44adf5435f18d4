/*
 * Awake records each icon's place as a slot, armour first. ResetData collects the enabled icons in
 * the same order and moves the k-th one into slot k, so it needs Awake to have run.
 */
#include "ui/hud/PropInfoUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::RectTransform* RectOf(engine::Image* img) {
    return img ? dynamic_cast<engine::RectTransform*>(img->transform()) : nullptr;
}
}  // namespace

void PropInfoUI::Awake() {
    originPos.clear();
    for (const auto* icon : {&armorIcon, &bootsIcon}) {
        engine::RectTransform* r = RectOf(icon->Get());
        // A missing icon still adds an entry, which keeps the slot indexes aligned.
        originPos.push_back(r ? r->anchoredPosition() : engine::Vector2());
    }
}

void PropInfoUI::ResetData() {
    ableIconList.clear();
    for (const auto* icon : {&armorIcon, &bootsIcon}) {
        engine::Image* img = icon->Get();
        if (img && img->enabled()) ableIconList.push_back(img);
    }
    for (std::size_t k = 0; k < ableIconList.size() && k < originPos.size(); ++k)
        if (engine::RectTransform* r = RectOf(ableIconList[k].Get())) r->set_anchoredPosition(originPos[k]);
}
