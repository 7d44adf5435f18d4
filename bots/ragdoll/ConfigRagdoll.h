#pragma once
// Authoring tool for a humanoid bot model: takes the bones from the animator's humanoid rig, gives the bones
// their rigid body values by body group, sizes the head's sphere collider, and sets each body part's damage
// receiver (reaction number, override, multiplier). Run on templates when they are made; nothing runs it
// during play.
#include <cstdint>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class ConfigRagdoll : public engine::Behaviour {
public:
    engine::Weak<engine::Animator> animator;
    float headMass = 5, headDrag = 1, headAngularDrag = 0.5f;
    float legMass = 10, legDrag = 1, legAngularDrag = 0.5f;
    float armMass = 5, armDrag = 1, armAngularDrag = 0.5f;
    float bodyMass = 20, bodyDrag = 1, bodyAngularDrag = 0.5f;
    float damageMutHead = 4;
    int32_t overrideIDHead = 3;
    float damageMutBody = 1;
    int32_t overrideIDBody = 1;
    float damageMutArm = 1;
    int32_t overrideIDArm = 1;
    float damageMutLeg = 0.75f;
    int32_t overrideIDLeg = 1;
    float headColliderRad = 0.2f;
    engine::Weak<engine::Transform> head, leftHips, leftKnee, rightHips, rightKnee, root, middleSpine,
        leftArm, leftElbow, rightArm, rightElbow;

    // The bone references from the rig (the animator on this object when none is set).
    void AutoConfig();
    void ConfigRigidbody();
    // Gives `bone` a rigid body (made when missing) with these values; nothing for a missing bone.
    void SetRigidbody(engine::Transform* bone, float mass, float drag, float angularDrag);
    void ConfigDamageSetting();
    // Gives `bone` a damage receiver (made when missing) with this reaction number and multiplier.
    void SetDamageCfg(engine::Transform* bone, int32_t id, float multiplier);
};

ENGINE_REFLECT(ConfigRagdoll, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animator, headMass, headDrag, headAngularDrag, legMass, legDrag, legAngularDrag,
                             armMass, armDrag, armAngularDrag, bodyMass, bodyDrag, bodyAngularDrag,
                             damageMutHead, overrideIDHead, damageMutBody, overrideIDBody, damageMutArm,
                             overrideIDArm, damageMutLeg, overrideIDLeg, headColliderRad, head, leftHips,
                             leftKnee, rightHips, rightKnee, root, middleSpine, leftArm, leftElbow, rightArm,
                             rightElbow),
               ENGINE_METHODS(AutoConfig, ConfigRigidbody, ConfigDamageSetting));
