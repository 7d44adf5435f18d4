#pragma once
// The character framework's ragdoll state, on a character root: whether the character lies ragdolled, and
// the pass-through of body-part hits to the character while it does. (The physics of the fall is the
// game's Ragdoll component; this one only knows the state and its character.)
#include "bots/framework/vIDamageReceiver.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vRagdoll : public engine::Behaviour {
public:
    // Hits passed on at most this often.
    static constexpr float kPassInterval = 0.2f;

    void Awake() override;

    // The character's health on this object (null when it has none).
    vIHealthController* character() const { return character_; }
    // Dead test for body parts: a character that is gone counts as dead.
    bool CharacterIsDead() const;

    bool ragdolled() const { return ragdolled_; }
    void EnableRagdoll() { ragdolled_ = true; }
    void ResetRagdoll();

    // A body part's unscaled hit: reaches the character only while ragdolled, once per kPassInterval.
    void TakeDamage(vDamage* damage);

private:
    vIHealthController* character_ = nullptr;
    engine::Weak<engine::Component> characterHandle_;
    bool ragdolled_ = false;
    double lastPassTime_ = -1e9;
};

ENGINE_REFLECT(vRagdoll, ENGINE_BASE(engine::Behaviour, engine::Component));
