// Queries against the query world: rays, sphere casts and overlaps, and the character controller's sweeps
// and penetration tests. None allocates once warm, apart from the lists the public calls return.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::detail {

// A null result means the object has no collider behind it here; each caller treats such an object
// as not there.
ColliderProxy* ProxyOf(const btCollisionObject* o);

// Decides for one collider whether a query may see it; the ray, sweep and overlap callbacks all
// filter through here. The destroyed test comes first, so the later tests never look at the game
// object or transform of a destroyed collider.
bool PhysicsWorld::Passes(const ColliderProxy& p, const Filter& f) const {
    const Collider& c = *p.collider;
    if (c.IsDestroyed()) return false;
    // Bit n of the mask stands for layer n: layer 3 tests 1 << 3 = 8, so a mask of 8 sees that
    // layer alone. Layers must lie in 0..31 for the shift to be defined.
    if ((static_cast<std::uint32_t>(f.layerMask) & (1u << c.gameObject()->layer())) == 0) return false;
    // A controller's proxy gets through even when its collider counts as a trigger, whatever
    // hitTriggers says.
    if (c.isTrigger() && !p.isController && !f.hitTriggers) return false;
    if (f.ignoreUnder != nullptr && c.transform()->IsChildOf(f.ignoreUnder)) return false;
    return true;
}

// Fills only who was hit; point, normal and distance are the caller's. With a rigidbody, transform
// is the body's while gameObject stays the collider's own, so the two can belong to different
// objects.
void PhysicsWorld::FillHit(RaycastHit& hit, Collider* c) {
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->transform() : c->transform();
    hit.gameObject = c->gameObject();
}

// ---- contact tests ----

namespace {

// Bullet's contact points reported with their orientation settled: the normal points from the manifold's
// second body toward its first, whichever order the algorithm took the two in.
class ProbeResult : public btManifoldResult {
public:
    ProbeResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* other,
                PhysicsWorld::ContactSink& sink, ColliderProxy& proxy)
        : btManifoldResult(probe, other), probe_(probe->getCollisionObject()), sink_(sink), proxy_(proxy) {}
    // The base method is not called, so no point is stored in a manifold; each goes straight to
    // the sink. Depth is Bullet's signed distance, negative when the shapes overlap.
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3&, btScalar depth) override {
        const bool swapped =
            m_manifoldPtr != nullptr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        const btCollisionObjectWrapper* first = swapped ? m_body1Wrap : m_body0Wrap;
        const Vector3 n = Ev(normalOnBInWorld);
        // The sink gets a normal that points from the other collider toward the probe, the
        // direction that pushes the probe out. When the probe is the manifold's second body, the
        // sign is flipped to keep this so.
        sink_.Contact(proxy_, first->getCollisionObject() == probe_ ? n : -n, depth);
    }

private:
    const btCollisionObject* probe_;
    PhysicsWorld::ContactSink& sink_;
    ColliderProxy& proxy_;
};

}  // namespace

// Finds what the probe touches without adding it to the world: the probe's box picks leaves from
// the broadphase trees, the sink accepts or refuses each collider, and a short-lived Bullet
// algorithm reports the contacts of those accepted. The contacts of one collider all arrive before
// the next one's.
void PhysicsWorld::ContactTest(const btCollisionObject& probe, ContactSink& sink) {
    struct Leaves : btDbvt::ICollide {
        PhysicsWorld* world;
        const btCollisionObject* probe;
        ContactSink* sink;
        void Process(const btDbvtNode* leaf) override {
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The probe may itself be an object of the query world, and must not report contact
            // with itself.
            if (other == probe) return;
            ColliderProxy* p = ProxyOf(other);
            // Asking the sink here spares refused colliders the cost of the narrow phase.
            if (p == nullptr || !sink->Accept(*p)) return;
            btCollisionObjectWrapper w0(nullptr, probe->getCollisionShape(), probe,
                                        probe->getWorldTransform(), -1, -1);
            btCollisionObjectWrapper w1(nullptr, other->getCollisionShape(), other,
                                        other->getWorldTransform(), -1, -1);
            btCollisionDispatcher& dispatcher = *world->queryDispatcher_;
            btCollisionAlgorithm* algorithm =
                dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (algorithm == nullptr) return;
            ProbeResult result(&w0, &w1, *sink, *p);
            algorithm->processCollision(&w0, &w1, world->queryWorld_->getDispatchInfo(), &result);
            // The algorithm lives in memory owned by the dispatcher, so it is destroyed by hand
            // and the memory handed back, in that order; plain delete would be wrong, and leaving
            // out either step would leak.
            algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(algorithm);
        }
    };
    btVector3 lo, hi;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    Leaves leaves;
    leaves.world = this;
    leaves.probe = &probe;
    leaves.sink = &sink;
    // The query world never pairs objects, so every proxy stays in the broadphase's first tree; both are
    // walked all the same.
    for (btDbvt& tree : queryBroadphase_->m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, probeNodes_, leaves);
}

namespace {

// The colliders a probe overlaps deeper than a tolerance, each once, and every push-out point.
struct OverlapSink final : PhysicsWorld::ContactSink {
    const PhysicsWorld* world = nullptr;
    PhysicsWorld::Filter filter;
    float tolerance = 0.0f;
    // Either output may be null, and is then not gathered.
    std::vector<ColliderProxy*>* found = nullptr;
    std::vector<std::pair<Vector3, float>>* pushes = nullptr;
    bool Accept(const ColliderProxy& o) override { return world->Passes(o, filter); }
    void Contact(ColliderProxy& o, const Vector3& pushOut, float distance) override {
        // With a tolerance of 0.01, a distance of -0.005 is dropped and -0.02 is kept. With the
        // default of 0, touching exactly counts as an overlap.
        if (distance > -tolerance) return;
        // Comparing with the last entry is enough to keep colliders unique, because ContactTest
        // finishes one collider before it starts another.
        if (found != nullptr && (found->empty() || found->back() != &o)) found->push_back(&o);
        // The depth is stored positive, so direction times depth is the shift that clears this
        // contact.
        if (pushes != nullptr) pushes->emplace_back(pushOut, -distance);
    }
};

}  // namespace

// ---- rays ----

namespace {

// Collects ray hits in one of two modes: the closest alone, or the nearest hit of every collider
// when `all` is set. What addSingleResult returns tells Bullet how far along the ray hits still
// matter.
struct RayCB : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world = nullptr;
    PhysicsWorld::Filter filter;
    Vector3 origin;
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        Vector3 normal;
    };
    // Every collider's nearest hit, or null to keep only the closest one in `closest`.
    std::vector<Hit>* all = nullptr;
    // Fraction 1 is the ray's end; a null proxy means nothing has been hit.
    Hit closest{nullptr, 1.0f, Vector3::zero};

    // Replaces Bullet's group and mask test with the query's own filter, before any shape is
    // tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return p != nullptr && world->Passes(*p, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = ProxyOf(r.m_collisionObject);
        // A ray that starts inside a collider does not hit it. Returning the fraction unchanged
        // keeps what lies beyond it in play.
        if (p == nullptr || p->collider->ContainsPoint(origin)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Hit h{p, r.m_hitFraction, Ev(n).normalized()};
        m_collisionObject = r.m_collisionObject;
        if (all != nullptr) {
            // Shapes made of parts or triangles can report several hits for one collider; only the
            // nearest is kept.
            auto it = std::find_if(all->begin(), all->end(), [p](const Hit& e) { return e.proxy == p; });
            if (it == all->end())
                all->push_back(h);
            else if (h.fraction < it->fraction)
                *it = h;
            // The fraction stays at 1 in this mode; shortening it would make Bullet skip the
            // colliders behind this one.
            return m_closestHitFraction;
        }
        // No comparison is needed, since Bullet reports only hits within m_closestHitFraction,
        // which shrinks with each one taken.
        closest = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// For a ray from (0,0,0) to (0,0,8) and a fraction of 0.25, the point is (0,0,2) and the distance
// 2.
RaycastHit ToHit(const RayCB::Hit& h, const Vector3& from, const Vector3& to) {
    RaycastHit hit;
    hit.point = Vector3::LerpUnclamped(from, to, h.fraction);
    hit.normal = h.normal;
    hit.distance = (to - from).magnitude() * h.fraction;
    PhysicsWorld::FillHit(hit, h.proxy->collider);
    return hit;
}

}  // namespace

// `to` is the ray's end point, not a direction. `hit` is left untouched when nothing is hit.
bool PhysicsWorld::Raycast(const Vector3& from, const Vector3& to, const Filter& f, RaycastHit& hit) {
    RayCB cb;
    cb.world = this;
    cb.filter = f;
    cb.origin = from;
    // Triangles seen from behind do not stop the ray.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    queryWorld_->rayTest(Bt(from), Bt(to), cb);
    if (cb.closest.proxy == nullptr) return false;
    hit = ToHit(cb.closest, from, to);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& from, const Vector3& to, const Filter& f) {
    std::vector<RayCB::Hit> hits;
    RayCB cb;
    cb.world = this;
    cb.filter = f;
    cb.origin = from;
    cb.all = &hits;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    queryWorld_->rayTest(Bt(from), Bt(to), cb);
    // Bullet reports hits in tree order, so they are sorted near to far; equal fractions keep the
    // order they were found in.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayCB::Hit& a, const RayCB::Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(ToHit(h, from, to));
    return out;
}

// ---- sweeps and overlaps ----

namespace {

// Keeps the first surface a moving shape meets. Colliders in `exclude` are never tested, and the
// filter applies before any shape is.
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
        // Already in world space, despite Bullet's name for it.
        point = Ev(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::SphereCast(const Vector3& from, const Vector3& to, float radius, const Filter& f,
                              RaycastHit& hit) {
    // The floor keeps a zero or negative radius from making a degenerate shape.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Colliders the sphere already touches at its start are not reported.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(from)));
    probeFound_.clear();
    OverlapSink start;
    start.world = this;
    start.filter = f;
    start.found = &probeFound_;
    // Must run before the sweep, which reads probeFound_ as its list of colliders to leave out.
    ContactTest(probe, start);

    SweepCB cb;
    cb.world = this;
    cb.filter = f;
    cb.motion = to - from;
    cb.exclude = &probeFound_;
    const btTransform a(btQuaternion::getIdentity(), Bt(from)), b(btQuaternion::getIdentity(), Bt(to));
    queryWorld_->convexSweepTest(&sphere, a, b, cb);
    if (cb.best == nullptr || cb.best->collider->ContainsPoint(from)) return false;
    const float len = (to - from).magnitude();
    hit = RaycastHit{};
    hit.distance = len * cb.m_closestHitFraction;
    hit.normal = cb.normal;
    // The fraction gives the sphere's centre at impact, and the surface lies one radius against
    // the normal. With radius 0.5, moving from x = 0 to 10 at a wall at x = 5, the fraction is
    // 0.45, the distance 4.5 and the point 4.5 + 0.5 = 5.
    const Vector3 centre = Vector3::LerpUnclamped(from, to, cb.m_closestHitFraction);
    hit.point = centre - cb.normal * radius;
    FillHit(hit, cb.best->collider);
    return true;
}

// Appends to `out` without clearing it, each collider once. probeFound_ is scratch space shared
// with SphereCast, so neither may run while the other is using it.
void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const Filter& f,
                                 std::vector<Collider*>& out) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    probeFound_.clear();
    OverlapSink sink;
    sink.world = this;
    sink.filter = f;
    sink.found = &probeFound_;
    ContactTest(probe, sink);
    for (ColliderProxy* p : probeFound_) out.push_back(p->collider);
}

bool PhysicsWorld::SweepCapsule(float radius, float height, const Vector3& from, const Vector3& to,
                                const Filter& f, SweepHit& hit) {
    // Bullet wants the length between the cap centres, not the full height: radius 0.5 and height
    // 2 give 1. A height below twice the radius gives 0, a plain sphere. The capsule stands along
    // the y axis.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    SweepCB cb;
    cb.world = this;
    cb.filter = f;
    cb.motion = to - from;
    // Nothing is excluded at the start, unlike in SphereCast; this is what lets a capsule already
    // touching a surface move off it or along it.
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

// Returns a direction and a positive depth for each contact deeper than or equal to the tolerance,
// so one collider can give several entries. The list is a member that the next call clears, so
// copy whatever must outlast it.
const std::vector<std::pair<Vector3, float>>& PhysicsWorld::CapsulePenetrations(float radius, float height,
                                                                                const Vector3& center,
                                                                                const Filter& f,
                                                                                float tolerance) {
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    probePushes_.clear();
    OverlapSink sink;
    sink.world = this;
    sink.filter = f;
    sink.tolerance = tolerance;
    sink.pushes = &probePushes_;
    ContactTest(probe, sink);
    return probePushes_;
}

}  // namespace engine::detail
