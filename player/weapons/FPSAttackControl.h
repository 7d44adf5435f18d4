#pragma once
// The fire input's way into a weapon template: the weapon manager calls these operations, and each invokes
// the event list of the same name wired in the template (on a gun: to FPSShotDirectionControl; the active
// and disable lists typically show and hide the model).
#include "core/tween/ActionList.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class FPSAttackControl : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSAttackControl"; }

    ActionList<> onAttack;
    ActionList<> onStopAttack;
    ActionList<> onAttackBegin;
    ActionList<> onAttackEnd;
    ActionList<> onActiveWeapon;
    ActionList<> onDisableWeapon;

    void Attack() { onAttack.Invoke(); }
    void StopAttack() { onStopAttack.Invoke(); }
    void AttackBegin() { onAttackBegin.Invoke(); }
    void AttackEnd() { onAttackEnd.Invoke(); }
    // onActiveWeapon when true, else onDisableWeapon.
    void SetActiveWeapon(bool value) { value ? onActiveWeapon.Invoke() : onDisableWeapon.Invoke(); }
};
ENGINE_REFLECT(FPSAttackControl, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(onAttack, onStopAttack, onAttackBegin, onAttackEnd, onActiveWeapon,
                             onDisableWeapon),
               ENGINE_METHODS(Attack, StopAttack, AttackBegin, AttackEnd, SetActiveWeapon));
