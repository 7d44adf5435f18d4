#pragma once
// Keeps a character near a companion (the player, for bots of the player's side): it runs to the companion
// when farther than maxDistance, stops within minDistance, and in between keeps going only when
// forceFollow is on (else it stands where it is). Added at run time by the bots that need it.
#include "bots/framework/vAIEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vControlAI;

class vAICompanion : public engine::Behaviour {
public:
    float minDistance = 1.5f;
    float maxDistance = 4.0f;
    bool forceFollow = false;
    engine::Weak<engine::Transform> followTarget;

    // One follow step for `ai` at `speed`.
    void Follow(vControlAI& ai, vAIMovementSpeed speed);
    bool isFollowing() const { return following_; }

private:
    bool following_ = false;
};

ENGINE_REFLECT(vAICompanion, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(minDistance, maxDistance, forceFollow, followTarget));
