#pragma once
// Switches a bot model between animated and physically simulated. At death the animator stops, the bones'
// rigid bodies take over with the body's current velocity and the head gets a random push along the model's
// facing; the parts are re-tagged with the faction's (dead) tag by the bots; a reused bot is reset to
// animated.
//
// Body parts: the hips bone (from the animator's humanoid rig) first, then every transform below and
// including the hips with a rigid body, except the model root and transforms whose tag is in ignoreTags (so
// the hips appear twice). Parts are kinematic and their colliders set "animated" while animated: triggers
// (so shots still find them and nothing collides), or switched off with disableColliders; ragdolled, they
// are solid (or switched on). The model root's own collider is never switched; a tag-ignored part is never
// switched; a part without a rigid body is left out of the kinematic switch. A model without a hips bone has
// no parts, and switching only toggles the animator.
#include <string>
#include <vector>

#include "data/assets/LevelInfoPVPModeData.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Ragdoll : public engine::Behaviour {
public:
    enum class RagdollState { animated = 0, ragdolled = 1 };

    struct BodyPart {
        engine::Weak<engine::Transform> transform;
        engine::Weak<engine::Rigidbody> rigidbody;
        engine::Weak<engine::Collider> collider;
        engine::Vector3 storedPosition;
        engine::Quaternion storedRotation;
        explicit BodyPart(engine::Transform* t);
    };

    // Switch to ragdoll as soon as the component is created (death-only copies); live bots turn it off.
    bool autoTrigger = true;
    bool disableColliders = false;
    float horizontalMultiplier = 1.0f;
    float verticalMultiplier = 0.5f;
    std::vector<std::string> ignoreTags{"Weapon", "Ignore Ragdoll"};
    bool applyFouce = true;
    float fouceMin = 20.0f;
    float fouceMax = 60.0f;
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Rigidbody> _parentRigb;
    engine::Weak<engine::Transform> characterHips;
    engine::Weak<engine::Rigidbody> headRigidbody;
    engine::Weak<engine::Transform> hipsParent;
    bool isActive = false;
    // Carried for templates; nothing reads it.
    int32_t updateBehaviour = 0;
    RagdollState state = RagdollState::animated;
    std::vector<BodyPart> bodyParts;

    void Awake() override;

    // Once per activation: marks the ragdoll active and switches to ragdoll (a second call does nothing
    // until ResetRagdoll).
    void ActivateRagdoll();
    void ResetRagdoll();
    // Every body part takes the faction's tag (GameData::GetAIFactionTag).
    void SetBodypartTag(FactionType alliance);
    bool ragdolled() const { return state != RagdollState::animated; }
    void set_ragdolled(bool value);

private:
    bool IsIgnored(const engine::Transform& t) const;
    void SetKinematic(bool kinematic);
    // `animated` true: the animated setting.
    void SetColliders(bool animated);
};

ENGINE_REFLECT(Ragdoll, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(autoTrigger, disableColliders, horizontalMultiplier, verticalMultiplier,
                             ignoreTags, applyFouce, fouceMin, fouceMax, updateBehaviour),
               ENGINE_METHODS(ActivateRagdoll, ResetRagdoll));
