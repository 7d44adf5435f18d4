#pragma once
// The two ways a hit reaches an object, and the hit angle of melee reactions.
#include <cstdint>

#include "battle/records/vDamage.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
struct Vector3;
}  // namespace engine

class vIMeeleFighter;

class vIMeeleFighterHelper {
public:
    // To the object's attack receiver (the first vIAttackReceiver component) with the attacker, else to
    // every damage receiver on it. A missing object or record delivers nothing.
    static void ApplyDamage(engine::SceneObject* receiver, vDamage* damage, vIMeeleFighter* attacker);
};

class vDamageHelper {
public:
    // TakeDamage on every vIDamageReceiver component of the object, in component order (those present when
    // the delivery starts; one destroyed by an earlier receiver is skipped).
    static void ApplyDamage(engine::SceneObject* receiver, vDamage* damage);

    // A blast's hit on one object: a body part takes it as a body hit (no head-shot bonus) for its
    // character, anything else as vIMeeleFighterHelper::ApplyDamage with no attacker.
    static void ApplyBlastDamage(engine::SceneObject* receiver, vDamage* damage);

    // The character a collider belongs to: the nearest object at or above it with a health controller,
    // else the collider's own object. Hits that must reach a character once, however many of its colliders
    // they touch, count characters by this.
    static engine::SceneObject* CharacterOf(engine::Collider* collider);

    // The angle in whole degrees (truncated) of `hitPoint` seen from `transform`: atan2 of its local x over
    // its local z, so 0 is straight ahead and 90 to the right. Normalised: -45..45 gives 0, 46..134 gives 90,
    // -134..-46 gives -90, anything else 180.
    static int32_t HitAngle(const engine::Transform& transform, const engine::Vector3& hitPoint,
                            bool normalized);
};
