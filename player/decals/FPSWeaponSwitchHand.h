#pragma once
// Moves a weapon model between the hands, for animation events: to the left hand at the equip pose's local
// position and rotation, or back to the right hand as it stands.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "player/decals/FPSWeaponEquipOffset.h"

class FPSWeaponSwitchHand : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSWeaponSwitchHand"; }

    engine::Transform* weaponTrans = nullptr;
    engine::Weak<FPSWeaponEquipOffset> offset;
    engine::Weak<engine::Transform> leftHandTrans;
    engine::Weak<engine::Transform> rightHandTrans;

    void InitHandTrans(engine::Transform* left, engine::Transform* right);
    void SwitchToLeft();
    void SwitchToRight();

    void Awake() override;
};
ENGINE_REFLECT(FPSWeaponSwitchHand, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(offset, leftHandTrans, rightHandTrans),
               ENGINE_METHODS(SwitchToLeft, SwitchToRight));
