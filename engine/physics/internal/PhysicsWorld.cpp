#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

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

namespace engine::detail {
namespace {

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// Manifold points further apart than this are not touching (Bullet keeps points a little beyond contact).
constexpr float kTouchDistance = 0.01f;

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 Ev(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion Eq(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Layer matrix and the rule that two bodies which never move need no contacts.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

ColliderProxy* ProxyOf(const btCollisionObject* o) {
    if (o == nullptr || o->getUserIndex() != kColliderTag) return nullptr;
    return static_cast<ColliderProxy*>(o->getUserPointer());
}

}  // namespace

// ---- life ----

PhysicsWorld::PhysicsWorld() {
    for (auto& m : collide_) m = 0xFFFFFFFFu;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(btVector3(0, 0, 0));  // applied per body (useGravity)
    filter_ = std::make_unique<LayerFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());

    // The query world never computes pairs: it only answers queries.
    queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    queryPairs_ = std::make_unique<btNullPairCache>();
    queryBroadphase_ = std::make_unique<btDbvtBroadphase>(queryPairs_.get());
    queryWorld_ =
        std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());

    if (Runtime* rt = Runtime::Current()) {
        hookToken_ = rt->AddPhaseHook(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); });
        layerToken_ = rt->world().AddLayerListener([this](SceneObject& o) { OnLayerChanged(o); });
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* rt = Runtime::Current()) {
        rt->RemovePhaseHook(hookToken_);
        rt->world().RemoveLayerListener(layerToken_);
    }
    triggerPairs_.clear();
    collisionPairs_.clear();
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

PhysicsWorld& PhysicsWorld::Get() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) throw InvalidOperationError("Physics needs a running engine runtime");
    return rt->Service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? nullptr : rt->FindService<PhysicsWorld>();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o) {
    ColliderProxy* p = ProxyOf(o);
    return p == nullptr ? nullptr : p->collider;
}

// ---- shapes and placement ----

void PhysicsWorld::BuildShape(ColliderProxy& p) {
    const ColliderShape s = p.collider->Shape();
    const Vector3 sc{std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)};
    p.offset = Vector3::Scale(s.center, p.scale);
    p.meshArray.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = Vector3::Scale(s.size, sc) * 0.5f;
            half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
                    std::max(std::fabs(half.z), 1e-4f)};
            auto box = std::make_unique<btBoxShape>(Bt(half));
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            p.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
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
            bool dropped = ts.size() % 3 != 0;
            for (const Vector3& v : vs) {
                const Vector3 w = Vector3::Scale(v, p.scale);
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
                p.shape = std::make_unique<btEmptyShape>();
                break;
            }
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
    if (p.collider->upright_) return btTransform(btQuaternion::getIdentity(), Bt(p.position + p.offset));
    const Vector3 origin = p.position + p.rotation * p.offset;
    return btTransform(Bt(p.rotation), Bt(origin));
}

BodyProxy* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            if (rb->proxy_ != nullptr && rb->proxy_->rb != nullptr) return rb->proxy_;
        }
    }
    return nullptr;
}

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
    queryWorld_->addCollisionObject(p.query.get(), 1, -1);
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
            if (b.rb != nullptr) RebuildCompound(b);
        }
    }
    p.body = nullptr;
    p.child = -1;
}

void PhysicsWorld::Reattach(ColliderProxy& p) {
    Unplace(p);
    Place(p);
}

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
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    if (wasIn) AddBodyToWorld(b);
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
    const int layer = b.rb->gameObject()->layer();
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
        const float m = std::max(rb.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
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
        const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
        return std::clamp(d, 0.0f, 1.0f);
    };
    body.setDamping(toDamping(rb.drag()), toDamping(rb.angularDrag()));
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? Bt(gravity_) : btVector3(0, 0, 0));
    body.updateInertiaTensor();
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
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
    p.synced = true;
    c.proxy_ = &p;
    colliders_.push_back(std::move(owned));
    BuildShape(p);
    Place(p);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (p == nullptr) return;
    Unplace(*p);
    c.proxy_ = nullptr;
    std::erase_if(colliders_, [p](const auto& u) { return u.get() == p; });
    EndPairsOf(c);
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    if (c.proxy_ == nullptr) return;
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsWorld::RebuildShape(Collider& c) {
    if (c.proxy_ != nullptr) RebuildShape(*c.proxy_);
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
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    rb.proxy_ = &b;
    bodies_.push_back(std::move(owned));
    AddBodyToWorld(b);
    b.body->setLinearVelocity(Bt(rb.velocity_));
    b.body->setAngularVelocity(Bt(rb.angularVelocity_));
    // Colliders below this body that have no nearer body now move with it.
    std::vector<ColliderProxy*> moved;
    for (auto& p : colliders_) {
        if (p->isController || !p->collider->transform()->IsChildOf(rb.transform())) continue;
        if (FindBodyFor(*p->collider) != p->body) moved.push_back(p.get());
    }
    for (ColliderProxy* p : moved) Reattach(*p);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (b == nullptr) return;
    rb.velocity_ = Ev(b->body->getLinearVelocity());
    rb.angularVelocity_ = Ev(b->body->getAngularVelocity());
    RemoveBodyFromWorld(*b);
    b->rb = nullptr;  // dying: no compound rebuilds, and no collider attaches to it
    rb.proxy_ = nullptr;
    std::vector<ColliderProxy*> moved;
    for (auto& p : colliders_)
        if (p->body == b) moved.push_back(p.get());
    for (ColliderProxy* p : moved) Reattach(*p);
    std::erase_if(bodies_, [b](const auto& u) { return u.get() == b; });
}

void PhysicsWorld::RefreshFixedFilter(ColliderProxy& p) {
    if (!p.fixed) return;
    dynamics_->removeCollisionObject(p.fixed.get());
    const int layer = p.collider->gameObject()->layer();
    dynamics_->addCollisionObject(p.fixed.get(), static_cast<int>(1u << layer),
                                  static_cast<int>(collide_[layer]));
}

void PhysicsWorld::OnLayerChanged(SceneObject& obj) {
    for (auto& p : colliders_)
        if (p->collider->gameObject() == &obj) RefreshFixedFilter(*p);
    for (auto& b : bodies_) {
        if (b->rb->gameObject() != &obj || !b->inWorld) continue;
        const btVector3 v = b->body->getLinearVelocity(), w = b->body->getAngularVelocity();
        RemoveBodyFromWorld(*b);
        AddBodyToWorld(*b);
        b->body->setLinearVelocity(v);
        b->body->setAngularVelocity(w);
    }
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw ArgumentError("A layer is a number from 0 to 31");
    if (ignore) {
        collide_[a] &= ~(1u << b);
        collide_[b] &= ~(1u << a);
    } else {
        collide_[a] |= 1u << b;
        collide_[b] |= 1u << a;
    }
    for (auto& p : colliders_) RefreshFixedFilter(*p);
    for (auto& body : bodies_) {
        if (!body->inWorld) continue;
        const btVector3 v = body->body->getLinearVelocity(), w = body->body->getAngularVelocity();
        RemoveBodyFromWorld(*body);
        AddBodyToWorld(*body);
        body->body->setLinearVelocity(v);
        body->body->setAngularVelocity(w);
    }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    for (auto& b : bodies_) {
        ApplyBodySettings(*b);
        if (b->inWorld) b->body->activate();
    }
}

// ---- sync ----

void PhysicsWorld::SyncBody(BodyProxy& b) {
    const Transform* t = b.rb->transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    if (Same(pos, b.position) && Same(rot, b.rotation)) return;
    b.position = pos;
    b.rotation = rot;
    const btTransform w(Bt(rot), Bt(pos));
    b.body->setWorldTransform(w);
    b.body->setInterpolationWorldTransform(w);
    if (b.inWorld) {
        b.body->activate(true);
        dynamics_->updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
    const Transform* t = p.collider->transform();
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
            p.body->compound->updateChildTransform(p.child, local, true);
            if (p.body->inWorld) dynamics_->updateSingleAabb(p.body->body.get());
        }
    }
}

void PhysicsWorld::Sync() {
    for (auto& b : bodies_) SyncBody(*b);
    // Rebuilds may reorder nothing here: proxies stay where they are in the vector.
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

void PhysicsWorld::WriteBack() {
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        Transform* t = b->rb->transform();
        if (b->rb->isKinematic()) {
            if (!b->hasMovePosition && !b->hasMoveRotation) continue;
        } else if (!b->body->isActive()) {
            continue;
        }
        const btTransform& w = b->body->getWorldTransform();
        t->SetPositionAndRotation(Ev(w.getOrigin()), Eq(w.getRotation()));
        b->position = t->position();
        b->rotation = t->rotation();
        b->hasMovePosition = b->hasMoveRotation = false;
    }
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    if (dt != lastDt_) {
        lastDt_ = dt;
        for (auto& b : bodies_) ApplyBodySettings(*b);
    }
    Sync();
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        if (b->hasMovePosition || b->hasMoveRotation) {
            const btTransform cur = body.getWorldTransform();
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
            body.setAngularVelocity(body.getAngularVelocity() +
                                    Bt(b->pendingAngularAcceleration * dt) * body.getAngularFactor());
            b->pendingAngularAcceleration = Vector3::zero;
            body.activate(true);
        }
        b->preStepVelocity = Ev(body.getLinearVelocity());
    }
    dynamics_->stepSimulation(dt, 0, dt);
    WriteBack();
    Sync();

    std::map<PairKey, PairState> triggers;
    DetectTriggers(triggers);
    std::map<PairKey, PairState> collisions;
    DetectCollisions(collisions);
    Diff(triggerPairs_, triggers, true);
    Diff(collisionPairs_, collisions, false);
}

void PhysicsWorld::Diff(std::map<PairKey, PairState>& pairs, std::map<PairKey, PairState>& current,
                        bool trigger) {
    struct Event {
        PairKey key;
        Kind kind;
    };
    std::vector<Event> events;
    for (auto& [key, st] : pairs)
        if (!current.contains(key)) events.push_back({key, Kind::Exit});
    for (auto& [key, st] : current) {
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            pairs.emplace(key, std::move(st));
            events.push_back({key, Kind::Enter});
        } else {
            it->second.contacts = std::move(st.contacts);
            it->second.relativeVelocity = st.relativeVelocity;
            events.push_back({key, Kind::Stay});
        }
    }
    // Callbacks may add or remove colliders; a pair that ended meanwhile is skipped (its exit went out when
    // it ended).
    for (const Event& e : events) {
        auto it = pairs.find(e.key);
        if (it == pairs.end()) continue;
        PairState st = it->second;
        if (e.kind == Kind::Exit) {
            pairs.erase(it);
            if (!st.announced) continue;
        } else {
            it->second.announced = true;
        }
        DeliverPair(st, trigger, e.kind);
    }
}

void PhysicsWorld::DetectTriggers(std::map<PairKey, PairState>& current) {
    struct CB : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        ColliderProxy* self;
        std::unordered_set<ColliderProxy*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (o == nullptr || o == self || o->collider->IsDestroyed()) return false;
            const SceneObject* a = self->collider->gameObject();
            const SceneObject* b = o->collider->gameObject();
            if (a == b) return false;
            if (self->body != nullptr && self->body == o->body) return false;
            return (world->collisionMask(a->layer()) & (1u << b->layer())) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            const btCollisionObject* other = w0->getCollisionObject() == self->query.get()
                                                 ? w1->getCollisionObject()
                                                 : w0->getCollisionObject();
            if (ColliderProxy* o = ProxyOf(other)) found.insert(o);
            return 0;
        }
    };
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (!p.collider->isTrigger() || p.isController || !p.query) continue;
        CB cb;
        cb.world = this;
        cb.self = &p;
        queryWorld_->contactTest(p.query.get(), cb);
        for (ColliderProxy* o : cb.found) {
            const bool selfFirst = p.id < o->id;
            const PairKey key = selfFirst ? PairKey{p.id, o->id} : PairKey{o->id, p.id};
            if (current.contains(key)) continue;
            PairState st;
            st.a = selfFirst ? p.collider : o->collider;
            st.b = selfFirst ? o->collider : p.collider;
            current.emplace(key, std::move(st));
        }
    }
}

void PhysicsWorld::DetectCollisions(std::map<PairKey, PairState>& current) {
    auto resolve = [](const btCollisionObject* o, int index) -> ColliderProxy* {
        if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
        if (o->getUserIndex() != kBodyTag) return nullptr;
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (index >= 0 && index < static_cast<int>(b->children.size()))
            return b->children[static_cast<std::size_t>(index)];
        return b->children.size() == 1 ? b->children.front() : nullptr;
    };
    auto velocityOf = [](const ColliderProxy* p) {
        return p->body != nullptr ? p->body->preStepVelocity : Vector3::zero;
    };
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderProxy* p0 = resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* p1 = resolve(m->getBody1(), pt.m_index1);
            if (p0 == nullptr || p1 == nullptr || p0 == p1) continue;
            const bool firstIs0 = p0->id < p1->id;
            const PairKey key = firstIs0 ? PairKey{p0->id, p1->id} : PairKey{p1->id, p0->id};
            auto it = current.find(key);
            if (it == current.end()) {
                PairState st;
                st.a = firstIs0 ? p0->collider : p1->collider;
                st.b = firstIs0 ? p1->collider : p0->collider;
                st.relativeVelocity =
                    firstIs0 ? velocityOf(p1) - velocityOf(p0) : velocityOf(p0) - velocityOf(p1);
                it = current.emplace(key, std::move(st)).first;
            }
            ContactPoint cp;
            cp.point = (Ev(pt.getPositionWorldOnA()) + Ev(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            const Vector3 n0 = Ev(pt.m_normalWorldOnB);
            cp.normal = firstIs0 ? n0 : -n0;
            cp.separation = pt.getDistance();
            cp.thisCollider = it->second.a;
            cp.otherCollider = it->second.b;
            it->second.contacts.push_back(cp);
        }
    }
}

// ---- delivery ----

void PhysicsWorld::EndPairsOf(Collider& c) {
    std::vector<std::pair<PairState, bool>> ended;
    for (auto* pairs : {&triggerPairs_, &collisionPairs_}) {
        const bool trigger = pairs == &triggerPairs_;
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->second.a == &c || it->second.b == &c) {
                if (it->second.announced) ended.emplace_back(std::move(it->second), trigger);
                it = pairs->erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& [st, trigger] : ended) {
        st.contacts.clear();
        st.relativeVelocity = Vector3::zero;
        DeliverPair(st, trigger, Kind::Exit);
    }
}

namespace {
std::vector<Weak<Behaviour>> ReceiversOf(Collider& c) {
    std::vector<Weak<Behaviour>> out;
    SceneObject* own = c.gameObject();
    for (Behaviour* b : own->GetComponents<Behaviour>()) out.emplace_back(b);
    if (Rigidbody* rb = c.attachedRigidbody(); rb != nullptr && rb->gameObject() != own) {
        for (Behaviour* b : rb->gameObject()->GetComponents<Behaviour>()) out.emplace_back(b);
    }
    return out;
}
}  // namespace

void PhysicsWorld::DeliverTrigger(Collider& self, Collider& other, Kind kind) {
    static const char* const kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    for (const Weak<Behaviour>& w : ReceiversOf(self)) {
        Behaviour* b = w.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        World::Guarded(*b, kNames[static_cast<int>(kind)], [&] {
            if (kind == Kind::Enter)
                b->OnTriggerEnter(other);
            else if (kind == Kind::Stay)
                b->OnTriggerStay(other);
            else
                b->OnTriggerExit(other);
        });
    }
}

void PhysicsWorld::DeliverCollision(Collider& self, const Collision& c, Kind kind) {
    static const char* const kNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    for (const Weak<Behaviour>& w : ReceiversOf(self)) {
        Behaviour* b = w.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        World::Guarded(*b, kNames[static_cast<int>(kind)], [&] {
            if (kind == Kind::Enter)
                b->OnCollisionEnter(c);
            else if (kind == Kind::Stay)
                b->OnCollisionStay(c);
            else
                b->OnCollisionExit(c);
        });
    }
}

namespace {
Collision MakeCollision(Collider& other, const std::vector<ContactPoint>& contacts, bool flip,
                        const Vector3& relVel) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = other.gameObject();
    c.transform = c.rigidbody != nullptr ? c.rigidbody->transform() : other.transform();
    c.contacts = contacts;
    if (flip) {
        for (auto& cp : c.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    }
    c.relativeVelocity = flip ? -relVel : relVel;
    return c;
}
}  // namespace

void PhysicsWorld::DeliverPair(const PairState& st, bool trigger, Kind kind) {
    Collider& a = *st.a;
    Collider& b = *st.b;
    // A callback may destroy the other side (even free it, by a scene change): check before the second half.
    const auto tokenB = b.LifeToken();
    const bool bWasAlive = tokenB->alive;
    if (trigger)
        DeliverTrigger(a, b, kind);
    else
        DeliverCollision(a, MakeCollision(b, st.contacts, false, st.relativeVelocity), kind);
    if (bWasAlive && !tokenB->alive) return;
    if (trigger)
        DeliverTrigger(b, a, kind);
    else
        DeliverCollision(b, MakeCollision(a, st.contacts, true, st.relativeVelocity), kind);
}

// ---- queries ----

bool PhysicsWorld::Passes(const ColliderProxy& p, const Filter& f) const {
    const Collider& c = *p.collider;
    if (c.IsDestroyed()) return false;
    if ((static_cast<std::uint32_t>(f.layerMask) & (1u << c.gameObject()->layer())) == 0) return false;
    if (c.isTrigger() && !p.isController && !f.hitTriggers) return false;
    if (f.ignoreUnder != nullptr && c.transform()->IsChildOf(f.ignoreUnder)) return false;
    return true;
}

void PhysicsWorld::FillHit(RaycastHit& hit, Collider* c) {
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->transform() : c->transform();
    hit.gameObject = c->gameObject();
}

namespace {
struct RayCB : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world = nullptr;
    PhysicsWorld::Filter filter;
    Vector3 origin;
    bool all = false;
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        Vector3 normal;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p != nullptr && world->Passes(*p, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = ProxyOf(r.m_collisionObject);
        if (p == nullptr || p->collider->ContainsPoint(origin)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Hit h{p, r.m_hitFraction, Ev(n).normalized()};
        if (all) {
            auto it = std::find_if(hits.begin(), hits.end(), [p](const Hit& e) { return e.proxy == p; });
            if (it == hits.end())
                hits.push_back(h);
            else if (h.fraction < it->fraction)
                *it = h;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (hits.empty())
            hits.push_back(h);
        else
            hits.front() = h;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

RaycastHit ToHit(const RayCB::Hit& h, const Vector3& from, const Vector3& to) {
    RaycastHit hit;
    hit.point = Vector3::LerpUnclamped(from, to, h.fraction);
    hit.normal = h.normal;
    hit.distance = (to - from).magnitude() * h.fraction;
    PhysicsWorld::FillHit(hit, h.proxy->collider);
    return hit;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vector3& from, const Vector3& to, const Filter& f, RaycastHit& hit) {
    RayCB cb;
    cb.world = this;
    cb.filter = f;
    cb.origin = from;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    queryWorld_->rayTest(Bt(from), Bt(to), cb);
    if (cb.hits.empty()) return false;
    hit = ToHit(cb.hits.front(), from, to);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& from, const Vector3& to, const Filter& f) {
    RayCB cb;
    cb.world = this;
    cb.filter = f;
    cb.origin = from;
    cb.all = true;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    queryWorld_->rayTest(Bt(from), Bt(to), cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayCB::Hit& a, const RayCB::Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(cb.hits.size());
    for (const auto& h : cb.hits) out.push_back(ToHit(h, from, to));
    return out;
}

namespace {
struct OverlapCB : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    PhysicsWorld::Filter filter;
    const btCollisionObject* self = nullptr;
    float tolerance = 0.0f;
    std::vector<ColliderProxy*> found;
    std::vector<std::pair<Vector3, float>> pushes;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p != nullptr && world->Passes(*p, filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > -tolerance) return 0;
        const bool selfIs0 = w0->getCollisionObject() == self;
        ColliderProxy* p = ProxyOf(selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject());
        if (p == nullptr) return 0;
        if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
        const Vector3 n = Ev(cp.m_normalWorldOnB);
        pushes.emplace_back(selfIs0 ? n : -n, -cp.getDistance());
        return 0;
    }
};

struct SweepCB : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world = nullptr;
    PhysicsWorld::Filter filter;
    Vector3 motion;
    const std::vector<ColliderProxy*>* exclude = nullptr;
    bool rejectAlongMotion = false;
    ColliderProxy* best = nullptr;
    Vector3 normal;
    Vector3 point;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (p == nullptr || !world->Passes(*p, filter)) return false;
        return exclude == nullptr || std::find(exclude->begin(), exclude->end(), p) == exclude->end();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = ProxyOf(r.m_hitCollisionObject);
        if (p == nullptr) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Vector3 en = Ev(n).normalized();
        // A surface the motion leaves cannot stop it.
        if (rejectAlongMotion && Vector3::Dot(en, motion) >= 0) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = p;
        normal = en;
        point = Ev(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
};
}  // namespace

bool PhysicsWorld::SphereCast(const Vector3& from, const Vector3& to, float radius, const Filter& f,
                              RaycastHit& hit) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Colliders the sphere already touches at its start are not reported.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(from)));
    OverlapCB start;
    start.world = this;
    start.filter = f;
    start.self = &probe;
    queryWorld_->contactTest(&probe, start);

    SweepCB cb;
    cb.world = this;
    cb.filter = f;
    cb.motion = to - from;
    cb.exclude = &start.found;
    const btTransform a(btQuaternion::getIdentity(), Bt(from)), b(btQuaternion::getIdentity(), Bt(to));
    queryWorld_->convexSweepTest(&sphere, a, b, cb);
    if (cb.best == nullptr || cb.best->collider->ContainsPoint(from)) return false;
    const float len = (to - from).magnitude();
    hit = RaycastHit{};
    hit.distance = len * cb.m_closestHitFraction;
    hit.normal = cb.normal;
    const Vector3 centre = Vector3::LerpUnclamped(from, to, cb.m_closestHitFraction);
    hit.point = centre - cb.normal * radius;
    FillHit(hit, cb.best->collider);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const Filter& f) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCB cb;
    cb.world = this;
    cb.filter = f;
    cb.self = &probe;
    queryWorld_->contactTest(&probe, cb);
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
}

bool PhysicsWorld::SweepCapsule(float radius, float height, const Vector3& from, const Vector3& to,
                                const Filter& f, SweepHit& hit) {
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    SweepCB cb;
    cb.world = this;
    cb.filter = f;
    cb.motion = to - from;
    cb.rejectAlongMotion = true;
    const btTransform a(btQuaternion::getIdentity(), Bt(from)), b(btQuaternion::getIdentity(), Bt(to));
    queryWorld_->convexSweepTest(&capsule, a, b, cb);
    if (cb.best == nullptr) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = cb.normal;
    hit.point = cb.point;
    hit.collider = cb.best->collider;
    return true;
}

std::vector<std::pair<Vector3, float>> PhysicsWorld::CapsulePenetrations(float radius, float height,
                                                                         const Vector3& center,
                                                                         const Filter& f, float tolerance) {
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCB cb;
    cb.world = this;
    cb.filter = f;
    cb.self = &probe;
    cb.tolerance = tolerance;
    queryWorld_->contactTest(&probe, cb);
    return cb.pushes;
}

}  // namespace engine::detail
