#pragma once
// The physics world of one runtime (a runtime service), on Bullet.
//
// Two Bullet worlds: a dynamics world that simulates rigid bodies against static colliders and character
// controllers, and a query world holding one object per enabled collider (triggers and the colliders of rigid
// bodies included) at its current pose, which serves the queries, the trigger overlaps and the character
// controller's sweeps. A rigid body simulates a compound of its non-trigger colliders.
//
// Contacts are kept per collider pair: each step computes the pairs that touch and raises enter for new
// pairs, stay for continuing ones and exit for ended ones. A collider that leaves the world ends its pairs at
// once.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Bullet.h"

namespace engine {
class Collider;
class Rigidbody;
class CharacterController;
class Transform;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct BodyProxy;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    std::int64_t id = 0;
    bool isController = false;
    std::unique_ptr<btCollisionShape> shape;
    // Mesh storage the Bullet mesh shape points into.
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> query;  // in the query world
    std::unique_ptr<btCollisionObject> fixed;  // in the dynamics world: static colliders and controllers
    BodyProxy* body = nullptr;                 // the attached rigid body (triggers too)
    int child = -1;                            // index in the body's compound
    // Last synced transform state.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    const Transform* parent = nullptr;
    bool synced = false;
    Vector3 offset;          // the shape's scaled centre in the object's frame
    btTransform childLocal;  // pose in the body's frame, for compound children
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    std::int64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;  // compound order
    Vector3 position;                      // last pose written to or read from the transform
    Quaternion rotation;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 pendingAngularAcceleration;
    Vector3 preStepVelocity;
    bool inWorld = false;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world (made on first use); Find does not make one.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // Shape or trigger flag changed: leaves and re-enters.
    void RebuildCollider(Collider& c);
    // Size or centre changed: the same collider with a new shape; its contacts go on.
    void RebuildShape(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ApplyBodySettings(BodyProxy& b);
    void OnLayerChanged(SceneObject& obj);

    void Sync();
    void Step(float dt);

    // Layer matrix and gravity.
    std::uint32_t collisionMask(int layer) const { return collide_[layer & 31]; }
    void SetIgnore(int a, int b, bool ignore);
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;

    // Queries (already synced by the caller through Physics).
    struct Filter {
        int layerMask = -1;
        bool hitTriggers = true;
        const Transform* ignoreUnder = nullptr;  // skip colliders of this object and its children
    };
    bool Raycast(const Vector3& from, const Vector3& to, const Filter& f, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& from, const Vector3& to, const Filter& f);
    bool SphereCast(const Vector3& from, const Vector3& to, float radius, const Filter& f, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const Filter& f);

    // Character controller support: sweeps an upright capsule (axis Y, centre positions) from `from` to `to`.
    struct SweepHit {
        float fraction = 1.0f;
        Vector3 normal;
        Vector3 point;
        Collider* collider = nullptr;
    };
    bool SweepCapsule(float radius, float height, const Vector3& from, const Vector3& to, const Filter& f,
                      SweepHit& hit);
    // Penetrations of an upright capsule at `center`: push-out normals (toward the capsule) and depths.
    std::vector<std::pair<Vector3, float>> CapsulePenetrations(float radius, float height,
                                                               const Vector3& center, const Filter& f,
                                                               float tolerance);

    static Collider* ColliderOf(const btCollisionObject* o);
    static void FillHit(RaycastHit& hit, Collider* c);
    bool Passes(const ColliderProxy& p, const Filter& f) const;

    btCollisionWorld& queryWorld() { return *queryWorld_; }
    btDiscreteDynamicsWorld& dynamicsWorld() { return *dynamics_; }

private:
    struct PairState {
        Collider* a = nullptr;  // the lower instance id
        Collider* b = nullptr;
        bool announced = false;              // enter delivered
        std::vector<ContactPoint> contacts;  // collisions: this step's points, seen from a
        Vector3 relativeVelocity;            // collisions: b's velocity relative to a's
    };
    using PairKey = std::pair<std::int64_t, std::int64_t>;

    void BuildShape(ColliderProxy& p);
    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void RebuildCompound(BodyProxy& b);
    void AddBodyToWorld(BodyProxy& b);
    void RemoveBodyFromWorld(BodyProxy& b);
    void RefreshFixedFilter(ColliderProxy& p);
    BodyProxy* FindBodyFor(const Collider& c) const;
    void Reattach(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void SyncCollider(ColliderProxy& p);
    void WriteBack();
    void RebuildShape(ColliderProxy& p);
    void DetectTriggers(std::map<PairKey, PairState>& current);
    void DetectCollisions(std::map<PairKey, PairState>& current);
    void EndPairsOf(Collider& c);
    enum class Kind { Enter, Stay, Exit };
    static void DeliverTrigger(Collider& self, Collider& other, Kind kind);
    static void DeliverCollision(Collider& self, const Collision& c, Kind kind);
    static void DeliverPair(const PairState& st, bool trigger, Kind kind);
    void Diff(std::map<PairKey, PairState>& pairs, std::map<PairKey, PairState>& current, bool trigger);
    btTransform ShapeTransform(const ColliderProxy& p) const;

    std::uint32_t collide_[32];
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
    std::unique_ptr<btNullPairCache> queryPairs_;
    std::unique_ptr<btBroadphaseInterface> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> queryWorld_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::map<PairKey, PairState> triggerPairs_;
    std::map<PairKey, PairState> collisionPairs_;
    float lastDt_ = 0.0f;
    int hookToken_ = 0;
    int layerToken_ = 0;
};

}  // namespace engine::detail
