// Contact tracking and delivery: which collider pairs touch after a step, what changed since the last one,
// and the trigger and collision callbacks that follow.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::detail {

ColliderProxy* ProxyOfPart(const btCollisionObject* o, int index);

namespace {

// Manifold points further apart than this are not touching (Bullet keeps points a little beyond contact).
// A point the solver pushed on in this step touches whatever its distance: Bullet measured that distance
// before the step moved the bodies into contact.
constexpr float kTouchDistance = 0.01f;

std::uint8_t HookBit(bool trigger, int kind) {
    return static_cast<std::uint8_t>(1u << (kind + (trigger ? 0 : 3)));
}

// The pair of two colliders, the lower instance id first.
template <class P>
void Order(P& pair, const ColliderProxy& x, const ColliderProxy& y) {
    const bool xFirst = x.id < y.id;
    pair.idA = xFirst ? x.id : y.id;
    pair.idB = xFirst ? y.id : x.id;
    pair.a = xFirst ? x.collider : y.collider;
    pair.b = xFirst ? y.collider : x.collider;
}

}  // namespace

// ---- detection ----

void PhysicsWorld::DetectTriggers() {
    struct Sink final : ContactSink {
        const PhysicsWorld* world;
        const ColliderProxy* self;
        std::vector<ColliderProxy*>* found;
        bool Accept(const ColliderProxy& o) override {
            if (&o == self || o.collider->IsDestroyed()) return false;
            const SceneObject* a = self->collider->gameObject();
            const SceneObject* b = o.collider->gameObject();
            if (a == b) return false;
            if (self->body != nullptr && self->body == o.body) return false;
            return (world->collisionMask(a->layer()) & (1u << b->layer())) != 0;
        }
        void Contact(ColliderProxy& o, const Vector3&, float distance) override {
            if (distance > 0) return;
            // A collider's points come together: one entry per collider.
            if (found->empty() || found->back() != &o) found->push_back(&o);
        }
    };
    ContactSet& set = triggerContacts_;
    set.found.clear();
    for (ColliderProxy* p : triggers_) {
        if (!p->query) continue;
        probeFound_.clear();
        Sink sink;
        sink.world = this;
        sink.self = p;
        sink.found = &probeFound_;
        ContactTest(*p->query, sink);
        for (ColliderProxy* o : probeFound_) {
            Pair pair;
            Order(pair, *p, *o);
            set.found.push_back(pair);
        }
    }
    // Two triggers find each other twice.
    std::sort(set.found.begin(), set.found.end());
    set.found.erase(std::unique(set.found.begin(), set.found.end(),
                                [](const Pair& x, const Pair& y) { return x.SameKey(y); }),
                    set.found.end());
}

void PhysicsWorld::DetectCollisions() {
    auto velocityOf = [](const ColliderProxy* p) {
        return p->body != nullptr ? p->body->preStepVelocity : Vector3::zero;
    };
    points_.clear();
    const int n = dispatcher_->getNumManifolds();
    // A manifold holds at most four points, so four per manifold bounds this step's points, pairs and
    // contacts. Growing to twice that bound when the manifolds outgrow it makes the lists grow with the
    // broadphase's pairs (rarely) rather than whenever the touching points reach a new high.
    const std::size_t bound = 4 * static_cast<std::size_t>(n);
    if (points_.capacity() < bound) {
        ContactSet& set = collisionContacts_;
        for (std::vector<Pair>* list : {&set.pairs, &set.found, &set.merged, &set.exiting})
            list->reserve(2 * bound);
        for (std::vector<ContactPoint>& buffer : set.contacts) buffer.reserve(2 * bound);
        points_.reserve(2 * bound);
    }
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance && !(pt.getAppliedImpulse() > 0)) continue;
            ColliderProxy* p0 = ProxyOfPart(m->getBody0(), pt.m_index0);
            ColliderProxy* p1 = ProxyOfPart(m->getBody1(), pt.m_index1);
            if (p0 == nullptr || p1 == nullptr || p0 == p1) continue;
            const bool firstIs0 = p0->id < p1->id;
            PointRecord r;
            Order(r.pair, *p0, *p1);
            r.pair.relativeVelocity =
                firstIs0 ? velocityOf(p1) - velocityOf(p0) : velocityOf(p0) - velocityOf(p1);
            r.order = static_cast<std::uint32_t>(points_.size());
            r.point.point = (Ev(pt.getPositionWorldOnA()) + Ev(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            const Vector3 n0 = Ev(pt.m_normalWorldOnB);
            r.point.normal = firstIs0 ? n0 : -n0;
            r.point.separation = pt.getDistance();
            r.point.thisCollider = r.pair.a;
            r.point.otherCollider = r.pair.b;
            points_.push_back(r);
        }
    }
    // Grouped by pair, each pair's points in the order Bullet holds them; the pair's relative velocity is
    // that of its first point.
    std::sort(points_.begin(), points_.end(), [](const PointRecord& x, const PointRecord& y) {
        return x.pair.SameKey(y.pair) ? x.order < y.order : x.pair < y.pair;
    });
    ContactSet& set = collisionContacts_;
    set.current ^= 1;
    std::vector<ContactPoint>& contacts = set.contacts[set.current];
    contacts.clear();
    set.found.clear();
    for (const PointRecord& r : points_) {
        if (set.found.empty() || !set.found.back().SameKey(r.pair)) {
            set.found.push_back(r.pair);
            set.found.back().firstContact = static_cast<std::uint32_t>(contacts.size());
            set.found.back().contactCount = 0;
        }
        contacts.push_back(r.point);
        ++set.found.back().contactCount;
    }
}

// ---- changes and delivery ----

void PhysicsWorld::Diff(ContactSet& set, bool trigger) {
    set.merged.clear();
    set.exiting.clear();
    std::size_t i = 0, j = 0;
    const std::size_t oldCount = set.pairs.size(), newCount = set.found.size();
    while (i < oldCount || j < newCount) {
        if (i < oldCount && set.pairs[i].ended) {
            ++i;
        } else if (j == newCount || (i < oldCount && set.pairs[i] < set.found[j])) {
            set.exiting.push_back(set.pairs[i++]);
        } else if (i == oldCount || set.found[j] < set.pairs[i]) {
            set.merged.push_back(set.found[j++]);
        } else {
            Pair going = set.pairs[i++];
            const Pair& now = set.found[j++];
            going.firstContact = now.firstContact;
            going.contactCount = now.contactCount;
            going.relativeVelocity = now.relativeVelocity;
            set.merged.push_back(going);
        }
    }
    set.pairs.swap(set.merged);
    // Exits first, then enters and stays, each in pair order. Callbacks may add or remove colliders; a pair
    // that ended meanwhile is skipped (its exit went out when it ended). Exits carry the points of the step
    // they last touched in.
    const int previous = set.current ^ 1;
    for (std::size_t k = 0; k < set.exiting.size(); ++k) {
        if (set.exiting[k].ended) continue;
        set.exiting[k].ended = true;
        if (!set.exiting[k].announced) continue;
        const Pair p = set.exiting[k];
        DeliverPair(p, set, previous, trigger, Kind::Exit);
    }
    for (std::size_t k = 0; k < set.pairs.size(); ++k) {
        if (set.pairs[k].ended) continue;
        const Kind kind = set.pairs[k].announced ? Kind::Stay : Kind::Enter;
        set.pairs[k].announced = true;
        const Pair p = set.pairs[k];
        DeliverPair(p, set, set.current, trigger, kind);
    }
}

void PhysicsWorld::EndPairsOf(Collider& c) {
    for (ContactSet* set : {&triggerContacts_, &collisionContacts_}) {
        const bool trigger = set == &triggerContacts_;
        for (std::vector<Pair>* list : {&set->pairs, &set->exiting}) {
            for (std::size_t k = 0; k < list->size(); ++k) {
                Pair& e = (*list)[k];
                if (e.ended || (e.a != &c && e.b != &c)) continue;
                e.ended = true;
                if (!e.announced) continue;
                Pair p = e;
                p.contactCount = 0;
                p.relativeVelocity = Vector3::zero;
                DeliverPair(p, *set, set->current, trigger, Kind::Exit);
            }
        }
    }
}

void PhysicsWorld::DeliverPair(const Pair& p, const ContactSet& set, int buffer, bool trigger, Kind kind) {
    Collider& a = *p.a;
    Collider& b = *p.b;
    const std::uint8_t bit = HookBit(trigger, static_cast<int>(kind));
    if (((a.ListenerHooks() | b.ListenerHooks()) & bit) == 0) return;
    const ContactPoint* contacts =
        p.contactCount == 0 ? nullptr
                            : set.contacts[static_cast<std::size_t>(buffer)].data() + p.firstContact;
    // A callback may destroy the other side (even free it, by a scene change): check before the second half.
    const auto tokenB = b.LifeToken();
    const bool bWasAlive = tokenB->alive;
    if (trigger)
        DeliverTrigger(a, b, kind);
    else
        DeliverCollision(a, b, contacts, p.contactCount, false, p.relativeVelocity, kind);
    if (bWasAlive && !tokenB->alive) return;
    if (trigger)
        DeliverTrigger(b, a, kind);
    else
        DeliverCollision(b, a, contacts, p.contactCount, true, p.relativeVelocity, kind);
}

template <class Call>
void PhysicsWorld::CallListeners(Collider& self, std::uint8_t bit, const char* hook, Call call) {
    // By index: a callback that adds a component may have the list gathered again under us.
    for (std::size_t i = 0; i < self.listeners_.size(); ++i) {
        const Collider::Listener& l = self.listeners_[i];
        if ((l.hooks & bit) == 0) continue;
        Behaviour* b = l.behaviour.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        World::Guarded(*b, hook, [&] { call(*b); });
    }
}

void PhysicsWorld::DeliverTrigger(Collider& self, Collider& other, Kind kind) {
    static const char* const kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const std::uint8_t bit = HookBit(true, static_cast<int>(kind));
    if ((self.ListenerHooks() & bit) == 0) return;
    CallListeners(self, bit, kNames[static_cast<int>(kind)], [&](Behaviour& b) {
        if (kind == Kind::Enter)
            b.OnTriggerEnter(other);
        else if (kind == Kind::Stay)
            b.OnTriggerStay(other);
        else
            b.OnTriggerExit(other);
    });
}

void PhysicsWorld::DeliverCollision(Collider& self, Collider& other, const ContactPoint* contacts,
                                    std::uint32_t count, bool flip, const Vector3& relativeVelocity,
                                    Kind kind) {
    static const char* const kNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const std::uint8_t bit = HookBit(false, static_cast<int>(kind));
    if ((self.ListenerHooks() & bit) == 0) return;
    // One collision record per nesting level, reused: delivering allocates nothing once warm.
    if (static_cast<std::size_t>(deliveryDepth_) == collisionScratch_.size())
        collisionScratch_.push_back(std::make_unique<Collision>());
    Collision& c = *collisionScratch_[static_cast<std::size_t>(deliveryDepth_)];
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(deliveryDepth_);
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = other.gameObject();
    c.transform = c.rigidbody != nullptr ? c.rigidbody->transform() : other.transform();
    c.contacts.assign(contacts, contacts + count);
    if (flip) {
        for (auto& cp : c.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
    }
    c.relativeVelocity = flip ? -relativeVelocity : relativeVelocity;
    CallListeners(self, bit, kNames[static_cast<int>(kind)], [&](Behaviour& b) {
        if (kind == Kind::Enter)
            b.OnCollisionEnter(c);
        else if (kind == Kind::Stay)
            b.OnCollisionStay(c);
        else
            b.OnCollisionExit(c);
    });
}

}  // namespace engine::detail
