#pragma once
// Cover for fighting characters. Cover points are scene markers (vAICoverPoint, facing the side they
// protect from) that list themselves while active. A character's cover component (added at run time when
// missing) picks the nearest free point within maxSearchDistance that faces its target (or any, without a
// target), runs there, and crouches once it arrives; Exit leaves the point and stands up.
#include <vector>

#include "bots/framework/vAIEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vControlAI;

class vAICoverPoint : public engine::Behaviour {
public:
    // Only one character at a time.
    engine::Weak<engine::Transform> occupant;
    bool isFree() const { return !occupant; }

    void OnEnable() override;
    void OnDisable() override;
    // The active cover points, in the order they were enabled.
    static const std::vector<vAICoverPoint*>& All();
};

class vAICover : public engine::Behaviour {
public:
    float maxSearchDistance = 15.0f;
    // A point counts as reached within this flat distance.
    float reachDistance = 0.5f;
    engine::Weak<vAICoverPoint> coverPoint;

    // One step: find a point when the character has none, go there, crouch on arrival.
    void UpdateCover(vControlAI& ai, vAIMovementSpeed speed);
    // Leaves the point (and stands up).
    void Exit(vControlAI& ai);
    bool inCover() const { return inCover_; }

    void OnDisable() override;

private:
    vAICoverPoint* FindPoint(const vControlAI& ai) const;
    bool inCover_ = false;
};

ENGINE_REFLECT(vAICoverPoint, ENGINE_BASE(engine::Behaviour, engine::Component));
ENGINE_REFLECT(vAICover, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(maxSearchDistance, reachDistance));
