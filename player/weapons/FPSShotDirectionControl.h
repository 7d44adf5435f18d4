/*
 * Keeps a weak link to one gun and exposes four argument-free methods through reflection, so that
 * events can find them by name; it holds no attack state of its own.
 */
#pragma once
// Relays a gun template's attack events to its gun.
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "player/weapons/FPSShooterWeapon.h"

class FPSShotDirectionControl : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSShotDirectionControl"; }

    engine::Weak<FPSShooterWeapon> shooterWeapon;

    void Shot();
    void StopShoot();
    void AttackBegin();
    void AttackEnd();
};
ENGINE_REFLECT(FPSShotDirectionControl, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(shooterWeapon), ENGINE_METHODS(Shot, StopShoot, AttackBegin, AttackEnd));
