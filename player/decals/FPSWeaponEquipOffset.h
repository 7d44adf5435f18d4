#pragma once
// The pose of a weapon model in the hands: where the hands' offset root goes, and where the model sits
// under it. The weapon manager applies it when it equips the weapon.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class FPSWeaponEquipOffset : public engine::Component {
public:
    const char* TypeName() const override { return "FPSWeaponEquipOffset"; }

    engine::Vector3 offsetPosition;
    engine::Vector3 offsetRotation;  // Euler degrees
    engine::Vector3 offsetScale = engine::Vector3::one;
    engine::Vector3 localPos;
    engine::Vector3 localRotate;  // Euler degrees
    engine::Vector3 localScale = engine::Vector3::zero;
};
ENGINE_REFLECT(FPSWeaponEquipOffset, ENGINE_BASE(engine::Component),
               ENGINE_FIELDS(offsetPosition, offsetRotation, offsetScale, localPos, localRotate, localScale));
