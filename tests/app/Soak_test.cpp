// The soak's counts and checks: what it counts in the world and the pools, what it reports as left behind,
// the battles' seeds, the resident size, and a run that cannot start its battle.
#include "app/Soak.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"
#include "ui/menu/GameBoot.h"

namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// A template of a root with one child.
std::shared_ptr<const engine::Template> Pair(const std::string& name) {
    // Each copy is therefore two objects, Part being created under the root; the object counts
    // expected below rest on that two.
    return engine::Template::FromBuilder(
        name, [](engine::SceneObject& root) { engine::SceneObject::Create("Part", &root); });
}

// Rewinds first because the writer left the position at the end of the stream. Lines over 511
// characters arrive in pieces that join up again, an empty stream gives an empty string, and
// closing is left to the caller.
std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) text += buffer;
    return text;
}

TEST(SoakTally, CountsEachPoolsCopiesApartFromTheRestAndEachObjectOnce) {
    engine::Runtime rt;
    auto shell = Pair("Shell");
    auto decal = Pair("Decal");
    PoolManager::WarmPool(shell, 3);
    PoolManager::WarmPool(decal, 1);
    // Taken after the warm-up, so the eight pooled objects are in both tallies and a difference
    // shows only what came later.
    const WorldTally before = TallyWorld(rt.world());
    engine::SceneObject* loose = engine::SceneObject::Create("Loose");
    engine::SceneObject::Create("Child", loose);
    engine::SceneObject* fired = PoolManager::SpawnObject(shell);
    ASSERT_NE(fired, nullptr);
    // A copy of another pool parented under it counts with its own pool.
    engine::SceneObject* mark = PoolManager::SpawnObject(decal);
    // Counting the whole subtree of the shell would now give 4 objects; the tally has to stop
    // where another pool's copy begins.
    mark->transform()->SetParent(fired->transform());
    const WorldTally after = TallyWorld(rt.world());

    EXPECT_EQ(after.objects, rt.world().ObjectCount());
    EXPECT_EQ(after.objects - before.objects, 2u) << "the copies came from the warm pools";
    EXPECT_EQ(after.outsidePools - before.outsidePools, 2u);
    EXPECT_EQ(after.handedOut, 2u);
    ASSERT_EQ(after.pools.size(), 2u);
    const PoolTally& shells = after.pools.at(shell.get());
    EXPECT_EQ(shells.name, "Shell");
    EXPECT_EQ(shells.copies, 3);
    EXPECT_EQ(shells.handedOut, 1);
    EXPECT_EQ(shells.handedOutObjects, 2u) << "the root and its child, not the decal under it";
    EXPECT_EQ(shells.largestIdle, 2u);
    const PoolTally& decals = after.pools.at(decal.get());
    EXPECT_EQ(decals.handedOut, 1);
    EXPECT_EQ(decals.handedOutObjects, 2u);
    EXPECT_EQ(decals.largestIdle, 0u) << "no idle copy";
    // Three shells and one decal make 3 * 2 + 2 = 8 pooled objects; adding the rest must give the
    // total, so nothing is missed or counted twice.
    EXPECT_EQ(after.outsidePools + 3 * 2 + 2, after.objects);

    // Released, the copies are back in their pools and nothing differs from before but the loose objects.
    PoolManager::ReleaseObject(mark, true);
    PoolManager::ReleaseObject(fired);
    engine::Destroy(loose);
    rt.StepFrame();
    EXPECT_TRUE(CompareTallies(before, TallyWorld(rt.world())).empty());
}

// The defaults repeat the start tally the test builds, so a case sets only the figures that
// differ; change one and the other must follow.
struct CompareCase {
    std::string name;
    std::size_t outside = 10;
    std::size_t routines = 4;
    int copies = 3;
    int handedOut = 1;
    std::size_t handedOutObjects = 2;
    std::size_t largestIdle = 2;
    bool poolGone = false;
    bool newPool = false;
    std::vector<std::string> found = {};  // a part of each text reported, in order
};

class SoakCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(SoakCompare, ReportsWhatWasLeftBehindSinceTheStart) {
    const CompareCase& c = GetParam();
    // Stand-ins for the templates: only their addresses are compared.
    const int keys[2] = {0, 0};
    // Two elements of one array give two distinct non-null keys. They must never be dereferenced,
    // which holds only while CompareTallies takes a pool's name from its PoolTally.
    const auto* bullet = reinterpret_cast<const engine::Template*>(&keys[0]);
    const auto* fresh = reinterpret_cast<const engine::Template*>(&keys[1]);
    WorldTally start;
    start.outsidePools = 10;
    start.routines = 4;
    start.pools[bullet] = PoolTally{"Bullet", 3, 1, 2, 2};
    WorldTally now;
    now.outsidePools = c.outside;
    now.routines = c.routines;
    if (!c.poolGone)
        now.pools[bullet] = PoolTally{"Bullet", c.copies, c.handedOut, c.handedOutObjects, c.largestIdle};
    // Two copies are out here, yet nothing may be reported, since the start has no figure to hold
    // them against.
    if (c.newPool) now.pools[fresh] = PoolTally{"Fresh", 5, 2, 5, 1};

    const std::vector<std::string> found = CompareTallies(start, now);
    // Stops on a count mismatch, which keeps c.found[i] in range in the loop.
    ASSERT_EQ(found.size(), c.found.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NE(found[i].find(c.found[i]), std::string::npos) << found[i];
}

// Several has 9 objects outside against 10 at the start, so a drop is reported as well as a rise.
// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoakCompare,
    ::testing::Values(
        CompareCase{.name = "Same"}, CompareCase{.name = "NewPoolIsNotCompared", .newPool = true},
        // A battle that needed more at once than any before grows a pool or a copy's own spare parts.
        CompareCase{.name = "PoolGrew", .copies = 5, .largestIdle = 4},
        CompareCase{
            .name = "ObjectLeft", .outside = 11, .found = {"live objects outside the pools 11, 10 at"}},
        CompareCase{.name = "RoutineLeft", .routines = 5, .found = {"routines 5, 4 at the start"}},
        CompareCase{.name = "CopyNotReleased",
                    .handedOut = 2,
                    .handedOutObjects = 4,
                    .found = {"pool Bullet: 2 copies handed out with 4 objects, 1 with 2 at the start"}},
        CompareCase{.name = "ObjectLeftOnAHandedOutCopy",
                    .handedOutObjects = 3,
                    .found = {"1 copies handed out with 3 objects, 1 with 2"}},
        CompareCase{.name = "PoolGone", .poolGone = true, .found = {"pool Bullet is gone"}},
        CompareCase{.name = "Several",
                    .outside = 9,
                    .routines = 6,
                    .found = {"live objects outside the pools 9", "routines 6"}}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

TEST(SoakSeeds, TheFirstBattlePlaysOnTheRunsSeedAndEachOtherHasItsOwn) {
    // Battles count from 1, and the first takes the run's seed unchanged, so that seed alone is
    // enough to play it again.
    EXPECT_EQ(BattleSeed(12345, 1), 12345u);
    // Starts with the run's seed, so a later battle that falls back on it fails too.
    std::set<std::uint32_t> seen{12345u};
    for (std::int32_t battle = 2; battle <= 200; ++battle) {
        const std::uint32_t seed = BattleSeed(12345, battle);
        EXPECT_EQ(seed, BattleSeed(12345, battle)) << "a run replays from its seed";
        EXPECT_TRUE(seen.insert(seed).second) << "battle " << battle << " repeats a seed";
    }
    EXPECT_NE(BattleSeed(12345, 2), BattleSeed(12346, 2)) << "another run, other seeds";
}

TEST(SoakMemory, TheResidentSizeFollowsTouchedMemory) {
    const std::optional<std::int64_t> before = ResidentBytes();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0);
    constexpr std::size_t kSize = 64u << 20;
    // Filling with 1 writes to the whole block, 67108864 bytes, so its pages become resident;
    // allocated but untouched memory need not.
    std::vector<char> block(kSize, 1);
    const std::optional<std::int64_t> after = ResidentBytes();
    ASSERT_TRUE(after.has_value());
    // Asking for half, 32 MiB, leaves room for other memory the process gives back between the two
    // readings.
    EXPECT_GE(*after - *before, static_cast<std::int64_t>(kSize / 2)) << "resident, not reserved, memory";
    // Reading the block after the second measurement keeps it in use until then.
    EXPECT_EQ(block[kSize - 1], 1);
}

TEST(SoakRun, ABattleThatCannotStartFailsTheRunNamingTheBattleModeAndSeed) {
    engine::Debug::SetEchoToStderr(false);
    test_support::TempDir saves("skirmish-soak-refused");
    engine::RuntimeOptions options;
    options.seed = 5;
    engine::Runtime rt(options);
    engine::Application::SetContentPath(SKIRMISH_BUILD_CONTENT);
    engine::SaveStore::SetDirectory(saves.path());
    const BootResult boot = RunBootToMenu(rt, 3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    // The first launch's mission level 1 loses its areas while its warm-up is under way.
    Global::instance()->levelData->items.front().data.areas.clear();
    SoakSettings settings;
    settings.battles = 3;
    // Missions come first among the modes, which is why battle 1 is expected as a mission.
    settings.everyMode = true;
    settings.seed = 5;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out != nullptr && err != nullptr);
    EXPECT_EQ(RunSoak(rt, settings, out, err), 1);
    const std::string printed = ReadAll(out);
    const std::string failure = ReadAll(err);
    // A tmpfile is deleted when closed, so both texts are read before this.
    std::fclose(out);
    std::fclose(err);
    EXPECT_NE(printed.find("soak battle 1 of 3: mission, seed 5"), std::string::npos) << printed;
    EXPECT_NE(failure.find("soak failed at battle 1 of 3 (mission, seed 5): the battle cannot start"),
              std::string::npos)
        << failure;
    // The command printed for a replay asks for one battle only: battle 1 plays on the run's own
    // seed, so seed 5 leads back to it.
    EXPECT_NE(failure.find("--mode all --battles 1 --seed 5"), std::string::npos) << failure;
    EndRun();
    engine::Debug::SetEchoToStderr(true);
}

}  // namespace
