#pragma once
// Position, rotation and scale of an object, relative to its parent, and the ordered list of its children.
// Setting a world value writes the local one.
//
// World position, rotation and scale are cached: a change of the local pose of this transform or of an
// ancestor marks the cache (and those of every descendant) stale, and the next read rebuilds it from the
// parent's, with the same arithmetic as walking the chain.
//
// A system that mirrors world poses elsewhere (the physics world) watches the transforms it mirrors: a
// watched transform is appended to the watcher's moved list the first time its world pose may have changed
// after the watcher last drained that list, so the watcher visits only what moved.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

namespace detail {
// The moved list of one watcher. Transforms are listed at most once between drains.
class MovedTransforms {
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;
    bool empty() const { return items_.empty(); }
    // Hands over the transforms listed since the last drain (into `out`, cleared first), their world poses
    // up to date and their listed marks cleared. Both buffers keep their capacity: no allocation once warm.
    void Drain(std::vector<Transform*>& out);

private:
    friend class engine::Transform;
    std::vector<Transform*> items_;
};
}  // namespace detail

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    const char* TypeName() const override { return "Transform"; }

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q) {
        localRotation_ = q.normalized();
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) {
        localRotation_ = Quaternion::Euler(e);
        Moved();
    }

    Vector3 position() const { return Pose().position; }
    void set_position(const Vector3& p);
    Quaternion rotation() const { return Pose().rotation; }
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    // The product of the scales up the chain (exact only without rotated non-uniform parents).
    Vector3 lossyScale() const { return Pose().lossyScale; }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    enum class Space { World, Self };
    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Re-parents (null: to the root). With worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void set_parent(Transform* p) { SetParent(p, true); }
    Transform* root();
    const std::vector<Transform*>& Children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    // A descendant by a '/'-separated path of names ("Arms/Gun"); null when absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Internal, for the system that mirrors world poses: watching lists this transform in `list` whenever
    // its world pose may have changed since the last drain; `slot` is the watcher's own index for it. A
    // transform has at most one watcher.
    void Watch(detail::MovedTransforms& list, int slot);
    void Unwatch();
    int watchSlot() const { return watchSlot_; }

private:
    friend class SceneObject;
    friend class World;
    friend class detail::MovedTransforms;
    struct WorldPose {
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Vector3 lossyScale = Vector3::one;
    };
    const WorldPose& Pose() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // The local pose changed: this transform and everything below it must rebuild their world poses.
    void Moved() {
        if (!stale_) MarkStale();
    }
    void MarkStale();
    void RemoveChild(Transform* child);

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A stale transform's descendants are stale too, and a stale watched one is listed: so marking stops at
    // the first stale transform it meets.
    mutable WorldPose world_;
    mutable bool stale_ = false;
    bool listed_ = false;
    detail::MovedTransforms* watcher_ = nullptr;
    int watchSlot_ = -1;
};

}  // namespace engine
