// The synthetic 5 v 5 battle, built from engine parts on the arena (bench/Arena.h): 10 bots walking by
// navigation agent or character controller, each casting a 30 m ray per frame and sending an event to 10
// listeners, a think routine re-planning every 1-3 s and an aim routine resumed every frame; 1/60 s frames
// with a 0.02 s fixed step. Variants: agents, controllers, controllers among 40 dynamic capsules (shoved
// every 1-3 s so they keep moving), and agents or controllers among 1,000 static props.
//
// Beside each, the same battle on raw Bullet and raw Detour with plain loops in place of routines and events:
// the same static world and capsules in a Bullet world of its own, the same mesh, a corridor per agent bot,
// and for controller bots a capsule mover doing the controller's Bullet work (a penetration test and up, side
// and down sweeps per move).
//
// Goal (release build), controllers among 1,000 props: a tick of mean <= 0.5 ms and p99 <= 1 ms, with no heap
// allocation per frame in steady state ("allocs/frame" counts ours, Bullet's and Detour's).
//
// Then the game itself on the shipped content, headless, played by the --autoplay driver: mission level 1
// held at 10 bots alive (8 enemies, 2 companions, a fallen one replaced at once; the player cannot die and
// the kill target is out of reach), frame time mean and p99 (goal <= 1 ms and <= 2 ms); and a whole
// autoplayed first-launch mission from the start request to the menu, its game time over its wall time (goal
// >= 20x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/AutoPlay.h"
#include "battle/data/BattleData.h"
#include "bench/Arena.h"
#include "bench/BattleState.h"
#include "bench/CountingBackends.h"
#include "bench/RawAgent.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/internal/NavMeshWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "ui/menu/GameBoot.h"

using namespace engine;

namespace {

constexpr int kBots = 10, kListeners = 10, kWarmFrames = 600;
constexpr float kSpeed = 3.5f, kFrame = 1.0f / 60.0f, kFixed = 0.02f, kRay = 30.0f;
constexpr int kBotLayer = 10;
const char* const kEvent = EventData::BATTLE_UpdateReviveCountDown;

struct Variant {
    bool controllers;
    int capsules;
    int props;
};
Variant VariantOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            return {false, 0, 0};
        case 1:
            return {true, 0, 0};
        case 2:
            return {true, 40, 0};
        case 3:
            return {false, 0, 1000};
        default:
            return {true, 0, 1000};
    }
}
const char* LabelOf(const Variant& v) {
    if (v.capsules > 0) return "controllers, 40 capsules";
    if (v.props > 0) return v.controllers ? "controllers, 1000 props" : "agents, 1000 props";
    return v.controllers ? "controllers" : "agents";
}

// Where bots start and where they may be sent: open ground between the obstacles.
Vector3 Spot(int i) {
    const int k = ((i % 49) + 49) % 49;
    return {static_cast<float>(k % 7) * 9.0f - 27.0f, 0, static_cast<float>(k / 7) * 9.0f - 27.0f};
}

double P99(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

// Times frames, reports mean, p99 and allocations per frame; `after` runs after each frame, untimed.
template <class Frame, class After = void (*)()>
void MeasureFrames(
    benchmark::State& state, Frame frame, After after = [] {}) {
    for (int i = 0; i < kWarmFrames; ++i) frame();
    std::vector<double> us;
    us.reserve(1 << 16);
    long allocations = 0;
    double total = 0;
    for (auto _ : state) {
        const long before = AllAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += AllAllocations() - before;
        total += s;
        us.push_back(s * 1e6);
        state.SetIterationTime(s);
        after();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mean_us"] = total * 1e6 / frames;
    state.counters["p99_us"] = P99(us);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}

// ---- the battle on engine parts ----

struct Listener {
    std::int64_t heard = 0;
    void OnEvent(std::int32_t n) { heard += n; }
};

class Bot : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    CharacterController* controller = nullptr;
    int index = 0;

    void Start() override {
        StartRoutine(Think());
        StartRoutine(Aim());
    }
    void Update() override {
        if (controller != nullptr) Walk();
        const Vector3 eye = transform()->position() + Vector3::up * 1.5f;
        RaycastHit hit;
        const bool seen = Physics::Raycast(eye, Quaternion::Euler(0, yaw_, 0) * Vector3::forward, hit, kRay);
        bz_GlobalEvent<std::int32_t>::Send(kEvent, seen ? 1 : 0);
    }

private:
    Routine Think() {
        while (true) {
            Plan();
            co_await Seconds{Random::Range(1.0f, 3.0f)};
        }
    }
    Routine Aim() {
        while (true) {
            co_await NextFrame{};
            yaw_ = Mathf::Repeat(yaw_ + 90.0f * Time::deltaTime(), 360.0f);
        }
    }
    void Plan() {
        const Vector3 target = Spot(Random::Range(0, 49));
        if (agent != nullptr) {
            agent->SetDestination(target);
        } else {
            NavMesh::CalculatePath(transform()->position(), target, NavMesh::AllAreas, path_);
            corner_ = 0;
        }
    }
    // Straight at the path's next corner, with a constant fall that keeps the controller on the ground.
    void Walk() {
        const auto& corners = path_.corners();
        const Vector3 at = transform()->position();
        while (corner_ < corners.size()) {
            const Vector3 d = corners[corner_] - at;
            if (Vector3{d.x, 0, d.z}.magnitude() > 0.3f) break;
            ++corner_;
        }
        Vector3 motion = Vector3::down * (2.0f * Time::deltaTime());
        if (corner_ < corners.size()) {
            const Vector3 d = corners[corner_] - at;
            motion += Vector3{d.x, 0, d.z}.normalized() * (kSpeed * Time::deltaTime());
        }
        controller->Move(motion);
    }

    NavMeshPath path_;
    std::size_t corner_ = 0;
    float yaw_ = 0;
};

class Shover : public Behaviour {
public:
    void Start() override { StartRoutine(Shove()); }

private:
    Routine Shove() {
        auto* rb = GetComponent<Rigidbody>();
        while (true) {
            co_await Seconds{Random::Range(1.0f, 3.0f)};
            const float a = Random::Range(0.0f, 360.0f);
            rb->AddForce(Quaternion::Euler(0, a, 0) * Vector3::forward * 3.0f, ForceMode::VelocityChange);
        }
    }
};

void BM_Battle(benchmark::State& state) {
    CountBackendAllocations();
    const Variant v = VariantOf(state);
    state.SetLabel(LabelOf(v));
    RuntimeOptions options;
    options.frameStep = kFrame;
    options.fixedDeltaTime = kFixed;
    Runtime rt(options);
    bench::Arena arena({.capsules = v.capsules, .props = v.props});
    for (Rigidbody* rb : arena.bodies) rb->gameObject()->AddComponent<Shover>();
    if (!NavMesh::BuildFromScene()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<Listener> listeners(kListeners);
    std::vector<bz_GlobalCallback<std::int32_t>> callbacks;
    for (Listener& l : listeners) {
        callbacks.push_back(engine::Bind(&l, &Listener::OnEvent));
        bz_GlobalEvent<std::int32_t>::Register(kEvent, callbacks.back());
    }
    for (int i = 0; i < kBots; ++i) {
        auto* o = SceneObject::Create(i < kBots / 2 ? "Red" : "Blue");
        o->set_layer(kBotLayer);
        o->transform()->set_position(Spot(i * 5));
        auto* bot = o->AddComponent<Bot>();
        bot->index = i;
        if (v.controllers) {
            auto* cc = o->AddComponent<CharacterController>();
            cc->set_height(1.8f);
            cc->set_radius(0.4f);
            cc->set_center({0, 0.9f, 0});
            bot->controller = cc;
        } else {
            auto* body = o->AddComponent<CapsuleCollider>();
            body->set_height(1.8f);
            body->set_radius(0.4f);
            body->set_center({0, 0.9f, 0});
            bot->agent = o->AddComponent<NavMeshAgent>();
            bot->agent->speed = kSpeed;
        }
    }
    MeasureFrames(state, [&] { rt.StepFrame(); });
    StaticReset::RunAll();  // the event bus's listeners go before the listeners do
}
BENCHMARK(BM_Battle)->DenseRange(0, 4)->Iterations(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the same battle on Bullet and Detour alone ----

class RawBattle {
public:
    explicit RawBattle(const Variant& v) : v_(v), world_({.capsules = v.capsules, .props = v.props}) {
        // The mesh is the engine's bake of the same static boxes, used through Detour directly.
        bench::Arena forMesh({.props = v.props});
        NavMesh::BuildFromScene();
        query_ = detail::NavMeshWorld::Get().query();
        probe_.setCollisionShape(&botShape_);
        for (Listener& l : listeners_) callbacks_.push_back(&l);
        for (int i = 0; i < v.capsules; ++i) shoveIn_.push_back(Uniform(1, 3));
        for (int i = 0; i < kBots; ++i) {
            auto b = std::make_unique<RawBot>();
            b->object.setCollisionShape(&botShape_);
            b->object.setCollisionFlags(v.controllers ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT);
            b->walker.Place(*query_, filter_, Spot(i * 5));
            if (v.controllers) b->walker.position = Spot(i * 5);
            world_.world.addCollisionObject(&b->object);
            Place(*b);
            bots_.push_back(std::move(b));
        }
    }
    ~RawBattle() {
        for (auto& b : bots_) world_.world.removeCollisionObject(&b->object);
    }

    void Frame() {
        accumulator_ += kFrame;
        while (accumulator_ >= kFixed) {
            accumulator_ -= kFixed;
            for (std::size_t i = 0; i < shoveIn_.size(); ++i) {
                shoveIn_[i] -= kFixed;
                if (shoveIn_[i] > 0) continue;
                shoveIn_[i] = Uniform(1, 3);
                const Vector3 d = Quaternion::Euler(0, Uniform(0, 360), 0) * Vector3::forward * 3.0f;
                world_.bodies[i]->setLinearVelocity(world_.bodies[i]->getLinearVelocity() +
                                                    btVector3(d.x, d.y, d.z));
                world_.bodies[i]->activate(true);
            }
            world_.world.stepSimulation(kFixed, 0, kFixed);
        }
        for (auto& b : bots_) {
            b->thinkIn -= kFrame;
            if (b->thinkIn <= 0) {
                b->thinkIn = Uniform(1, 3);
                Plan(*b, Spot(static_cast<int>(Uniform(0, 49))));
            }
            b->yaw = Mathf::Repeat(b->yaw + 90.0f * kFrame, 360.0f);
            if (v_.controllers)
                Walk(*b);
            else
                b->walker.Step(*query_, filter_, kFrame, kSpeed, 8.0f);
            Place(*b);
            const Vector3 eye = b->walker.position + Vector3::up * 1.5f;
            const Vector3 to = eye + Quaternion::Euler(0, b->yaw, 0) * Vector3::forward * kRay;
            NotSelfRay ray(&b->object, eye, to);
            world_.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            for (Listener* l : callbacks_) l->OnEvent(ray.hasHit() ? 1 : 0);
        }
    }

private:
    struct RawBot {
        btCollisionObject object;
        bench::RawAgent walker;  // agent bots walk its corridor; controller bots keep their position in it
        float corners[256 * 3];
        int cornerCount = 0, corner = 0;
        float yaw = 0, thinkIn = 0;
    };
    struct NotSelfRay : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        NotSelfRay(const btCollisionObject* s, const Vector3& a, const Vector3& b)
            : ClosestRayResultCallback(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z)), self(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
        }
    };
    struct NotSelfSweep : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* self;
        NotSelfSweep(const btCollisionObject* s, const btVector3& a, const btVector3& b)
            : ClosestConvexResultCallback(a, b), self(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            return p->m_clientObject != self && ClosestConvexResultCallback::needsCollision(p);
        }
    };
    struct Penetrations : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* p) const override { return p->m_clientObject != self; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() < 0)
                push += (w0->getCollisionObject() == self ? 1.0f : -1.0f) * cp.m_normalWorldOnB *
                        -cp.getDistance();
            return 0;
        }
    };

    float Uniform(float lo, float hi) {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return lo + (hi - lo) * static_cast<float>(seed_ % 100000u) / 100000.0f;
    }
    void Place(RawBot& b) {
        const Vector3& p = b.walker.position;
        b.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + 0.9f, p.z)));
        world_.world.updateSingleAabb(&b.object);
    }
    void Plan(RawBot& b, const Vector3& target) {
        if (!v_.controllers) {
            b.walker.Plan(*query_, filter_, target);
            return;
        }
        const Vector3& at = b.walker.position;
        const float ext[3] = {2, 4, 2}, e[3] = {target.x, target.y, target.z}, s[3] = {at.x, at.y, at.z};
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query_->findNearestPoly(s, ext, &filter_, &startRef, start);
        query_->findNearestPoly(e, ext, &filter_, &endRef, end);
        if (startRef == 0 || endRef == 0) return;
        dtPolyRef polys[256];
        int n = 0;
        query_->findPath(startRef, endRef, start, end, &filter_, polys, &n, 256);
        b.cornerCount = 0;
        if (n > 0)
            query_->findStraightPath(start, end, polys, n, b.corners, nullptr, nullptr, &b.cornerCount, 256);
        b.corner = 0;
    }
    // The controller's Bullet work for one move: a penetration test, then up, side and down sweeps.
    void Walk(RawBot& b) {
        while (b.corner < b.cornerCount) {
            const Vector3 d = Vector3{b.corners[b.corner * 3], 0, b.corners[b.corner * 3 + 2]} -
                              Vector3{b.walker.position.x, 0, b.walker.position.z};
            if (d.magnitude() > 0.3f) break;
            ++b.corner;
        }
        Vector3 side;
        if (b.corner < b.cornerCount) {
            const Vector3 d = Vector3{b.corners[b.corner * 3], 0, b.corners[b.corner * 3 + 2]} -
                              Vector3{b.walker.position.x, 0, b.walker.position.z};
            side = d.normalized() * (kSpeed * kFrame);
        }
        btVector3 centre(b.walker.position.x, b.walker.position.y + 0.9f, b.walker.position.z);
        Penetrations pen;
        pen.self = &b.object;
        probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        world_.world.contactTest(&probe_, pen);
        centre += pen.push;
        const btVector3 moves[3] = {btVector3(0, 0.3f, 0), btVector3(side.x, 0, side.z),
                                    btVector3(0, -0.3f - 2.0f * kFrame, 0)};
        for (const btVector3& m : moves) {
            if (m.length2() <= 0) continue;
            const btTransform from(btQuaternion::getIdentity(), centre),
                to(btQuaternion::getIdentity(), centre + m);
            NotSelfSweep sweep(&b.object, centre, centre + m);
            world_.world.convexSweepTest(&botShape_, from, to, sweep);
            centre += m * (sweep.hasHit() ? std::max(0.0f, sweep.m_closestHitFraction - 0.01f) : 1.0f);
        }
        b.walker.position = {centre.x(), centre.y() - 0.9f, centre.z()};
    }

    Variant v_;
    bench::RawArena world_;
    btCapsuleShape botShape_{0.4f, 1.0f};
    btCollisionObject probe_;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::vector<std::unique_ptr<RawBot>> bots_;
    Listener listeners_[kListeners];
    std::vector<Listener*> callbacks_;
    std::vector<float> shoveIn_;
    float accumulator_ = 0;
    std::uint32_t seed_ = 12345;
};

void BM_BattleRaw(benchmark::State& state) {
    CountBackendAllocations();
    const Variant v = VariantOf(state);
    state.SetLabel(LabelOf(v));
    Runtime rt;  // holds the baked mesh
    RawBattle battle(v);
    MeasureFrames(state, [&] { battle.Frame(); });
}
BENCHMARK(BM_BattleRaw)->DenseRange(0, 4)->Iterations(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the mission on the shipped content ----

// A fresh save folder of its own, removed afterwards.
struct BenchSaves {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "skirmish-bench-mission";
    BenchSaves() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchSaves() { std::filesystem::remove_all(path); }
};

// Boots a first launch, whose battle is mission level 1 straight away. False with the reason on failure.
bool BootFirstLaunch(Runtime& rt, const BenchSaves& saves, benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Application::SetContentPath(SKIRMISH_BUILD_CONTENT);
    SaveStore::SetDirectory(saves.path.string());
    const BootResult boot = RunBootToMenu(rt, 3600);
    if (!boot.ok) state.SkipWithError(boot.failure.c_str());
    return boot.ok;
}

void BM_MissionTenBots(benchmark::State& state) {
    CountBackendAllocations();
    BenchSaves saves;
    RuntimeOptions options;
    options.headless = true;
    Runtime rt(options);
    if (!BootFirstLaunch(rt, saves, state)) return;
    AutoPlayer player(rt, 12345);
    if (!rt.RunUntil(MissionRunning, 3600)) {
        state.SkipWithError("the mission did not start");
        return;
    }
    // The player fights on and cannot fall.
    HoldTenBots();
    auto frame = [&] {
        KeepPlayerStanding();
        rt.StepFrame();
    };
    double bots = 0;
    MeasureFrames(state, frame, [&bots] { bots += static_cast<double>(LivingBots()); });
    const double frames = static_cast<double>(state.iterations());
    state.counters["bots"] = bots / frames;
    state.counters["kills"] = BattleData::Settlement.KillCount;
}
BENCHMARK(BM_MissionTenBots)->Iterations(6000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Team deathmatch, five against five: the first launch's mission is played first (as a new player must),
// then the scripted player enters team mode from the menu and fights three minutes of game time. The player
// cannot fall, and once the match is under way its kill target is put out of reach and its clock past the
// measured three minutes, so every measured frame is a battle frame: the counter `battle_frames` says how
// many were fought (a frame after an unexpected end would count as it comes).
bool TeamBattleRunning() {
    return MissionRunning() && BattleData::Mode.playMode == LevelType::PVPTeam;
}

void BM_TeamDeathmatch5v5(benchmark::State& state) {
    CountBackendAllocations();
    BenchSaves saves;
    RuntimeOptions options;
    options.headless = true;
    Runtime rt(options);
    if (!BootFirstLaunch(rt, saves, state)) return;
    AutoPlayer player(rt, 12345, LevelType::PVPTeam);
    if (!rt.RunUntil(TeamBattleRunning, 60 * 60 * 20)) {
        state.SkipWithError("the team battle did not start");
        return;
    }
    // Left alone the match ends at its kill target after about a minute; held open it is three minutes of
    // fighting, the respawn queues refilling both sides as in a long match.
    BattleData::Mode.LevelData->killCount = 1 << 30;
    constexpr std::int32_t kClockSeconds = 4 * 60;
    BattleData::Settlement.PvpCountdown = std::max(BattleData::Settlement.PvpCountdown, kClockSeconds);
    auto frame = [&] {
        KeepPlayerStanding();
        rt.StepFrame();
    };
    double bots = 0, fought = 0;
    const auto t0 = std::chrono::steady_clock::now();
    MeasureFrames(state, frame, [&] {
        if (!TeamBattleRunning()) return;
        fought += 1;
        bots += static_cast<double>(LivingBots());
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["battle_frames"] = fought;
    state.counters["bots"] = fought > 0 ? bots / fought : 0;
    state.counters["kills"] = BattleData::Settlement.PvpCTKillCount + BattleData::Settlement.PvpTKillCount;
    state.counters["wall_s"] = wall;
    state.counters["game_s"] = static_cast<double>(state.iterations()) * options.frameStep;
}
// Three minutes of 1/60 s frames.
BENCHMARK(BM_TeamDeathmatch5v5)->Iterations(3 * 60 * 60)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A first launch's mission autoplayed from the start request to the menu: game seconds per wall second.
void BM_AutoplayedMission(benchmark::State& state) {
    double game = 0, battle = 0, wall = 0, won = 0;
    for (auto _ : state) {
        BenchSaves saves;
        RuntimeOptions options;
        options.headless = true;
        Runtime rt(options);
        if (!BootFirstLaunch(rt, saves, state)) return;
        AutoPlayer player(rt, 12345);
        const auto t0 = std::chrono::steady_clock::now();
        const AutoPlayer::Outcome out = player.Run(60 * 60 * 30);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        if (!out.returned || player.battles().empty()) {
            state.SkipWithError("the mission did not come back to the menu");
            return;
        }
        wall += s;
        game += static_cast<double>(out.frames) * options.frameStep;
        battle += player.battles().front().seconds;
        won += player.battles().front().result == GameOverState::CTWin ? 1 : 0;
        EndRun();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = game / n;
    state.counters["battle_s"] = battle / n;
    state.counters["wall_s"] = wall / n;
    state.counters["speedup"] = game / wall;
    state.counters["won"] = won / n;
}
BENCHMARK(BM_AutoplayedMission)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
