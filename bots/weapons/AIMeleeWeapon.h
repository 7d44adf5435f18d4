#pragma once
// A bot's melee weapon model: its kill credit, written into the weapon's hit record when the model is made
// (the zombie arms credit 101-103).
#include "bots/framework/vMeleeManager.h"
#include "data/config/Config.h"
#include "engine/content/Reflect.h"

class AIMeleeWeapon : public vMeleeWeapon {
public:
    KillWeaponType killType = KillWeaponType::None;
    void Awake() override;
};

ENGINE_REFLECT(AIMeleeWeapon, ENGINE_BASE(vMeleeWeapon, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(killType));
