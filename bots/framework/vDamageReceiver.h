#pragma once
// A body part's hit zone (a collider on the body-part layer): scales a hit by the body part and the
// attacker and hands it to its character.
//
//   TakeDamage (plain damage): a dead character's parts ignore it; the record's reaction may be overridden;
//     the unscaled record goes to the framework ragdoll (which passes it on only while the character lies
//     ragdolled) and onReceiveDamage is raised with a scaled copy.
//   OnReceiveAttack (guns, knives): the scaled copy is delivered to the character root with the same
//     attacker (the ragdoll's character while it lives, else the nearest health controller found through
//     targetReceiver or the parents), then onReceiveDamage is raised with the copy.
//   OnReceiveBlast (rockets, grenades): as OnReceiveAttack with no attacker, scaled as a body hit whatever
//     the part: a blast reaching the head earns no head-shot bonus.
// The scale is BattleData::GetDamageScale of the record; the copy's value is rounded half to even. The
// random multiplier fields are carried for templates but not applied.
#include <cstdint>

#include "bots/framework/vIDamageReceiver.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vRagdoll;

class vDamageReceiver : public engine::Behaviour, public vIDamageReceiver, public vIAttackReceiver {
public:
    // Fields, in order.
    float damageMultiplier = 1.0f;
    engine::Weak<vRagdoll> ragdoll;
    bool overrideReactionID = false;
    int32_t reactionID = 0;
    bool useRandomValues = false;
    bool fixedValues = false;
    float minDamageMultiplier = 1.0f;
    float maxDamageMultiplier = 1.0f;
    int32_t minReactionID = 0;
    int32_t maxReactionID = 0;
    float changeToMaxValue = 0.0f;

protected:
    vOnReceiveDamage _onReceiveDamage;

public:
    engine::MulticastDelegate<void()> OnGetMaxValue;
    bool inAddDamage = false;
    engine::Weak<engine::SceneObject> targetReceiver;

    void Start() override;

    vOnReceiveDamage& onReceiveDamage() override { return _onReceiveDamage; }
    engine::Transform* transform() const override { return Behaviour::transform(); }
    engine::SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    void TakeDamage(vDamage* damage) override;
    void OnReceiveAttack(vDamage* damage, vIMeeleFighter* attacker) override;
    void OnReceiveBlast(vDamage* damage);

    // The health this part delivers to (found once, then cached); null when there is none.
    vIHealthController* healthController();

private:
    vDamage ScaledCopy(const vDamage& d) const;
    void DeliverToCharacter(vDamage* damage, vIMeeleFighter* attacker);
    void MarkAdding();
    engine::Routine ClearAdding();

    vIHealthController* healthController_ = nullptr;
    engine::Weak<engine::Component> healthHandle_;
    engine::RoutineHandle addingRoutine_;
};

ENGINE_REFLECT(vDamageReceiver, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damageMultiplier, overrideReactionID, reactionID, useRandomValues, fixedValues,
                             minDamageMultiplier, maxDamageMultiplier, minReactionID, maxReactionID,
                             changeToMaxValue, targetReceiver));
