// A scripted scene with physics and navigation, run from a seed: the same seed gives the same run, down to
// the bits of every pose, and the hash of that run is pinned here. A change that moves the hash changes
// what a seeded battle does: if it is meant, pin the new value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// FNV-1a over the bits of what the scene does.
struct Hash {
    // The start value is the 64-bit FNV offset basis. Bytes folds every input into this one
    // number, so the result depends on the order of the calls as well as on their data.
    std::uint64_t value = 14695981039346656037ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // The xor comes before the multiply, which is the 1a order; swapping them gives another
        // hash. With n of 0 the value stays as it was.
        for (std::size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    // Hashes the bit pattern, not the number, so a pose that drifts by one last bit changes the
    // result, and 0.0 and -0.0 count as different. The memcpy reads the bits without breaking the
    // aliasing rules.
    void Float(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        Bytes(&u, sizeof u);
    }
    void Pose(const Transform& t) {
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // Seven floats in a fixed order, position first. Another order would move the pinned hash
        // though the scene behaves the same.
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Float(f);
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

// Adds every trigger event it hears to the hash.
class Gate : public Behaviour {
public:
    // Borrowed, not owned. It must be set before the first trigger event, because the callbacks
    // use it without a null check; RunScene sets it straight after adding the component.
    Hash* hash = nullptr;
    void OnTriggerEnter(Collider& c) override { hash->Text("enter " + c.gameObject()->name()); }
    void OnTriggerExit(Collider& c) override { hash->Text("exit " + c.gameObject()->name()); }
};

// Sends its agent to a random point of the floor whenever it arrives.
class Wander : public Behaviour {
public:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        // Each new destination takes two numbers from the shared random stream, x before z, since
        // a braced list is evaluated left to right. An agent that arrives a frame earlier
        // therefore shifts every later draw, so small differences in movement spread through the
        // run.
        if (!agent->hasPath() || agent->remainingDistance() < 0.3f)
            agent->SetDestination({Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)});
    }
};

// Walks a controller round a square, under a constant fall.
class Patrol : public Behaviour {
public:
    void Update() override {
        const float t = Time::time();
        // Two seconds per side: t = 5 gives 2.5, cut to 2, which is back. A full round takes 8 s,
        // so the 6 s run covers about three sides.
        const int side = static_cast<int>(t / 2.0f) % 4;
        const Vector3 dirs[4] = {Vector3::forward, Vector3::right, Vector3::back, Vector3::left};
        // Move takes a displacement, so the velocity of 3 along the side and 2 downward is scaled
        // by the frame time. The fall is constant and does not build up while the walker is in the
        // air.
        GetComponent<CharacterController>()->Move((dirs[side] * 3.0f + Vector3::down * 2.0f) *
                                                  Time::deltaTime());
    }
};

// Pushes a kinematic slab back and forth through the bodies.
class Sweeper : public Behaviour {
public:
    void FixedUpdate() override {
        // Uses the fixed clock because the target is set once per physics step. The slab swings
        // between x = -8 and 8 with a period of about 7.9 s (2 pi / 0.8).
        const float x = 8.0f * std::sin(Time::fixedTime() * 0.8f);
        GetComponent<Rigidbody>()->MovePosition({x, 0.5f, -4.0f});
    }
};

// Builds the whole scene in a Runtime of its own, steps it for 360 frames and returns the hash of
// sampled poses, trigger events and ray hits. The Runtime gets the seed before the first random
// draw. Adding, removing or moving a draw changes everything placed after it, and so the hash.
std::uint64_t RunScene(std::uint32_t seed) {
    RuntimeOptions options;
    options.seed = seed;
    options.frameStep = 1.0f / 60.0f;
    // Frames and physics steps differ on purpose of the setup: six frames of 1/60 s span the same
    // 0.1 s as five fixed steps, so some frames run without a physics step.
    options.fixedDeltaTime = 0.02f;
    Runtime rt(options);
    Hash hash;

    auto box = [](const char* name, Vector3 at, Vector3 size, float yaw) {
        auto* o = SceneObject::Create(name);
        o->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        o->AddComponent<BoxCollider>()->set_size(size);
        return o;
    };
    // One unit thick and centred at -0.5, so the top of the floor is y = 0. The heights below
    // count on that.
    box("Floor", {0, -0.5f, 0}, {30, 1, 30}, 0);
    for (int i = 0; i < 10; ++i) {
        box("Block", {Random::Range(-12.0f, 12.0f), 0.75f, Random::Range(-12.0f, 12.0f)},
            {Random::Range(0.5f, 2.5f), 1.5f, Random::Range(0.5f, 2.5f)}, Random::Range(0.0f, 90.0f));
    }
    // The mesh is built here, when only the floor and the blocks exist; what is added later is not
    // part of it. If the build fails both runs return 0 and compare equal, but the other two
    // checks of the test then fail.
    if (!NavMesh::BuildFromScene()) return 0;

    // The order of this list is the order in which poses are hashed.
    std::vector<Transform*> tracked;
    for (int i = 0; i < 12; ++i) {
        auto* o = SceneObject::Create("Body" + std::to_string(i));
        o->transform()->set_position(
            {Random::Range(-10.0f, 10.0f), Random::Range(2.0f, 6.0f), Random::Range(-10.0f, 10.0f)});
        if (i % 2 == 0)
            o->AddComponent<SphereCollider>()->set_radius(Random::Range(0.2f, 0.6f));
        else
            o->AddComponent<BoxCollider>()->set_size(Vector3::one * Random::Range(0.3f, 1.0f));
        auto* rb = o->AddComponent<Rigidbody>();
        rb->set_mass(Random::Range(1.0f, 20.0f));
        rb->set_velocity(Random::insideUnitSphere() * 4.0f);
        tracked.push_back(o->transform());
    }
    auto* slab = box("Slab", {0, 0.5f, -4}, {1, 1, 4}, 0);
    auto* slabBody = slab->AddComponent<Rigidbody>();
    slabBody->set_isKinematic(true);
    slab->AddComponent<Sweeper>();
    tracked.push_back(slab->transform());

    auto* gate = box("Gate", {0, 1, 4}, {8, 2, 2}, 0);
    gate->GetComponent<BoxCollider>()->set_isTrigger(true);
    gate->AddComponent<Gate>()->hash = &hash;

    for (int i = 0; i < 3; ++i) {
        auto* o = SceneObject::Create("Agent" + std::to_string(i));
        o->transform()->set_position({Random::Range(-10.0f, 10.0f), 0, Random::Range(-10.0f, 10.0f)});
        o->AddComponent<CapsuleCollider>()->set_center({0, 1, 0});
        o->AddComponent<NavMeshAgent>();
        o->AddComponent<Wander>();
        tracked.push_back(o->transform());
    }
    auto* walker = SceneObject::Create("Walker");
    walker->transform()->set_position({-3, 1.1f, 0});
    walker->AddComponent<CharacterController>();
    walker->AddComponent<Patrol>();
    tracked.push_back(walker->transform());

    for (int frame = 1; frame <= 360; ++frame) {
        rt.StepFrame();
        // Poses and the ray are sampled on every tenth frame, 36 times in all. Trigger events
        // enter the hash when they happen, in between the samples.
        if (frame % 10 != 0) continue;
        for (const Transform* t : tracked) hash.Pose(*t);
        RaycastHit hit;
        // A ray along x at knee height through the middle of the floor, from -14 to 14. A miss
        // adds nothing to the hash.
        if (Physics::Raycast({-14, 0.5f, 0}, Vector3::right, hit, 28.0f)) {
            hash.Text(hit.gameObject->name());
            hash.Float(hit.distance);
        }
    }
    return hash.value;
}

TEST(Determinism, PhysicsAndNavigationSceneHashIsPinned) {
    constexpr std::uint64_t kPinned = 0x58129a326d27307eull;
    const std::uint64_t first = RunScene(20240611);
    // The second run follows in the same process, so state left over from the first one would show
    // up here as a different hash.
    EXPECT_EQ(first, RunScene(20240611)) << "the same seed gives the same run";
    EXPECT_NE(first, RunScene(20240612)) << "the seed matters";
    EXPECT_EQ(first, kPinned) << "the hash is now 0x" << std::hex << first;
}

}  // namespace
