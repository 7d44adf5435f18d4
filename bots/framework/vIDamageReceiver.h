#pragma once
// What the damage delivery finds on a hit object: receivers of damage records, the health of a character,
// receivers of melee attacks, and the fighter an attack comes from. Components implement these beside
// engine::Behaviour, so they are found with GetComponent / GetComponents in component order.
//
// A record is handed on by pointer: a null record is "no hit" and every receiver ignores it. Events raise
// the record by reference; a listener that wants to change the value works on a copy.
#include "battle/records/vDamage.h"
#include "engine/base/Delegate.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Raised for every hit that counts, with the record as received.
using vOnReceiveDamage = engine::MulticastDelegate<void(vDamage&)>;
// Raised once when health reaches 0, with the dying object.
using vOnDead = engine::MulticastDelegate<void(engine::SceneObject*)>;

class vIDamageReceiver {
public:
    virtual ~vIDamageReceiver() = default;
    virtual vOnReceiveDamage& onReceiveDamage() = 0;
    virtual engine::Transform* transform() const = 0;
    virtual engine::SceneObject* gameObject() const = 0;
    virtual void TakeDamage(vDamage* damage) = 0;
};

class vIHealthController {
public:
    virtual ~vIHealthController() = default;
    virtual vOnDead& onDead() = 0;
    virtual float currentHealth() const = 0;
    virtual int32_t MaxHealth() const = 0;
    // Reading may itself notice a death (see vHealthController).
    virtual bool isDead() = 0;
    virtual void set_isDead(bool value) = 0;
    virtual void ChangeHealth(int32_t value) = 0;
    virtual void ChangeMaxHealth(int32_t value) = 0;
    // The character's object, where hits for it are delivered.
    virtual engine::SceneObject* gameObject() const = 0;
};

// Whoever strikes: passed along with a melee hit so that the receiver can answer the attacker (a block
// makes the attacker recoil). Guns, bullets and blasts pass none.
class vIMeeleFighter {
public:
    virtual ~vIMeeleFighter() = default;
    virtual engine::Transform* transform() const = 0;
    virtual engine::SceneObject* gameObject() const = 0;
    // The attack was blocked: play the recoil animation of that number.
    virtual void OnRecoil(int32_t recoilID) = 0;
};

// Takes melee hits before the plain damage receivers do (a character root that reacts to the attacker,
// a body part that scales the hit).
class vIAttackReceiver {
public:
    virtual ~vIAttackReceiver() = default;
    virtual void OnReceiveAttack(vDamage* damage, vIMeeleFighter* attacker) = 0;
};
