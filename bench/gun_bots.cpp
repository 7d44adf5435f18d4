// Ten gun bots fighting on the small baked test level: five enemy soldiers (T) against five companions
// (CT), spawned from the shipped bot templates with their guns, graphs, bullets and bars, kept immortal so
// the fight goes on. Goal (release build): the bots' share of a frame <= 200 us for the ten, and no heap
// allocation per frame in steady state.
//
// BM_GunBotsAI times the bots' own frame (senses, graph, shot check, motor) driven here; bullets, bars and
// everything else run untimed in the frame. BM_GunBotsFrame times whole frames (physics, navigation agents,
// bullets, everything) for comparison. Counters: us_bots (per frame, all ten), allocs_per_frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "bench/CountingAllocator.h"
#include "bots/BotTypes.h"
#include "bots/kinds/AIShooter.h"
#include "core/pool/PoolManager.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/global/AssetsData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "tools/lib/tables/ConfigTableSource.h"

namespace {

AISingleTData Spawn(AIWeaponType weapon) {
    AISingleTData d;
    d.mouldData.action = AIActionType::Idle;
    d.mouldData.weapon = weapon;
    d.mouldData.detectDistance = 40;
    d.mouldData.attackDistance = 40;
    d.mouldData.combatDistance = 25;
    d.mouldData.loseTargetDistance = 45;
    d.mouldData.loseTargetTime = 3;
    d.mouldData.fieldOfView = 360;
    d.mouldData.strafeMoveType = AIStrafeType::EnterCombat;
    return d;
}

struct Fight {
    engine::Runtime rt;
    std::vector<AIShooter*> bots;

    explicit Fight(bool driveByHand) {
        const std::string root = std::string(SKIRMISH_SOURCE_DIR) + "/content";
        engine::Content::SetRoot(root);
        RegisterBotTypes();
        auto content = std::make_shared<BattleContent>();
        content->tables = ConfigTableSource::ReadDirectory(std::filesystem::path(root) / "tables");
        BattleContent::Set(content);
        AssetsData::Prefabs = engine::Resources::Load<PreCreatedInfo>("LocalData/Data/PreCreatedInfo");
        auto op = engine::SceneManager::LoadSceneAsync("Test/BotArena");
        for (int i = 0; i < 20 && !op->isDone(); ++i) rt.StepFrame();
        BattleData::Mode.state = GameOverState::Gameing;
        BattleData::Mode.IsMissionMode = true;
        PoolManager::WarmPool(AssetsData::Prefabs->commonAssets.AIBulletShooter.prefab.Get(), 200);
        const AIWeaponType guns[] = {AIWeaponType::AK47, AIWeaponType::M4A1, AIWeaponType::MP5,
                                     AIWeaponType::P90, AIWeaponType::Famas};
        for (int i = 0; i < 10; ++i) {
            const bool t = i < 5;
            const float x = 6.0f + static_cast<float>(i % 5) * 2.0f;
            const float z = t ? -11.0f : 11.0f;
            auto tpl = engine::Resources::Load<engine::Template>(t ? "Templates/Bots/Terrorist"
                                                                   : "Templates/Bots/Kestrum");
            engine::SceneObject* o = PoolManager::SpawnObject(tpl, {x, 0, z}, engine::Quaternion::identity);
            auto* bot = o->GetComponent<AIShooter>();
            AISingleTData d = Spawn(guns[i % 5]);
            d.mouldData.damageTargets = static_cast<AIDamageTarget>(t ? (1 << 1) | (1 << 2) : (1 << 0));
            bot->InitAI(d, nullptr, t ? FactionType::T : FactionType::CT, nullptr);
            bot->isImmortal = true;
            if (driveByHand) bot->set_enabled(false);
            bots.push_back(bot);
        }
        for (int i = 0; i < 300; ++i) Step(driveByHand);  // settle: plans, sightings, first shots, pools warm
    }
    ~Fight() {
        AssetsData::Prefabs.reset();
        BattleContent::Set(nullptr);
    }
    void Step(bool driveByHand) {
        if (driveByHand)
            for (AIShooter* b : bots) b->Update();
        rt.StepFrame();
    }
};

void BM_GunBotsAI(benchmark::State& state) {
    Fight fight(true);
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (AIShooter* b : fight.bots) b->Update();
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load() - before;
        const double s = std::chrono::duration<double>(end - start).count();
        seconds += s;
        state.SetIterationTime(s);
        fight.rt.StepFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_bots"] = seconds / frames * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_GunBotsAI)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GunBotsFrame(benchmark::State& state) {
    Fight fight(false);
    long allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        fight.Step(false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += gAllocations.load() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_frame"] = seconds / frames * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_GunBotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
