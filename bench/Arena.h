#pragma once
// The battle-sized scene the physics, navigation and battle benchmarks share, built twice: from engine parts
// (colliders and rigid bodies) and, for the raw counterparts, directly in a Bullet world of its own with the
// same shapes at the same poses.
//
// An 80 x 80 floor with 64 obstacle boxes (65 colliders), optionally dynamic capsules dropped over it and
// small static props scattered between the obstacles. Everything is placed by fixed arithmetic, not by the
// engine's random source, so both builds agree exactly.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Bullet.h"

namespace bench {

struct ArenaOptions {
    int capsules = 0;
    int props = 0;
};

struct ArenaBox {
    engine::Vector3 position;
    float yaw = 0;  // degrees
    engine::Vector3 size;
};

// The static boxes: the floor, the obstacles, then the props.
inline std::vector<ArenaBox> ArenaBoxes(int props) {
    std::vector<ArenaBox> boxes;
    boxes.push_back({{0, -0.5f, 0}, 0, {80, 1, 80}});
    for (int i = 0; i < 64; ++i) {
        const float x = static_cast<float>(i % 8) * 9.0f - 31.5f;
        const float z = static_cast<float>(i / 8) * 9.0f - 31.5f;
        boxes.push_back(
            {{x, 1.0f, z}, static_cast<float>(i * 17 % 90), {2.0f + static_cast<float>(i % 3), 2, 1.5f}});
    }
    // Props on a jittered grid, clear of the obstacles.
    std::uint32_t h = 2166136261u;
    auto next = [&h] {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return static_cast<float>(h % 10000u) / 10000.0f;
    };
    for (int placed = 0, tries = 0; placed < props && tries < props * 20; ++tries) {
        const float x = next() * 76.0f - 38.0f, z = next() * 76.0f - 38.0f;
        const float gx = std::round((x + 31.5f) / 9.0f) * 9.0f - 31.5f;
        const float gz = std::round((z + 31.5f) / 9.0f) * 9.0f - 31.5f;
        if (std::fabs(x - gx) < 2.5f && std::fabs(z - gz) < 2.5f) continue;
        const float s = 0.3f + 0.3f * next();
        boxes.push_back({{x, s * 0.5f, z}, next() * 90.0f, {s, s, s}});
        ++placed;
    }
    return boxes;
}

// Where capsule i is dropped, and the velocity it starts with.
inline engine::Vector3 CapsuleDrop(int i) {
    const float x = static_cast<float>(i % 10) * 6.0f - 27.0f + 1.5f;
    const float z = static_cast<float>(i / 10) * 6.0f - 27.0f + 1.5f;
    return {x, 2.0f + static_cast<float>(i % 5), z};
}
inline engine::Vector3 CapsuleVelocity(int i) {
    return {static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i % 4) - 1.5f};
}
constexpr float kCapsuleRadius = 0.5f, kCapsuleHeight = 1.8f, kCapsuleMass = 70.0f;

// The scene in engine parts, in the current runtime.
struct Arena {
    std::vector<engine::Rigidbody*> bodies;
    explicit Arena(const ArenaOptions& o) {
        for (const ArenaBox& b : ArenaBoxes(o.props)) {
            auto* box = engine::SceneObject::Create("Box");
            box->transform()->SetPositionAndRotation(b.position, engine::Quaternion::Euler(0, b.yaw, 0));
            box->AddComponent<engine::BoxCollider>()->set_size(b.size);
        }
        for (int i = 0; i < o.capsules; ++i) {
            auto* c = engine::SceneObject::Create("Capsule");
            auto* cc = c->AddComponent<engine::CapsuleCollider>();
            cc->set_radius(kCapsuleRadius);
            cc->set_height(kCapsuleHeight);
            auto* rb = c->AddComponent<engine::Rigidbody>();
            rb->set_mass(kCapsuleMass);
            bodies.push_back(rb);
        }
        Drop();
    }
    // The capsules back in the air over the obstacles, moving.
    void Drop() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const int k = static_cast<int>(i);
            bodies[i]->transform()->set_position(CapsuleDrop(k));
            bodies[i]->transform()->set_rotation(engine::Quaternion::identity);
            bodies[i]->set_velocity(CapsuleVelocity(k));
            bodies[i]->set_angularVelocity(engine::Vector3::zero);
            bodies[i]->WakeUp();
        }
    }
};

// The same scene straight on Bullet: one dynamics world, Bullet's own defaults.
struct RawArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawArena(const ArenaOptions& o) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const ArenaBox& b : ArenaBoxes(o.props)) {
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            const engine::Quaternion q = engine::Quaternion::Euler(0, b.yaw, 0);
            obj->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                               btVector3(b.position.x, b.position.y, b.position.z)));
            obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(obj.get());
            shapes.push_back(std::move(shape));
            statics.push_back(std::move(obj));
        }
        if (o.capsules > 0) {
            shapes.push_back(
                std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius));
            btCollisionShape* capsule = shapes.back().get();
            btVector3 inertia;
            capsule->calculateLocalInertia(kCapsuleMass, inertia);
            for (int i = 0; i < o.capsules; ++i) {
                btRigidBody::btRigidBodyConstructionInfo info(kCapsuleMass, nullptr, capsule, inertia);
                bodies.push_back(std::make_unique<btRigidBody>(info));
                world.addRigidBody(bodies.back().get());
            }
        }
        Drop();
    }
    void Drop() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const int k = static_cast<int>(i);
            const engine::Vector3 p = CapsuleDrop(k), v = CapsuleVelocity(k);
            bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            bodies[i]->setInterpolationWorldTransform(bodies[i]->getWorldTransform());
            bodies[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            bodies[i]->activate(true);
        }
    }
};

}  // namespace bench
