#pragma once
// One tab of the weapon screen: its highlight shows while the tab is open.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class WeaponTabItemUI : public engine::Behaviour {
public:
    const char* TypeName() const override { return "WeaponTabItemUI"; }

    engine::Weak<engine::SceneObject> selectImg;

    void UpdateData(bool isSelect) {
        if (engine::SceneObject* o = selectImg.Get()) o->SetActive(isSelect);
    }
};
ENGINE_REFLECT(WeaponTabItemUI, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(selectImg));
