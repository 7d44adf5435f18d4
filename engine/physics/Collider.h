#pragma once
// Colliders: the shapes the physics world knows. A collider takes part while it is enabled and its object is
// active; enabling, disabling, deactivating or destroying it adds it to or removes it from the world at once
// (a removed collider ends its trigger and collision contacts with exit callbacks right away).
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor (attachedRigidbody) and moves
// with it; without one it is static: it stays where its transform puts it, and moving the transform from code
// moves it before the next query or step. Shapes scale with the object's lossy scale; size and centre changes
// take effect together at the next query or step.
//
// Triggers report overlaps (OnTriggerEnter/Stay/Exit) with every collider whose layer may touch theirs, and
// never push anything. Queries hit triggers unless asked not to (Physics.h).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
class PhysicsWorld;
}  // namespace detail

// The shape of a collider in its object's local frame, before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};                           // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule: full height, caps included
    int direction = 1;                               // capsule axis: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh: three indices per triangle
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool on);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The world-space axis-aligned box around the shape.
    Bounds bounds() const;
    // The point of the world bounds nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const { return bounds().ClosestPoint(position); }
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return ClosestPoint(position); }

    // Whether a world point lies inside (or on) the shape. Meshes are surfaces: nothing is inside them.
    bool ContainsPoint(const Vector3& worldPoint) const;

    // The shape as the physics world builds it.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Internal: the physics world's record of this collider.
    detail::ColliderProxy* proxy() const { return proxy_; }

protected:
    Collider() = default;
    // Shape parameters changed: the physics shape is rebuilt at the next sync.
    void ShapeChanged();
    // The shape ignores the object's rotation (character controllers stand upright).
    bool upright_ = false;

private:
    friend class detail::PhysicsWorld;
    // The behaviours that hear this collider's contacts: those on its object and on its rigid body's object
    // whose types override a contact callback, gathered again when either object gains a component.
    struct Listener {
        Weak<Behaviour> behaviour;
        std::uint8_t hooks = 0;
    };
    // The contact callbacks some listener overrides (contact_hooks bits), the list brought up to date.
    std::uint8_t ListenerHooks();

    bool isTrigger_ = false;
    detail::ColliderProxy* proxy_ = nullptr;
    std::vector<Listener> listeners_;
    std::uint8_t listenerHooks_ = 0;
    bool listenersValid_ = false;
    std::uint32_t listenersVersion_ = 0;
    std::uint32_t listenersBodyVersion_ = 0;
    const SceneObject* listenersBody_ = nullptr;
};

class BoxCollider : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vector3 center() const { return center_; }
    void set_center(const Vector3& c) {
        center_ = c;
        ShapeChanged();
    }
    Vector3 size() const { return size_; }
    void set_size(const Vector3& s);
    ColliderShape Shape() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    Vector3 center() const { return center_; }
    void set_center(const Vector3& c) {
        center_ = c;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void set_radius(float r);
    ColliderShape Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    Vector3 center() const { return center_; }
    void set_center(const Vector3& c) {
        center_ = c;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void set_radius(float r);
    // Full height, caps included; never less than the diameter in effect.
    float height() const { return height_; }
    void set_height(float h);
    // 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void set_direction(int d);
    ColliderShape Shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh (level geometry). Triangles are wound clockwise seen from their front; rays hit the
// front side only. On a non-kinematic rigid body it is not simulated well: keep meshes static or kinematic.
class MeshCollider : public Collider {
public:
    const char* TypeName() const override { return "MeshCollider"; }
    // Indices out of range and non-finite vertices are dropped (with a log line) when the shape is built.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    ColliderShape Shape() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
