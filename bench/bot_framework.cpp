// The character framework's cost per bot per frame: senses (staggered sight checks and the current target's
// line of sight), the state machine and the motor, for 10 and 40 bots of the shipped bot template on the
// small baked test level. Half of the bots patrol a waypoint loop, half hold their start; a player figure
// walks a circle through the middle, so bots find, follow, lose and find it again. Goal (release build):
// <= 20 us per bot per frame.
//
// BM_BotFramework times only the framework's update of every bot (the AI's Update is driven here, the rest
// of the frame runs untimed); BM_BotFrame times whole frames (physics, navigation agents, everything) for
// comparison. Counters: us_per_bot, allocs_per_frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/data/BattleData.h"
#include "bench/CountingAllocator.h"
#include "bots/BotTypes.h"
#include "bots/framework/vControlAIShooter.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Battle {
    engine::Runtime rt;
    std::vector<vControlAIShooter*> bots;
    engine::SceneObject* player = nullptr;
    std::shared_ptr<vWaypointAreaRunTime> loop = std::make_shared<vWaypointAreaRunTime>();
    float angle = 0.0f;

    Battle(int count, bool driveByHand) {
        RegisterBotTypes();
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        auto op = engine::SceneManager::LoadSceneAsync("Test/BotArena");
        for (int i = 0; i < 20 && !op->isDone(); ++i) rt.StepFrame();
        BattleData::Mode.state = GameOverState::Gameing;
        for (const engine::Vector3& p : {engine::Vector3(-10, 0, -10), engine::Vector3(10, 0, -10),
                                         engine::Vector3(10, 0, 10), engine::Vector3(-10, 0, 10)}) {
            loop->waypoints.emplace_back();
            loop->waypoints.back().position = p;
            loop->waypoints.back().maxVisitors = count;
            loop->waypoints.back().timeToStay = 0.5f;
        }
        player = engine::SceneObject::Create("Player");
        player->set_tag("Player");
        player->set_layer(8);
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->set_center({0, 0.9f, 0});
        capsule->set_height(1.8f);
        auto tpl = engine::Resources::Load<engine::Template>("Templates/Test/Bot");
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i % 8) * 3.2f - 11.0f;
            const float z = static_cast<float>(i / 8) * 2.5f - 13.0f;
            engine::SceneObject* o = PoolManager::SpawnObject(tpl, {x, 0, z}, engine::Quaternion::identity);
            auto* bot = o->GetComponent<vControlAIShooter>();
            bot->ResetHealth();
            bot->selfStartPosition = {x, 0, z};
            if (i % 2 == 0) bot->waypointArea = loop;
            if (driveByHand) bot->set_enabled(false);
            bots.push_back(bot);
        }
        for (int i = 0; i < 120; ++i) Step(driveByHand);  // settle: first plans, first sightings
    }
    void MovePlayer() {
        angle += 0.01f;
        player->transform()->set_position({std::cos(angle) * 9.0f, 0, std::sin(angle) * 9.0f});
    }
    void Step(bool driveByHand) {
        MovePlayer();
        if (driveByHand)
            for (vControlAIShooter* b : bots) b->UpdateAI();
        rt.StepFrame();
    }
};

void BM_BotFramework(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count, true);
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        battle.MovePlayer();
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (vControlAIShooter* b : battle.bots) b->UpdateAI();
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load() - before;
        const double s = std::chrono::duration<double>(end - start).count();
        seconds += s;
        state.SetIterationTime(s);
        battle.rt.StepFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_bot"] = seconds / frames / count * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_BotFramework)->Arg(10)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BotFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battle battle(count, false);
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        battle.Step(false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += gAllocations.load() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_bot"] = seconds / frames / count * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_BotFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
