#pragma once
// Hand-to-hand hits: a character's melee manager, the weapons it holds and their hit boxes.
//
// An attack opens a hit window hitWindowStart seconds after it starts, for hitWindowDuration seconds (scaled
// time, on the manager's object, so a character that is pooled or destroyed mid-swing hits nothing more).
// While the window is open every hit box of the held weapon (or the manager's own hit boxes when it holds
// none) looks each frame for colliders within its radius on hitLayer, triggers included (body parts are
// triggers while their character lives); each character is hit once per attack, through the first of its
// colliders met. The hit is a copy of the weapon's record (or a default one) with the manager's damage and
// attacker name, the attacker's root as sender, the collider as receiver and the nearest point of its bounds
// as position, delivered with vIMeeleFighterHelper::ApplyDamage with the fighter as attacker. Colliders of
// the attacker's own hierarchy are never hit; with hitDamageTags set only objects of those tags are.
#include <cstdint>
#include <string>
#include <vector>

#include "bots/framework/vIDamageReceiver.h"
#include "core/debug/vTagMask.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vHitBox : public engine::Behaviour {
public:
    // Reach around the hit box's position.
    float radius = 0.3f;
    const char* TypeName() const override { return "vHitBox"; }
};

class vMeleeWeapon : public engine::Behaviour {
public:
    // The record every hit of this weapon starts from (kill credit, reactions, armour share).
    vDamage damage;
    // Its hit boxes, in its hierarchy (found when the weapon is created).
    std::vector<engine::Weak<vHitBox>> hitBoxes;
    void Awake() override;
};

class vMeleeManager : public engine::Behaviour {
public:
    float hitWindowStart = 0.2f;
    float hitWindowDuration = 0.25f;
    int32_t hitLayer = -1;
    vTagMask hitDamageTags;
    // Used when an attack names none (-1).
    int32_t defaultAttackID = 1;
    int32_t defaultDefenseID = 1;

    std::string attackerName;
    int32_t hitDamage = 0;
    float attackDistance = 1.5f;
    engine::Weak<vMeleeWeapon> rightWeapon;
    engine::Weak<vMeleeWeapon> leftWeapon;

    void Awake() override;
    void Init(std::string name, int32_t damageValue, float distance);
    int32_t GetAttackID() const { return defaultAttackID; }
    int32_t GetDefenseID() const { return defaultDefenseID; }
    // Takes the weapons now held in the hierarchy (right first).
    void RefreshWeapons();
    // The weapons are gone (the model went back to its pool).
    void ClearWeapons();
    // Starts an attack's hit window (a running one ends first).
    void StartAttack();
    void StopAttack();
    bool inAttack() const;
    // One look for hits now (the window does this every frame).
    void CheckHits();

private:
    engine::Routine AttackWindow();
    std::vector<vHitBox*> ActiveHitBoxes() const;

    vIMeeleFighter* fighter_ = nullptr;
    std::vector<engine::Weak<vHitBox>> ownHitBoxes_;
    std::vector<engine::Weak<engine::SceneObject>> hitThisAttack_;
    engine::RoutineHandle attackRoutine_;
    std::uint64_t attackGeneration_ = 0;
};

ENGINE_REFLECT(vHitBox, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(radius));
ENGINE_REFLECT(vMeleeWeapon, ENGINE_BASE(engine::Behaviour, engine::Component));
ENGINE_REFLECT(vMeleeManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(hitWindowStart, hitWindowDuration, hitLayer, hitDamageTags, defaultAttackID,
                             defaultDefenseID, attackDistance),
               ENGINE_METHODS(StartAttack, StopAttack, RefreshWeapons));
