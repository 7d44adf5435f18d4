#pragma once
// The physics world of one runtime (a runtime service), on Bullet.
//
// Two Bullet worlds: a dynamics world that simulates rigid bodies against static colliders and character
// controllers, and a query world holding one object per enabled collider (triggers and the colliders of rigid
// bodies included) at its current pose, which serves the queries, the trigger overlaps and the character
// controller's sweeps. A rigid body simulates a compound of its non-trigger colliders.
//
// Keeping Bullet in step with the scene: every transform that carries a collider or a rigid body is watched,
// so a sync visits only the transforms that moved since the last one (and the colliders whose shape changed:
// a shape is rebuilt once per set of changes, at the next sync). Queries and steps sync first.
//
// Contacts are kept per collider pair, in lists sorted by the pair's instance ids: each step computes the
// pairs that touch and raises enter for new pairs, stay for continuing ones and exit for ended ones. A
// collider that leaves the world ends its pairs at once. Callbacks reach only the behaviours whose types
// override them. In steady state a step allocates nothing: every list keeps its capacity.
//
// Files: PhysicsWorld.cpp (the world, shapes, registration, sync and the step), Contacts.cpp (contact
// tracking and delivery), Queries.cpp (casts, overlaps and the controller's sweeps).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Bullet.h"

namespace engine {
class Collider;
class Rigidbody;
class CharacterController;
class SceneObject;
class Runtime;
}  // namespace engine

namespace engine::detail {

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    std::int64_t id = 0;
    bool isController = false;
    bool shapeDirty = false;  // listed for a rebuild at the next sync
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

    // The current runtime's world (made on first use); Find does not make one. Both remember the last
    // answer, so the queries of a frame find their world without a service look-up.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // Trigger flag changed: leaves and re-enters at once.
    void RebuildCollider(Collider& c);
    // Size or centre changed: the same collider with a new shape, built at the next sync; its contacts go on.
    void MarkShapeChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ApplyBodySettings(BodyProxy& b);
    void OnLayerChanged(SceneObject& obj);

    // Pushes what moved since the last sync into Bullet; nothing to do costs next to nothing.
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
    // What a contact test reports to: the colliders it may consider, then each touching point, with the
    // direction that pushes the probe out of the collider and the signed distance (negative inside).
    struct ContactSink {
        virtual ~ContactSink() = default;
        virtual bool Accept(const ColliderProxy& other) = 0;
        virtual void Contact(ColliderProxy& other, const Vector3& pushOut, float distance) = 0;
    };
    bool Raycast(const Vector3& from, const Vector3& to, const Filter& f, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& from, const Vector3& to, const Filter& f);
    bool SphereCast(const Vector3& from, const Vector3& to, float radius, const Filter& f, RaycastHit& hit);
    // Appends to `out` (the caller clears it).
    void OverlapSphere(const Vector3& center, float radius, const Filter& f, std::vector<Collider*>& out);

    // Character controller support: sweeps an upright capsule (axis Y, centre positions) from `from` to `to`.
    struct SweepHit {
        float fraction = 1.0f;
        Vector3 normal;
        Vector3 point;
        Collider* collider = nullptr;
    };
    bool SweepCapsule(float radius, float height, const Vector3& from, const Vector3& to, const Filter& f,
                      SweepHit& hit);
    // Penetrations of an upright capsule at `center`: push-out normals (toward the capsule) and depths. The
    // list is the world's own, shared by every controller and good until the next call.
    const std::vector<std::pair<Vector3, float>>& CapsulePenetrations(float radius, float height,
                                                                      const Vector3& center, const Filter& f,
                                                                      float tolerance);

    static Collider* ColliderOf(const btCollisionObject* o);
    static void FillHit(RaycastHit& hit, Collider* c);
    bool Passes(const ColliderProxy& p, const Filter& f) const;

    btCollisionWorld& queryWorld() { return *queryWorld_; }
    btDiscreteDynamicsWorld& dynamicsWorld() { return *dynamics_; }

private:
    enum class Kind { Enter, Stay, Exit };
    // One touching collider pair; a is the collider with the lower instance id.
    struct Pair {
        std::int64_t idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool announced = false;  // enter delivered
        bool ended = false;      // ended by a collider leaving the world; dropped at the next step
        // Collisions: this step's points (seen from a) in the contact buffer, and b's velocity relative to
        // a's.
        std::uint32_t firstContact = 0, contactCount = 0;
        Vector3 relativeVelocity;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool SameKey(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    // A touching point found this step, before the points are grouped by pair.
    struct PointRecord {
        Pair pair;
        std::uint32_t order = 0;
        ContactPoint point;
    };
    // One kind of contact (triggers or collisions): the live pairs and this step's scratch lists.
    struct ContactSet {
        std::vector<Pair> pairs;    // sorted, live
        std::vector<Pair> found;    // this step's touching pairs
        std::vector<Pair> merged;   // becomes `pairs`
        std::vector<Pair> exiting;  // pairs that stopped touching this step
        std::vector<ContactPoint> contacts[2];
        int current = 0;  // the buffer this step's points go to; exits read the other one
    };
    // Watched transforms: what a moved transform means to the world.
    struct WatchSlot {
        Transform* transform = nullptr;
        BodyProxy* body = nullptr;
        std::vector<ColliderProxy*> colliders;
    };

    // PhysicsWorld.cpp
    void BuildShape(ColliderProxy& p);
    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void RebuildCompound(BodyProxy& b);
    void AddBodyToWorld(BodyProxy& b);
    void RemoveBodyFromWorld(BodyProxy& b);
    void RefreshFixedFilter(ColliderProxy& p);
    void RefreshBodyFilter(BodyProxy& b);
    BodyProxy* FindBodyFor(const Collider& c) const;
    void Reattach(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void SyncCollider(ColliderProxy& p);
    void WriteBack();
    void RebuildShape(ColliderProxy& p);
    btTransform ShapeTransform(const ColliderProxy& p) const;
    WatchSlot& SlotFor(Transform& t);
    void ReleaseSlot(Transform& t);
    void Watch(ColliderProxy& p);
    void Unwatch(ColliderProxy& p);
    void Watch(BodyProxy& b);
    void Unwatch(BodyProxy& b);

    // Contacts.cpp
    void DetectTriggers();
    void DetectCollisions();
    void Diff(ContactSet& set, bool trigger);
    void EndPairsOf(Collider& c);
    void DeliverPair(const Pair& p, const ContactSet& set, int buffer, bool trigger, Kind kind);
    // Calls `call` on each active listener of `self` whose type overrides the callback of `bit`.
    template <class Call>
    static void CallListeners(Collider& self, std::uint8_t bit, const char* hook, Call call);
    static void DeliverTrigger(Collider& self, Collider& other, Kind kind);
    void DeliverCollision(Collider& self, Collider& other, const ContactPoint* contacts, std::uint32_t count,
                          bool flip, const Vector3& relativeVelocity, Kind kind);

    // Queries.cpp
    // Every query-world collider touching `probe` (the probe itself aside), the points of one collider
    // together, without allocating.
    void ContactTest(const btCollisionObject& probe, ContactSink& sink);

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
    std::unique_ptr<btDbvtBroadphase> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> queryWorld_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<ColliderProxy*> triggers_;  // the trigger colliders, for overlap detection

    MovedTransforms moved_;
    std::vector<Transform*> movedScratch_;
    std::vector<WatchSlot> slots_;
    std::vector<int> freeSlots_;
    std::vector<ColliderProxy*> dirtyShapes_;

    ContactSet triggerContacts_;
    ContactSet collisionContacts_;
    std::vector<PointRecord> points_;
    // Query scratch, kept so that casts and sweeps allocate nothing once warm.
    btAlignedObjectArray<const btDbvtNode*> probeNodes_;
    std::vector<ColliderProxy*> probeFound_;
    std::vector<std::pair<Vector3, float>> probePushes_;
    // Collisions handed to callbacks, one per nesting level (a callback may end contacts, which delivers).
    std::vector<std::unique_ptr<Collision>> collisionScratch_;
    int deliveryDepth_ = 0;

    float lastDt_ = 0.0f;
    bool stepping_ = false;
    int hookToken_ = 0;
    int layerToken_ = 0;
    Runtime* runtime_ = nullptr;
};

}  // namespace engine::detail
