/*
 * Keeps local poses and the parent-child tree, and derives world poses from them. Setters store
 * local values, converting world input through the parent, and then call Moved; Refresh fills the
 * cached world pose. MarkStale spreads staleness down the tree and lists watched transforms for
 * their watcher, which collects them with Drain. SetParent relinks the tree first and refreshes
 * the object's active state at the end.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
void MovedTransforms::Drain(std::vector<Transform*>& out) {
    out.clear();
    // The caller's emptied buffer becomes the new list, so the two vectors trade their storage and
    // repeated drains need not allocate.
    out.swap(items_);
    for (Transform* t : out) {
        t->listed_ = false;
        // Called for its effect on the cache, not its result: a transform left stale would have
        // its next move go unlisted.
        t->Pose();
    }
}
}  // namespace detail

Transform::~Transform() {
    // The watcher's list holds raw pointers, so a listed transform must leave it before its memory
    // goes.
    Unwatch();
}

void Transform::Watch(detail::MovedTransforms& list, int slot) {
    if (watcher_ != &list) Unwatch();
    watcher_ = &list;
    watchSlot_ = slot;
    // A stale transform must be listed, or its next move (which finds it stale) would go unseen.
    if (stale_ && !listed_) {
        listed_ = true;
        list.items_.push_back(this);
    }
}

void Transform::Unwatch() {
    if (watcher_ != nullptr && listed_) std::erase(watcher_->items_, this);
    listed_ = false;
    watcher_ = nullptr;
    watchSlot_ = -1;
}

void Transform::MarkStale() {
    stale_ = true;
    if (watcher_ != nullptr && !listed_) {
        listed_ = true;
        watcher_->items_.push_back(this);
    }
    for (Transform* c : children_) {
        // Skipping a stale child relies on everything below a stale transform being stale as well.
        if (!c->stale_) c->MarkStale();
    }
}

void Transform::Refresh() const {
    // The same arithmetic as walking the chain on every read, so cached and uncached poses agree exactly.
    if (parent_ == nullptr) {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    } else {
        world_.position = parent_->TransformPoint(localPosition_);
        world_.rotation = (parent_->rotation() * localRotation_).normalized();
        // Scales multiply per axis, 2 over 3 giving 6, and rotation between the levels is ignored.
        world_.lossyScale = Vector3::Scale(parent_->lossyScale(), localScale_);
    }
    stale_ = false;
}

void Transform::set_position(const Vector3& p) {
    localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    Moved();
}

void Transform::set_rotation(const Quaternion& q) {
    localRotation_ =
        parent_ == nullptr ? q.normalized() : (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    Moved();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // The order does not matter: each setter converts through the parent alone and never reads
    // this transform's other value.
    set_position(p);
    set_rotation(q);
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.normalized();
    Moved();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then shift: with scale 2, position (5,0,0) and no rotation, (1,0,0)
    // becomes (7,0,0) in the parent's space.
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ == nullptr ? local : parent_->TransformPoint(local);
}

namespace {
float SafeInverse(float v) {
    // An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the result.
    return v == 0.0f ? 0.0f : 1.0f / v;
}
Vector3 InverseScale(const Vector3& s, const Vector3& v) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The outermost ancestor is undone first, then each level on the way down, reversing
    // TransformPoint.
    Vector3 inParent = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ == nullptr ? local : parent_->TransformVector(local);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ == nullptr ? v : parent_->InverseTransformVector(v);
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * inParent);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    set_position(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, so the parent is not needed;
        // the world case multiplies on the left.
        localRotation_ = (localRotation_ * q).normalized();
        Moved();
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // Within 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make walks up the parents, such as root(), run forever.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("Cannot parent " + gameObject()->name() + " under itself or its own descendant");
        return;
    }
    // The world pose must be read before relinking, since afterwards it would be worked out from
    // the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // Under a new parent the cached world pose no longer follows from the local one.
    Moved();
    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        if (parent_ != nullptr) {
            // A world scale of 6 under a parent scale of 2 gives a local 3; an axis where the
            // parent's scale is zero gives 0.
            localScale_ = InverseScale(parent_->lossyScale(), worldScale);
        } else {
            localScale_ = worldScale;
        }
        Moved();
    }
    if (parent_ != nullptr) gameObject()->persistent_ = false;
    // Comes last because activation hooks can run here, and they should find the links and pose
    // settled.
    gameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts positions after removal: moving A to 2 in A, B, C gives B, C, A.
    // SetAsLastSibling passes the old size and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs a copy.
    const auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // An empty part stays in place, so "a//b" equals "a/b" and a leading slash does not jump
        // to the root.
        if (part.empty()) {
            next = at;
        } else {
            // The first live child with the name is taken and there is no backtracking, so a
            // same-named sibling further on is not searched.
            for (Transform* c : at->children_) {
                if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) {
                    next = c;
                    break;
                }
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // An empty path returns this transform, but one made only of slashes returns null.
    return const_cast<Transform*>(at == this && !path.empty() ? nullptr : at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; a null ancestor gives
    // false.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace engine
