// Saved profile costs over the sample tables (53 guns, 8 melee items, 100 mission levels, five arena
// modes): the whole-profile read at start-up (ReadAll, with the writes its rules make) of an existing
// profile, the whole-profile write of a new user (SaveAll), and the first start on an empty store (Init).
// Goals (release build): read <= 20 ms, write of a new user <= 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "engine/base/StaticReset.h"
#include "engine/save/SaveStore.h"
#include "tools/lib/tables/ConfigTableSource.h"

namespace {

namespace fs = std::filesystem;

std::string MakeDir() {
    const char* base = std::getenv("SKIRMISH_BENCH_DIR");
    std::string pattern =
        ((base && base[0]) ? fs::path(base) : fs::temp_directory_path()) / "skirmish-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::shared_ptr<ProfileContent> SampleContent() {
    auto c = std::make_shared<ProfileContent>();
    c->tables = ConfigTableSource::ReadDirectory(fs::path(SKIRMISH_SOURCE_DIR) / "content" / "tables");
    c->levelMax = 100;
    for (const auto& row : c->tables->Weapons)
        c->shooterWeapons.push_back({row.Type, FPSWeaponEquipState::Equip2MainSlot, 0, 0});
    for (const auto& row : c->tables->MeleeWeapon)
        c->meleeWeapons.push_back({row.Type, FPSWeaponEquipState::Equip2MeleeSlot});
    c->pvpTypes = {LevelType::PVPMelee, LevelType::PVPSniper, LevelType::PVPTeam, LevelType::PVPElimination,
                   LevelType::PVPZombie};
    for (auto* maps : {&c->pvpMaps, &c->zombieMaps, &c->meleeMaps, &c->sniperMaps, &c->eliminationMaps})
        for (std::int32_t scene : {3, 4, 5, 6, 10, 12}) maps->push_back({scene, scene * 100, scene});
    return c;
}

class Session {
public:
    Session() : dir_(MakeDir()) {
        engine::StaticReset::RunAll();
        engine::SaveStore::SetDirectory(dir_);
        ProfileContent::Set(SampleContent());
    }
    ~Session() {
        engine::StaticReset::RunAll();
        fs::remove_all(dir_);
    }

private:
    std::string dir_;
};

void BM_ReadWholeProfile(benchmark::State& state) {
    Session session;
    {
        LocalData first;
        first.Init();
    }
    for (auto _ : state) {
        LocalData profile;
        profile.ReadAll();
        benchmark::DoNotOptimize(profile.playerGold);
    }
}
BENCHMARK(BM_ReadWholeProfile)->Unit(benchmark::kMillisecond);

void BM_WriteNewUser(benchmark::State& state) {
    Session session;
    LocalData profile;
    profile.Init();
    for (auto _ : state) profile.SaveAll();
}
BENCHMARK(BM_WriteNewUser)->Unit(benchmark::kMillisecond);

void BM_FirstStartOnAnEmptyStore(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        state.ResumeTiming();
        {
            LocalData profile;
            profile.Init();
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartOnAnEmptyStore)->Unit(benchmark::kMillisecond);

}  // namespace
