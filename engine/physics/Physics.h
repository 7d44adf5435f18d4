#pragma once
// Queries against the colliders of the current runtime, the layer collision matrix and gravity.
//
// Every query takes a layer mask (bit k for layer k) and a trigger interaction. By default (UseGlobal, with
// queriesHitTriggers left on) trigger colliders are hit like any other; Ignore skips them. Transforms moved
// by code are synced before each query. A cast never reports a collider that contains its start point (a ray
// starting inside a box passes out of it unseen), and rays hit the front side of mesh triangles only.
// Disabled, inactive and destroyed colliders are never reported.
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;     // the collider's attached body, or null
    Transform* transform = nullptr;     // the body's transform, else the collider's
    SceneObject* gameObject = nullptr;  // the collider's object
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    // What UseGlobal means: true (triggers are hit) unless changed.
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool on);

    // Layers 0-31. Ignored pairs never collide nor raise trigger callbacks; changes take effect at once.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The mask of layers that layer `layer` collides with.
    static int GetLayerCollisionMask(int layer);

    // Closest hit along the ray within maxDistance. The direction need not be unit length.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray hits (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The first hit on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray. Colliders the sphere already touches at its start are not reported.
    // `distance` is how far the centre travelled; `point` lies on the hit surface.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere (each once, in no particular order).
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The same into `results`, which is cleared first and keeps its capacity: a list reused every frame
    // stops allocating once it has held the most colliders. Returns how many it holds.
    static int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Pushes transforms moved by code into the physics world (queries and steps do it themselves).
    static void SyncTransforms();
    // Runs one physics step of `dt` now, with its callbacks (the runtime does it after each FixedUpdate).
    static void Simulate(float dt);
};

}  // namespace engine
