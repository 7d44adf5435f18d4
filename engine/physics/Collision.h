#pragma once
// What a collision callback receives: the other side of one touching collider pair, with the contact points
// of this step. Valid only during the callback.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider toward this one (the direction that separates this side).
    Vector3 normal;
    float separation = 0.0f;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // its attached rigid body, or null
    SceneObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;     // the other rigid body's transform, else the other collider's
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one, measured before the step that made the contact.
    Vector3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace engine
