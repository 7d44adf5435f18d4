// The physics world: life, shapes and placement, registration, sync and the step.
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"

namespace engine::detail {
namespace {

// Runs rigid body physics on two Bullet worlds: a dynamics world that moves bodies and makes
// contacts, and a query world that holds every placed collider. Registration gives each collider
// or body a proxy, watches its transform through a slot and places its shape. Setters queue dirty
// shapes, moved transforms queue themselves, and Sync applies both queues to the two worlds. Step
// syncs, applies requested moves, runs Bullet, writes poses back, syncs again, then detects
// contacts and delivers callbacks. Proxies own the Bullet objects and shapes while the worlds hold
// raw pointers, so an object must leave its world before it is freed.
constexpr int kColliderTag = 1;
// The tag in a Bullet object's user index tells which type its user pointer has: a ColliderProxy
// under kColliderTag, a BodyProxy under kBodyTag. Casting without checking the tag would read the
// wrong type.
constexpr int kBodyTag = 2;

// Exact comparison, so the slightest difference counts as a move. That is why stored poses are
// read back from the transform after a write: a rounding difference would otherwise look like a
// teleport. A NaN component never equals itself and so reads as moved on each check.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Compares components, not orientations: q and -q turn an object the same way but differ here,
// which costs one needless update and nothing else.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Layer matrix and the rule that two bodies which never move need no contacts.
struct LayerFilter : btOverlapFilterCallback {
    // Bullet asks this callback instead of doing its own group and mask test, so both halves of
    // that test are repeated here. The comparison is with zero, not "greater than zero", because
    // the bit of layer 31 is the sign bit of an int. Controllers are kinematic, so they pair with
    // dynamic bodies but not with static colliders or kinematic bodies.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

// The world of the runtime that asked last: queries come many to a frame, from one runtime.
struct LastWorld {
    Runtime* runtime = nullptr;
    PhysicsWorld* world = nullptr;
};
// Both fields are set together or cleared together, so a matching non-null runtime means that the
// world pointer is valid. The destructor of the world clears them.
LastWorld gLast;

}  // namespace

// Gives null for a body's object, since a body may stand for several colliders; ProxyOfPart
// resolves those.
ColliderProxy* ProxyOf(const btCollisionObject* o) {
    if (o == nullptr || o->getUserIndex() != kColliderTag) return nullptr;
    return static_cast<ColliderProxy*>(o->getUserPointer());
}

// The index is the one Bullet stores in a contact point: the child number for a compound shape. A
// body that uses its only collider's shape directly has no child number; Bullet then gives -1, or
// a triangle number for a mesh. With one child, index 5 is out of range and falls through to that
// child. With several children an index out of range gives null, and the contact is skipped.
ColliderProxy* ProxyOfPart(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size()))
        return b->children[static_cast<std::size_t>(index)];
    return b->children.size() == 1 ? b->children.front() : nullptr;
}

// ---- life ----

PhysicsWorld::PhysicsWorld() {
    // At the start each layer collides with all 32 layers, itself included. SetIgnore clears and
    // sets bits in pairs, so the matrix stays symmetric.
    for (auto& m : collide_) m = 0xFFFFFFFFu;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(btVector3(0, 0, 0));  // applied per body (useGravity)
    filter_ = std::make_unique<LayerFilter>();
    // Bullet keeps only the raw pointer, so filter_ has to own the callback for as long as the
    // pair cache may call it.
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());

    // The query world never computes pairs: it only answers queries.
    queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    queryPairs_ = std::make_unique<btNullPairCache>();
    queryBroadphase_ = std::make_unique<btDbvtBroadphase>(queryPairs_.get());
    // Pairs are looked for only when the broadphase collides its trees, which this world never asks for:
    // without this, every added or moved collider is tested against the whole tree for pairs that the null
    // cache then drops.
    queryBroadphase_->m_deferedcollide = true;
    // Room for what a crowd of controllers meets, so that their moves rarely have to grow the lists.
    probeFound_.reserve(64);
    probePushes_.reserve(64);
    queryWorld_ =
        std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());

    runtime_ = Runtime::Current();
    if (runtime_ != nullptr) {
        // Both callbacks capture this, so their tokens are kept for the destructor to unregister
        // them. Without a current runtime nothing is hooked up, and no frame phase drives Step.
        hookToken_ =
            runtime_->AddPhaseHook(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); });
        layerToken_ = runtime_->world().AddLayerListener([this](SceneObject& o) { OnLayerChanged(o); });
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Cleared first, so that Get and Find can't hand out this world while it is being torn down or
    // afterwards.
    if (gLast.world == this) gLast = {};
    if (Runtime* rt = Runtime::Current()) {
        rt->RemovePhaseHook(hookToken_);
        rt->world().RemoveLayerListener(layerToken_);
    }
    // Pairs are dropped without exit callbacks: the world ending is not reported as colliders
    // parting.
    for (auto* set : {&triggerContacts_, &collisionContacts_}) {
        set->pairs.clear();
        set->exiting.clear();
    }
    // Watched transforms may outlive the world, and each was given a reference to moved_. Free
    // slots have a null transform and are skipped.
    for (WatchSlot& s : slots_) {
        if (s.transform != nullptr) s.transform->Unwatch();
    }
    // Bullet's worlds hold raw pointers, so each object is taken out before its proxy is freed
    // below. Clearing the back pointers also makes a later RemoveBody or RemoveCollider on a
    // surviving component return at once.
    for (auto& b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        if (b->rb != nullptr) b->rb->proxy_ = nullptr;
    }
    for (auto& p : colliders_) {
        if (p->query) queryWorld_->removeCollisionObject(p->query.get());
        if (p->fixed) dynamics_->removeCollisionObject(p->fixed.get());
        if (p->collider != nullptr) p->collider->proxy_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
}

// Throws when no runtime is current, while Find returns null in that case. On a hit both answer
// from gLast without looking up the service.
PhysicsWorld& PhysicsWorld::Get() {
    Runtime* rt = Runtime::Current();
    if (rt != nullptr && rt == gLast.runtime) return *gLast.world;
    if (rt == nullptr) throw InvalidOperationError("Physics needs a running engine runtime");
    PhysicsWorld& w = rt->Service<PhysicsWorld>();
    gLast = {rt, &w};
    return w;
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::Current();
    if (rt != nullptr && rt == gLast.runtime) return gLast.world;
    PhysicsWorld* w = rt == nullptr ? nullptr : rt->FindService<PhysicsWorld>();
    // Only a world that was found is remembered. Caching null under this runtime would hide a
    // world made later and make Get dereference null.
    if (w != nullptr) gLast = {rt, w};
    return w;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o) {
    ColliderProxy* p = ProxyOf(o);
    return p == nullptr ? nullptr : p->collider;
}

// ---- watched transforms ----

PhysicsWorld::WatchSlot& PhysicsWorld::SlotFor(Transform& t) {
    // One slot serves a transform however many colliders share it with a body, so a single move
    // notice reaches all of them. The transform keeps the slot's index, and indices are reused
    // through freeSlots_.
    if (t.watchSlot() >= 0) return slots_[static_cast<std::size_t>(t.watchSlot())];
    int index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    WatchSlot& s = slots_[static_cast<std::size_t>(index)];
    s.transform = &t;
    t.Watch(moved_, index);
    return s;
}

void PhysicsWorld::ReleaseSlot(Transform& t) {
    const int index = t.watchSlot();
    if (index < 0) return;
    WatchSlot& s = slots_[static_cast<std::size_t>(index)];
    // The slot stays while the body or any collider still uses it. Removing one of two colliders
    // on an object must not stop the other from following the transform.
    if (s.body != nullptr || !s.colliders.empty()) return;
    s.transform = nullptr;
    t.Unwatch();
    freeSlots_.push_back(index);
}

void PhysicsWorld::Watch(ColliderProxy& p) {
    SlotFor(*p.collider->transform()).colliders.push_back(&p);
}

void PhysicsWorld::Unwatch(ColliderProxy& p) {
    Transform& t = *p.collider->transform();
    if (t.watchSlot() < 0) return;
    std::erase(slots_[static_cast<std::size_t>(t.watchSlot())].colliders, &p);
    ReleaseSlot(t);
}

void PhysicsWorld::Watch(BodyProxy& b) {
    SlotFor(*b.rb->transform()).body = &b;
}

void PhysicsWorld::Unwatch(BodyProxy& b) {
    Transform& t = *b.rb->transform();
    if (t.watchSlot() < 0) return;
    slots_[static_cast<std::size_t>(t.watchSlot())].body = nullptr;
    ReleaseSlot(t);
}

// ---- shapes and placement ----

void PhysicsWorld::BuildShape(ColliderProxy& p) {
    // The current shape must already be out of both worlds and out of its body's compound, since
    // it is replaced here; RebuildShape calls Unplace first for that reason. Scale is baked into
    // the new shape, so any change of scale needs a rebuild.
    const ColliderShape s = p.collider->Shape();
    const Vector3 sc{std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)};
    // The centre takes the signed scale, while the extents of boxes, spheres and capsules take its
    // magnitude. With scale -2 and centre 1 on x, the offset is -2, mirrored to the other side,
    // and a box of size 1 is still 2 wide.
    p.offset = Vector3::Scale(s.center, p.scale);
    p.meshArray.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = Vector3::Scale(s.size, sc) * 0.5f;
            // A flat box, say with size 0 on y, keeps a half extent of 0.0001 there instead of
            // having no thickness.
            half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
                    std::max(std::fabs(half.z), 1e-4f)};
            auto box = std::make_unique<btBoxShape>(Bt(half));
            // Keeps the margin well inside small boxes. A smallest half extent of 0.5 gives the
            // cap of 0.04, and one of 0.1 gives 0.02.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            p.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            const float r = std::max(std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-4f);
            p.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            const float a = d == 0 ? sc.x : d == 1 ? sc.y : sc.z;
            const float o1 = d == 0 ? sc.y : sc.x;
            const float o2 = d == 2 ? sc.y : sc.z;
            const float r = std::max(std::fabs(s.radius) * std::max(o1, o2), 1e-4f);
            // The collider's height includes the two round caps, while Bullet wants only the
            // straight part between them. Radius 0.5 and height 2 along y under scale (1, 2, 1)
            // give 2 * 2 - 2 * 0.5 = 3. A height shorter than the caps gives 0, which is a sphere.
            const float cyl = std::max(0.0f, std::fabs(s.height) * a - 2.0f * r);
            if (d == 0)
                p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (d == 2)
                p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                p.shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            p.meshVertices.clear();
            p.meshIndices.clear();
            const auto& vs = *s.vertices;
            const auto& ts = *s.triangles;
            // A triangle list whose length isn't a multiple of three loses its tail: 7 indices
            // make two triangles, and the last index is ignored with a warning.
            bool dropped = ts.size() % 3 != 0;
            for (const Vector3& v : vs) {
                const Vector3 w = Vector3::Scale(v, p.scale);
                // Every vertex is copied, even one that isn't finite, so that the triangle indices
                // still match. Only the triangles that use a bad vertex are left out.
                p.meshVertices.insert(p.meshVertices.end(), {w.x, w.y, w.z});
            }
            const int nv = static_cast<int>(vs.size());
            for (std::size_t i = 0; i + 2 < ts.size(); i += 3) {
                const int a = ts[i], b = ts[i + 1], c = ts[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv ||
                    !Finite(vs[static_cast<std::size_t>(a)]) || !Finite(vs[static_cast<std::size_t>(b)]) ||
                    !Finite(vs[static_cast<std::size_t>(c)])) {
                    dropped = true;
                    continue;
                }
                p.meshIndices.insert(p.meshIndices.end(), {a, b, c});
            }
            if (dropped) {
                Debug::LogWarning("MeshCollider on " + p.collider->gameObject()->name() +
                                  ": dropped triangles with bad indices or vertices");
            }
            if (p.meshIndices.empty()) {
                // An empty shape still gives Place something to attach, so a mesh without usable
                // triangles stays registered and simply touches nothing.
                p.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet reads the indices and vertices in place, without copying them. meshIndices,
            // meshVertices and meshArray must therefore stay unchanged in the proxy for as long as
            // the shape is in use.
            p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(),
                3 * static_cast<int>(sizeof(int)), nv, p.meshVertices.data(),
                3 * static_cast<int>(sizeof(float)));
            p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
            break;
        }
    }
}

btTransform PhysicsWorld::ShapeTransform(const ColliderProxy& p) const {
    // An upright collider ignores the object's rotation for its offset as well as for its axes:
    // tilting the object neither leans the shape nor swings its centre.
    if (p.collider->upright_) return btTransform(btQuaternion::getIdentity(), Bt(p.position + p.offset));
    const Vector3 origin = p.position + p.rotation * p.offset;
    return btTransform(Bt(p.rotation), Bt(origin));
}

// The walk starts at the collider's own object, so the nearest body wins. A Rigidbody that isn't
// registered, or is just being removed, is passed over and the search goes on to the parents.
BodyProxy* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            if (rb->proxy_ != nullptr && rb->proxy_->rb != nullptr) return rb->proxy_;
        }
    }
    return nullptr;
}

// Builds from the pose stored in the proxy, not from the transform, and expects the proxy to be
// unplaced. The collider gets a query object in every case, and then at most one role in the
// dynamics world: a child of its body's compound, or a fixed object of its own.
void PhysicsWorld::Place(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.body = p.isController ? nullptr : FindBodyFor(c);
    const btTransform world = ShapeTransform(p);
    p.query = std::make_unique<btCollisionObject>();
    p.query->setCollisionShape(p.shape.get());
    p.query->setUserPointer(&p);
    p.query->setUserIndex(kColliderTag);
    p.query->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    p.query->setWorldTransform(world);
    // Group 1 and mask -1 let everything in the query world match. Layers are not recorded here,
    // so a change of layer only has to touch the dynamics world.
    queryWorld_->addCollisionObject(p.query.get(), 1, -1);
    // A trigger exists only in the query world, so Bullet never produces contacts for it;
    // DetectTriggers probes for its overlaps. Its body is still recorded above, so that it ignores
    // colliders of that same body.
    if (c.isTrigger() && !p.isController) return;
    if (p.body != nullptr) {
        p.body->children.push_back(&p);
        RebuildCompound(*p.body);
        return;
    }
    p.fixed = std::make_unique<btCollisionObject>();
    p.fixed->setCollisionShape(p.shape.get());
    p.fixed->setUserPointer(&p);
    p.fixed->setUserIndex(kColliderTag);
    if (p.isController) {
        // Being kinematic lets a controller meet dynamic bodies without being pushed by them, and
        // keeping it from deactivating stops it from falling asleep.
        p.fixed->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        p.fixed->setActivationState(DISABLE_DEACTIVATION);
    } else {
        p.fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    p.fixed->setWorldTransform(world);
    const int layer = c.gameObject()->layer();
    dynamics_->addCollisionObject(p.fixed.get(), static_cast<int>(1u << layer),
                                  static_cast<int>(collide_[layer]));
}

// Undoes Place and copes with a proxy that is only partly placed. A trigger has a body but isn't
// among its children, so the search finds nothing and no rebuild follows.
void PhysicsWorld::Unplace(ColliderProxy& p) {
    if (p.query) {
        queryWorld_->removeCollisionObject(p.query.get());
        p.query.reset();
    }
    if (p.fixed) {
        dynamics_->removeCollisionObject(p.fixed.get());
        p.fixed.reset();
    }
    if (p.body != nullptr) {
        BodyProxy& b = *p.body;
        auto it = std::find(b.children.begin(), b.children.end(), &p);
        if (it != b.children.end()) {
            b.children.erase(it);
            // A body that is being removed has a null rb. It is already out of the world and about
            // to be freed, so its compound is left as it is.
            if (b.rb != nullptr) RebuildCompound(b);
        }
    }
    p.body = nullptr;
    // A child of -1 means the proxy is in no compound; SyncCollider uses this to skip the child
    // pose.
    p.child = -1;
}

void PhysicsWorld::Reattach(ColliderProxy& p) {
    Unplace(p);
    Place(p);
}

// The body leaves the world while its shape changes, so that no pair or contact made with the old
// shape remains. Children are renumbered from 0 each time, since ProxyOfPart uses that number to
// find the collider of a contact.
void PhysicsWorld::RebuildCompound(BodyProxy& b) {
    const bool wasIn = b.inWorld;
    if (wasIn) RemoveBodyFromWorld(b);
    auto compound = std::make_unique<btCompoundShape>();
    const btTransform bodyInv = btTransform(Bt(b.rotation), Bt(b.position)).inverse();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderProxy& c = *b.children[i];
        c.child = static_cast<int>(i);
        c.childLocal = bodyInv * ShapeTransform(c);
        compound->addChildShape(c.childLocal, c.shape.get());
        if (c.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && !b.rb->isKinematic()) {
            Debug::LogWarning(
                "MeshCollider on " + c.collider->gameObject()->name() +
                " moves with a non-kinematic rigid body; meshes collide reliably only as static or "
                "kinematic colliders");
        }
    }
    // A body of one collider on its own object, centred on it, collides with that collider's shape itself:
    // the same geometry, without the compound's bookkeeping per touching pair (which allocates as pairs come
    // and go). The compound still gives the body its inertia, as for any body.
    const ColliderProxy* only = b.children.size() == 1 ? b.children.front() : nullptr;
    const bool direct = only != nullptr && only->collider->transform() == b.rb->transform() &&
                        only->offset.x == 0 && only->offset.y == 0 && only->offset.z == 0;
    // The body is pointed at its new shape before the old compound is released on the next line.
    // Moving the unique_ptr doesn't change the address handed over here.
    b.body->setCollisionShape(direct ? only->shape.get() : compound.get());
    b.compound = std::move(compound);
    if (wasIn) AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
    const int layer = b.rb->gameObject()->layer();
    // Mass and the kinematic flag must be in place before the body is added, because Bullet sorts
    // static and moving bodies at that moment.
    ApplyBodySettings(b);
    dynamics_->addRigidBody(b.body.get(), static_cast<int>(1u << layer), static_cast<int>(collide_[layer]));
    b.inWorld = true;
    ApplyBodySettings(b);  // gravity and activation after the world has had its say
}

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Can be called again at any time, and has to be after any change of mass, drag, gravity,
// constraints, step length or compound, because each of these feeds a value that Bullet stores.
void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // Bullet takes mass 0 to mean a body that can't move, so a dynamic body keeps at least a
        // tiny mass.
        const float m = std::max(rb.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
        // A body that was kinematic is still in the state that never sleeps. Bullet's plain setter
        // refuses to leave that state, so the change is forced.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    const auto c = rb.constraints();
    body.setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Our drag takes drag * v per second off the velocity (v / (1 + drag * dt) per step); Bullet's damping d
    // scales by (1 - d)^dt.
    const float dt = lastDt_ > 0 ? lastDt_ : Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    auto toDamping = [dt](float drag) {
        if (drag <= 0) return 0.0f;
        // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, d = 1 -
        // 1.02^-50, about 0.628, and one step then scales the velocity by 1 / 1.02, about 0.98.
        // The result depends on dt, so Step applies the settings again when dt changes.
        const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
        return std::clamp(d, 0.0f, 1.0f);
    };
    body.setDamping(toDamping(rb.drag()), toDamping(rb.angularDrag()));
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? Bt(gravity_) : btVector3(0, 0, 0));
    // setMassProps changes the inertia in the body's own frame only; this turns it into the world
    // frame that the solver uses.
    body.updateInertiaTensor();
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
    // Does nothing for a collider already registered. Membership of triggers_ is decided once,
    // here, so a change of the trigger flag takes a full RebuildCollider and not just a new shape.
    if (c.proxy_ != nullptr) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.id = c.GetInstanceID();
    p.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
    const Transform* t = c.transform();
    p.position = t->position();
    p.rotation = t->rotation();
    p.scale = t->lossyScale();
    p.parent = t->parent();
    c.proxy_ = &p;
    colliders_.push_back(std::move(owned));
    if (c.isTrigger() && !p.isController) triggers_.push_back(&p);
    Watch(p);
    BuildShape(p);
    Place(p);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (p == nullptr) return;
    // Unwatch and Unplace come first, since both still need the proxy and its collider. The proxy
    // must also leave the dirty and trigger lists before it is freed, or the next Sync or step
    // would follow a dangling pointer.
    Unwatch(*p);
    Unplace(*p);
    if (p->shapeDirty) std::erase(dirtyShapes_, p);
    std::erase(triggers_, p);
    c.proxy_ = nullptr;
    std::erase_if(colliders_, [p](const auto& u) { return u.get() == p; });
    // Last, because exit callbacks run user code: by now the collider is fully out of both worlds
    // and its proxy is gone.
    EndPairsOf(c);
}

// Goes through RemoveCollider, so touching pairs end with an exit and can enter again at a later
// step. MarkShapeChanged keeps the proxy and its pairs instead.
void PhysicsWorld::RebuildCollider(Collider& c) {
    if (c.proxy_ == nullptr) return;
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsWorld::MarkShapeChanged(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (p == nullptr || p->shapeDirty) return;
    // The flag keeps the proxy in the list at most once, so ten setters in a row cost one rebuild
    // at the next Sync.
    p->shapeDirty = true;
    dirtyShapes_.push_back(p);
}

void PhysicsWorld::RebuildShape(ColliderProxy& p) {
    Unplace(p);
    BuildShape(p);
    Place(p);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.proxy_ != nullptr) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rb = &rb;
    b.id = rb.GetInstanceID();
    b.position = rb.transform()->position();
    b.rotation = rb.transform()->rotation();
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    b.body->setWorldTransform(btTransform(Bt(b.rotation), Bt(b.position)));
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // pose, so the two start equal.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    rb.proxy_ = &b;
    bodies_.push_back(std::move(owned));
    Watch(b);
    AddBodyToWorld(b);
    // Restores the velocities that were set or saved while the body was out of the world.
    b.body->setLinearVelocity(Bt(rb.velocity_));
    b.body->setAngularVelocity(Bt(rb.angularVelocity_));
    // Colliders below this body that have no nearer body now move with it.
    std::vector<ColliderProxy*> moved;
    for (auto& p : colliders_) {
        if (p->isController || !p->collider->transform()->IsChildOf(rb.transform())) continue;
        // A collider with a nearer body still finds that one and stays where it is. Triggers are
        // included, since their recorded body matters too.
        if (FindBodyFor(*p->collider) != p->body) moved.push_back(p.get());
    }
    for (ColliderProxy* p : moved) Reattach(*p);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (b == nullptr) return;
    // Saved before the body goes, so that disabling and enabling the component resumes the motion
    // it had.
    rb.velocity_ = Ev(b->body->getLinearVelocity());
    rb.angularVelocity_ = Ev(b->body->getAngularVelocity());
    RemoveBodyFromWorld(*b);
    Unwatch(*b);
    b->rb = nullptr;  // dying: no compound rebuilds, and no collider attaches to it
    rb.proxy_ = nullptr;
    std::vector<ColliderProxy*> moved;
    for (auto& p : colliders_)
        if (p->body == b) moved.push_back(p.get());
    // With rb.proxy_ already null, each collider finds the next body up the hierarchy or becomes a
    // fixed object. The proxy is erased only afterwards, because Unplace still looks into its
    // children.
    for (ColliderProxy* p : moved) Reattach(*p);
    std::erase_if(bodies_, [b](const auto& u) { return u.get() == b; });
}

void PhysicsWorld::RefreshFixedFilter(ColliderProxy& p) {
    if (!p.fixed) return;
    // Bullet takes the group and mask when an object is added, so a new layer or matrix means
    // taking it out and adding it again.
    dynamics_->removeCollisionObject(p.fixed.get());
    const int layer = p.collider->gameObject()->layer();
    dynamics_->addCollisionObject(p.fixed.get(), static_cast<int>(1u << layer),
                                  static_cast<int>(collide_[layer]));
}

void PhysicsWorld::RefreshBodyFilter(BodyProxy& b) {
    if (!b.inWorld) return;
    const btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
}

void PhysicsWorld::OnLayerChanged(SceneObject& obj) {
    // Only this object's own colliders and body carry its layer.
    const Transform* t = obj.transform();
    if (t == nullptr || t->watchSlot() < 0) return;
    WatchSlot& s = slots_[static_cast<std::size_t>(t->watchSlot())];
    for (ColliderProxy* p : s.colliders) RefreshFixedFilter(*p);
    if (s.body != nullptr) RefreshBodyFilter(*s.body);
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw ArgumentError("A layer is a number from 0 to 31");
    if (ignore) {
        // Both directions change together. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3
        // in row 5; with a equal to b the same bit is changed twice, harmlessly.
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    } else {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    }
    for (auto& p : colliders_) RefreshFixedFilter(*p);
    for (auto& body : bodies_) RefreshBodyFilter(*body);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    for (auto& b : bodies_) {
        ApplyBodySettings(*b);
        // A sleeping body isn't simulated, so without this it would hang where it rests until
        // something else woke it.
        if (b->inWorld) b->body->activate();
    }
}

// ---- sync ----

void PhysicsWorld::SyncBody(BodyProxy& b) {
    const Transform* t = b.rb->transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    // A transform reported as moved may hold the pose the body already has, as after WriteBack.
    // Returning here keeps the physics result from being treated as a teleport that wakes the
    // body.
    if (Same(pos, b.position) && Same(rot, b.rotation)) return;
    b.position = pos;
    b.rotation = rot;
    const btTransform w(Bt(rot), Bt(pos));
    b.body->setWorldTransform(w);
    // Moving the interpolation pose as well makes this a jump: a kinematic body gains no velocity
    // from it and doesn't sweep what lies between.
    b.body->setInterpolationWorldTransform(w);
    if (b.inWorld) {
        b.body->activate(true);
        dynamics_->updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
    const Transform* t = p.collider->transform();
    // A new parent can mean another nearest body even if the world pose is unchanged. If the body
    // stays the same, the ordinary scale and pose checks below still run.
    if (t->parent() != p.parent) {
        p.parent = t->parent();
        if (!p.isController && FindBodyFor(*p.collider) != p.body) {
            p.position = t->position();
            p.rotation = t->rotation();
            p.scale = t->lossyScale();
            RebuildShape(p);
            return;
        }
    }
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    const Vector3 scale = t->lossyScale();
    if (!Same(scale, p.scale)) {
        p.position = pos;
        p.rotation = rot;
        p.scale = scale;
        RebuildShape(p);
        return;
    }
    if (!Same(pos, p.position) || !Same(rot, p.rotation)) {
        p.position = pos;
        p.rotation = rot;
        const btTransform w = ShapeTransform(p);
        p.query->setWorldTransform(w);
        // Nothing steps the query world, so its bounds are refreshed by hand on each move;
        // otherwise queries would search at the old place.
        queryWorld_->updateSingleAabb(p.query.get());
        if (p.fixed) {
            p.fixed->setWorldTransform(w);
            dynamics_->updateSingleAabb(p.fixed.get());
        }
    }
    // A collider on the body's own object keeps the pose in the body's frame it was built with.
    if (p.body != nullptr && p.child >= 0 && p.body->compound && p.body->rb->transform() != t) {
        const btTransform local =
            btTransform(Bt(p.body->rotation), Bt(p.body->position)).inverse() * ShapeTransform(p);
        if (!SameTransform(local, p.childLocal)) {
            p.childLocal = local;
            // The last argument has the compound recompute its bounds, which the broadphase update
            // on the next line relies on.
            p.body->compound->updateChildTransform(p.child, local, true);
            if (p.body->inWorld) dynamics_->updateSingleAabb(p.body->body.get());
        }
    }
}

void PhysicsWorld::Sync() {
    // Shapes changed since the last sync are built once, whatever number of setters changed them.
    while (!dirtyShapes_.empty()) {
        ColliderProxy* p = dirtyShapes_.back();
        dirtyShapes_.pop_back();
        p->shapeDirty = false;
        const Transform* t = p->collider->transform();
        p->position = t->position();
        p->rotation = t->rotation();
        p->scale = t->lossyScale();
        p->parent = t->parent();
        RebuildShape(*p);
    }
    if (moved_.empty()) return;
    moved_.Drain(movedScratch_);
    // Bodies first: a child collider's pose in its body's frame needs the body's new pose.
    for (Transform* t : movedScratch_) {
        const WatchSlot& s = slots_[static_cast<std::size_t>(t->watchSlot())];
        if (s.body != nullptr) SyncBody(*s.body);
    }
    for (Transform* t : movedScratch_) {
        // A rebuild never moves a transform nor changes which colliders a slot holds.
        for (ColliderProxy* p : slots_[static_cast<std::size_t>(t->watchSlot())].colliders) SyncCollider(*p);
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        Transform* t = b->rb->transform();
        if (b->rb->isKinematic()) {
            // A kinematic body's transform is the master, so it is written only when MovePosition
            // or MoveRotation asked for a move in this step.
            if (!b->hasMovePosition && !b->hasMoveRotation) continue;
        } else if (!b->body->isActive()) {
            continue;
        }
        const btTransform& w = b->body->getWorldTransform();
        t->SetPositionAndRotation(Ev(w.getOrigin()), Eq(w.getRotation()));
        // Reads the pose back instead of keeping Bullet's values, because the trip through a
        // parent's transform can round them. The stored pose then equals what SyncBody will read,
        // and the body isn't teleported onto itself.
        b->position = t->position();
        b->rotation = t->rotation();
        b->hasMovePosition = b->hasMoveRotation = false;
    }
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) return;
    if (stepping_) {
        Debug::LogError("Physics step requested from inside a physics callback: ignored");
        return;
    }
    stepping_ = true;
    if (dt != lastDt_) {
        lastDt_ = dt;
        for (auto& b : bodies_) ApplyBodySettings(*b);
    }
    // Transforms set from code are applied before the requested moves, so a MovePosition in the
    // same step has the last word.
    Sync();
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        if (b->hasMovePosition || b->hasMoveRotation) {
            const btTransform cur = body.getWorldTransform();
            // The half that wasn't requested keeps the current value: MoveRotation alone turns the
            // body where it stands.
            const btTransform target(b->hasMoveRotation ? Bt(b->moveRotation) : cur.getRotation(),
                                     b->hasMovePosition ? Bt(b->movePosition) : cur.getOrigin());
            body.setWorldTransform(target);
            // A kinematic body keeps its previous pose as the interpolation pose, so the step derives the
            // velocity it moved at and pushes what it meets; a dynamic body is teleported.
            if (!b->rb->isKinematic()) {
                body.setInterpolationWorldTransform(target);
                b->hasMovePosition = b->hasMoveRotation = false;
                b->rb->transform()->SetPositionAndRotation(Ev(target.getOrigin()), Eq(target.getRotation()));
                b->position = b->rb->transform()->position();
                b->rotation = b->rb->transform()->rotation();
            }
            body.activate(true);
        }
        if (b->pendingAngularAcceleration.sqrMagnitude() > 0) {
            // Acceleration becomes velocity over one step: 10 rad/s^2 for 0.02 s adds 0.2 rad/s.
            // The factor multiplies per axis, so a frozen rotation axis gains nothing. The pending
            // value is then cleared, so it acts in one step only.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    Bt(b->pendingAngularAcceleration * dt) * body.getAngularFactor());
            b->pendingAngularAcceleration = Vector3::zero;
            body.activate(true);
        }
        // Taken before the solver changes it, because contact callbacks report the speed at which
        // the bodies met, not the one left after the bounce.
        b->preStepVelocity = Ev(body.getLinearVelocity());
    }
    // Zero substeps makes Bullet advance exactly once by dt, with no leftover time carried over
    // and no interpolated poses.
    dynamics_->stepSimulation(dt, 0, dt);
    WriteBack();
    // WriteBack has just moved transforms, and their colliders' query objects must follow before
    // DetectTriggers probes the query world. Otherwise triggers would be tested at the poses from
    // before the step.
    Sync();

    DetectTriggers();
    DetectCollisions();
    Diff(triggerContacts_, true);
    Diff(collisionContacts_, false);
    stepping_ = false;
}

}  // namespace engine::detail
