/*
 * Turns collider settings into shape descriptions for the physics world, and answers bounds,
 * containment and contact-listener questions about them. Shape() is the common source: bounds and
 * ContainsPoint call it afresh and apply the transform's current scale, so they see a new size
 * before the world has rebuilt anything. Setters store their value and then call ShapeChanged,
 * which does nothing while there is no proxy. Nothing here assigns that proxy; its presence means
 * the world holds a record of this collider.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}
Vector3 Axis(int d) {
    return d == 0 ? Vector3::right : d == 2 ? Vector3::forward : Vector3::up;
}

// The capsule's radius and half segment length after scaling.
void ScaledCapsule(const ColliderShape& s, const Vector3& scale, float& radius, float& halfSegment) {
    const Vector3 sc = Abs(scale);
    const int d = std::clamp(s.direction, 0, 2);
    const float along = d == 0 ? sc.x : d == 1 ? sc.y : sc.z;
    const float o1 = d == 0 ? sc.y : sc.x;
    const float o2 = d == 2 ? sc.y : sc.z;
    // The cross-section stays round, so the larger of the two scales across the axis sets the
    // radius. With radius 0.5, height 2, direction Y and scale (2, 3, 1) the radius is 1 and the
    // half segment is 2 * 3 * 0.5 - 1 = 2.
    radius = std::fabs(s.radius) * std::max(o1, o2);
    // The caps are part of the height, so the radius comes off each half. A capsule shorter than
    // its diameter would go negative here; the clamp at 0 makes it a sphere.
    halfSegment = std::max(0.0f, std::fabs(s.height) * along * 0.5f - radius);
}

}  // namespace

Collider::~Collider() {
    if (proxy_ != nullptr) {
        // A proxy still set here means the world has a record pointing at this object, which must
        // go before the memory does. Find may return null, in which case there is nothing to
        // unregister from.
        if (auto* w = detail::PhysicsWorld::Find()) w->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    detail::PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::set_isTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // Leaving and re-entering ends the current contacts: a trigger switched back on reports fresh enters.
    if (proxy_ != nullptr) detail::PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider::ShapeChanged() {
    if (proxy_ != nullptr) detail::PhysicsWorld::Get().MarkShapeChanged(*this);
}

std::uint8_t Collider::ListenerHooks() {
    SceneObject* own = gameObject();
    Rigidbody* rb = attachedRigidbody();
    // Null when the body sits on the collider's own object, so that the loop below doesn't gather
    // the same behaviours twice.
    const SceneObject* bodyObject = rb != nullptr && rb->gameObject() != own ? rb->gameObject() : nullptr;
    // The cached list holds only while the own object's component version, the body's object and
    // that object's component version are all unchanged. Attaching to another body therefore
    // forces a new gathering even if no component was added.
    if (listenersValid_ && own->componentsVersion() == listenersVersion_ && bodyObject == listenersBody_ &&
        (bodyObject == nullptr || bodyObject->componentsVersion() == listenersBodyVersion_))
        return listenerHooks_;
    listeners_.clear();
    listenerHooks_ = 0;
    for (const SceneObject* o : {static_cast<const SceneObject*>(own), bodyObject}) {
        if (o == nullptr) continue;
        for (const auto& c : o->Components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b == nullptr || b->contactHooks() == 0) continue;
            // Held weakly because the list can outlive a behaviour; its hooks are stored beside
            // it.
            listeners_.push_back({Weak<Behaviour>(b), b->contactHooks()});
            // The union over all listeners: hooks of 1 and 4 give 5.
            listenerHooks_ |= b->contactHooks();
        }
    }
    listenersValid_ = true;
    listenersVersion_ = own->componentsVersion();
    listenersBody_ = bodyObject;
    listenersBodyVersion_ = bodyObject != nullptr ? bodyObject->componentsVersion() : 0;
    return listenerHooks_;
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the world's record decides and the hierarchy is not searched.
    if (proxy_ != nullptr) return proxy_->body != nullptr ? proxy_->body->rb : nullptr;
    // Upright shapes never belong to a body, even with a Rigidbody on an ancestor.
    if (upright_) return nullptr;
    // The walk starts at the collider's own object, so the nearest body wins.
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const ColliderShape s = Shape();
    const Transform* t = transform();
    const Vector3 pos = t->position();
    const Quaternion rot = upright_ ? Quaternion::identity : t->rotation();
    const Vector3 scale = t->lossyScale();
    const Vector3 centre = pos + rot * Vector3::Scale(s.center, scale);
    Bounds b;
    b.center = centre;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = Abs(Vector3::Scale(s.size, scale)) * 0.5f;
            const Vector3 ax = Abs(rot * Vector3::right), ay = Abs(rot * Vector3::up),
                          az = Abs(rot * Vector3::forward);
            // Each rotated axis adds its share to every world axis. Half extents (2, 1, 0.5)
            // turned 90 degrees about Y give (0.5, 1, 2).
            b.extents = ax * h.x + ay * h.y + az * h.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::fabs(s.radius) * MaxOf(Abs(scale));
            b.extents = {r, r, r};
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float r = 0, half = 0;
            ScaledCapsule(s, scale, r, half);
            // The box around the inner segment, widened by the radius on each axis for the caps.
            b.extents = Abs(rot * Axis(s.direction)) * half + Vector3{r, r, r};
            break;
        }
        case ColliderShape::Kind::Mesh: {
            bool first = true;
            for (const Vector3& v : *s.vertices) {
                const Vector3 w = pos + rot * Vector3::Scale(v, scale);
                if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) continue;
                if (first) {
                    // The first finite vertex replaces the preset centre; encapsulating from that
                    // centre would stretch the box to a point that may lie off the mesh.
                    b = Bounds(w, Vector3::zero);
                    first = false;
                } else {
                    b.Encapsulate(w);
                }
            }
            // With no finite vertex the result is an empty box at the object's position.
            if (first) b = Bounds(pos, Vector3::zero);
            break;
        }
    }
    return b;
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
    const ColliderShape s = Shape();
    if (s.kind == ColliderShape::Kind::Mesh) return false;
    const Transform* t = transform();
    const Quaternion rot = upright_ ? Quaternion::identity : t->rotation();
    const Vector3 scale = t->lossyScale();
    // Undoes position and rotation but not scale: q is in world units along the shape's axes,
    // measured from its centre. The tests below scale the shape instead, so a zero scale never
    // leads to a division.
    const Vector3 q =
        Quaternion::Inverse(rot) * (worldPoint - t->position()) - Vector3::Scale(s.center, scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = Abs(Vector3::Scale(s.size, scale)) * 0.5f;
            return std::fabs(q.x) <= h.x && std::fabs(q.y) <= h.y && std::fabs(q.z) <= h.z;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::fabs(s.radius) * MaxOf(Abs(scale));
            return q.sqrMagnitude() <= r * r;
        }
        case ColliderShape::Kind::Capsule: {
            float r = 0, half = 0;
            ScaledCapsule(s, scale, r, half);
            const Vector3 axis = Axis(s.direction);
            // Finds the nearest point of the inner segment and compares the distance to it with
            // the radius. With r and half both 0.5, q = (0.3, 0.8, 0) clamps to 0.5 along Y,
            // leaving a squared distance of 0.18 against 0.25: inside.
            const float along = std::clamp(Vector3::Dot(q, axis), -half, half);
            return (q - axis * along).sqrMagnitude() <= r * r;
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return false;
}

// ---- shapes ----

void BoxCollider::set_size(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void SphereCollider::set_radius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::set_radius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}

void CapsuleCollider::set_direction(int d) {
    direction_ = std::clamp(d, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // These point at the collider's own vectors, so the shape must not outlive the collider, and a
    // later SetMesh changes what it refers to.
    s.vertices = &vertices_;
    s.triangles = &triangles_;
    return s;
}

}  // namespace engine
