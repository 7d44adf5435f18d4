/*
 * Forwards body-part hits to the health component found on the same object. The raw interface
 * pointer is tested together with a weak handle to that component, since the pointer alone cannot
 * show that it is gone.
 */
#include "bots/framework/vRagdoll.h"

#include "bots/framework/vDamageHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void vRagdoll::Awake() {
    for (const auto& c : gameObject()->Components()) {
        if (auto* h = dynamic_cast<vIHealthController*>(c.get())) {
            character_ = h;
            characterHandle_ = c.get();
            break;
        }
    }
}

bool vRagdoll::CharacterIsDead() const {
    if (character_ == nullptr || !characterHandle_) return true;
    return character_->isDead();
}

void vRagdoll::ResetRagdoll() {
    ragdolled_ = false;
    // Far in the past, so the first hit after a reset passes.
    lastPassTime_ = -1e9;
}

void vRagdoll::TakeDamage(vDamage* damage) {
    if (damage == nullptr || !ragdolled_ || character_ == nullptr || !characterHandle_) return;
    const double now = engine::Time::timeAsDouble();
    // After a hit passed at 5.0, one at 5.1 is dropped without moving lastPassTime_, so steady
    // fire cannot keep the gate shut.
    if (now - lastPassTime_ < kPassInterval) return;
    lastPassTime_ = now;
    vDamageHelper::ApplyDamage(character_->gameObject(), damage);
}
