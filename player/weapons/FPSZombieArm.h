#pragma once
// On the zombie arm template: the arm's animation raises EnableDamage and DisableDamage, which open and
// close the held melee weapon's damage window through the actions the weapon manager sets.
#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class FPSZombieArm : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSZombieArm"; }

    std::function<void()> enableDamage;
    std::function<void()> disableDamage;

    void EnableDamage() {
        if (enableDamage) enableDamage();
    }
    void DisableDamage() {
        if (disableDamage) disableDamage();
    }
};
ENGINE_REFLECT(FPSZombieArm, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(),
               ENGINE_METHODS(EnableDamage, DisableDamage));
