#pragma once
// Turns a character's head toward what it looks at, after the frame's animation, except while the current
// animator state (base layer) carries one of `animatorTags` (an action that locks the body, say).
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

class vHeadTrack : public engine::Behaviour {
public:
    std::vector<std::string> animatorTags;
    engine::Weak<engine::Transform> head;
    // How far (0..1) the head turns toward the point.
    float strength = 1.0f;

    void Awake() override;
    void LateUpdate() override;
    void SetLookTarget(const engine::Vector3& point);
    void ClearLookTarget() { hasLookPoint_ = false; }
    bool hasLookTarget() const { return hasLookPoint_; }
    // The base layer's current state carries one of animatorTags.
    bool IsAnimatorTagActive() const;

private:
    engine::Weak<engine::Animator> animator_;
    engine::Vector3 lookPoint_;
    bool hasLookPoint_ = false;
};

ENGINE_REFLECT(vHeadTrack, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(animatorTags, head, strength));
