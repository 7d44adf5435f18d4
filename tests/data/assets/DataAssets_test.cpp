/*
 * Exercises the loading of the game's data assets and the lookups on the loaded structures. The
 * loading tests step the start-up routine frame by frame, against the sample content or a copy
 * with one broken file, and compare the load order and error text. The lookup tests build small
 * structures in memory and check which entry comes back for a match, a duplicate, a missing key or
 * an empty list. The content root and the random source are static settings, so the fixture sets
 * or resets them around each test.
 */
#include "data/assets/DataAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The build must define SKIRMISH_SOURCE_DIR as the source root. Tests that load through this path
// read the real sample data, so editing those files can change their outcome.
const std::string kContent = std::string(SKIRMISH_SOURCE_DIR) + "/content";

// Routines are started on a behaviour, so the loader needs one attached to a scene object, even
// with nothing in it.
struct Host : engine::Behaviour {};

// A private copy of the sample data assets that a test may break.
class ContentCopy {
public:
    ContentCopy() {
        // The parent must exist first: the recursive copy creates the Data directory but not the
        // directories above it.
        fs::create_directories(root_ / "LocalData");
        fs::copy(kContent + "/LocalData/Data", root_ / "LocalData" / "Data", fs::copy_options::recursive);
    }
    std::string root() const { return root_.string(); }
    void Write(const std::string& relative, const std::string& text) {
        // Truncation makes the given text the file's entire content. The temporary stream closes
        // at the end of the statement, so the text is written out before the loader opens the
        // file.
        std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& relative) { fs::remove(root_ / relative); }

private:
    // Must stay declared before root_, whose initialiser reads it: members are initialised in
    // declaration order.
    test_support::TempDir dir_{"skirmish-assets"};
    fs::path root_ = dir_.path();
};

class DataAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again for each test because a broken-asset test leaves the root pointing at its own
        // copy.
        engine::Content::SetRoot(kContent);
        engine::Random::ResetForTests();
    }
    // Tests install scripted sources or seed the generator. Resetting keeps those draws from
    // reaching later tests.
    void TearDown() override { engine::Random::ResetForTests(); }

    // Runs the start-up routine to its end; returns the result and how often the callback ran.
    std::pair<DataAssetLoad, int> RunLoad(bool controlGroup, std::vector<std::int64_t>* frames = nullptr) {
        auto* host = engine::SceneObject::Create("boot")->AddComponent<Host>();
        auto out = std::make_shared<DataAssetLoad>();
        int calls = 0;
        std::size_t seen = 0;
        host->StartRoutine(
            DataAssets::LoadAllAssets(controlGroup, out, [&](const DataAssetLoad&) { ++calls; }));
        // The bound turns a routine that never finishes into a result with calls at 0 instead of
        // an endless loop.
        for (int i = 0; i < 100 && calls == 0; ++i) {
            rt.StepFrame();
            // One frame number is stored per step in which the list grew, not per asset. Two
            // assets loaded in the same step add a single entry, so the caller's check for 7
            // frames would fail.
            if (frames && out->loaded.size() > seen) {
                seen = out->loaded.size();
                frames->push_back(engine::Time::frameCount());
            }
        }
        return {*out, calls};
    }

    engine::Runtime rt;
};

TEST_F(DataAssetsTest, LoadsTheSevenAssetsInOrderOneFrameApart) {
    std::vector<std::int64_t> frames;
    auto [load, calls] = RunLoad(false, &frames);
    ASSERT_TRUE(load.ok()) << load.failure;
    EXPECT_EQ(calls, 1);
    const std::vector<std::string> expected = {
        "LocalData/Data/PreCreatedInfo",      "LocalData/Data/WeaponInfo",
        "LocalData/Data/PlayerInfo",          "LocalData/Data/PropInfo",
        "LocalData/Data/SceneInfo",           "LocalData/Data/LevelInfo",
        "LocalData/Data/LevelInfoPVPModeData"};
    EXPECT_EQ(load.loaded, expected);
    ASSERT_EQ(frames.size(), 7u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << "asset " << i;

    const DataAssetSet& a = load.assets;
    // An ASSERT, because the lines below dereference levelData.
    ASSERT_TRUE(a.preCreatedData && a.weaponData && a.playerData && a.propData && a.sceneData &&
                a.levelData && a.levelPvpData);
    EXPECT_EQ(a.levelData->levelMax, static_cast<std::int32_t>(a.levelData->items.size()));
    EXPECT_GE(a.levelData->items.size(), 5u);
}

TEST_F(DataAssetsTest, ControlGroupReadsOnlyItsOwnLevels) {
    auto [load, calls] = RunLoad(true);
    ASSERT_TRUE(load.ok()) << load.failure;
    const auto normal = DataAssets::AssetPaths(false);
    const auto control = DataAssets::AssetPaths(true);
    // The two path lists may differ in one place, LevelInfo; the PVP level asset is shared.
    // Comparing by index also fixes the order.
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (normal[i] == "LocalData/Data/LevelInfo")
            EXPECT_EQ(control[i], "LocalData/Data/LevelInfoCtrlGroup");
        else
            EXPECT_EQ(control[i], normal[i]);
    }
    EXPECT_EQ(load.loaded, control);
}

struct BrokenCase {
    const char* name;
    const char* file;  // below LocalData/Data/
    const char* text;  // null: the file is removed
    // Equals the file's position in the load order, counted from 0: WeaponInfo is second, so 1,
    // and LevelInfo is sixth, so 5.
    std::size_t loadedBefore;
    const char* mentions;
};

class BrokenAssetTest : public DataAssetsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAssetTest, StopsWithAnErrorNamingTheFile) {
    const BrokenCase& c = GetParam();
    ContentCopy copy;
    if (c.text)
        copy.Write(std::string("LocalData/Data/") + c.file, c.text);
    else
        copy.Remove(std::string("LocalData/Data/") + c.file);
    // Must come after SetUp, which chose the sample root, and before RunLoad. The copy lives to
    // the end of the test, so the second load below reads the same broken files.
    engine::Content::SetRoot(copy.root());

    auto [load, calls] = RunLoad(false);
    // The callback runs once on failure too, so a caller waiting for it still gets its answer.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(load.loaded.size(), c.loadedBefore);
    EXPECT_NE(load.failure.find(c.file), std::string::npos) << load.failure;
    EXPECT_NE(load.failure.find(c.mentions), std::string::npos) << load.failure;
    // This is the last asset in the order, so a load that stops at any of the listed files leaves
    // it null.
    EXPECT_EQ(load.assets.levelPvpData, nullptr);

    DataAssetLoad now = DataAssets::LoadAllAssetsNow(false);
    EXPECT_EQ(now.loaded.size(), c.loadedBefore);
    EXPECT_NE(now.failure.find(c.file), std::string::npos) << now.failure;
}

// A misspelt field and an unknown enum name have to stop the load rather than be skipped or given
// a default, and the message must quote the offending word.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssetTest,
    ::testing::Values(
        BrokenCase{"NotJson", "WeaponInfo.json", "{ this is not json", 1, "not valid JSON"},
        BrokenCase{"UnknownField", "PropInfo.json", R"({"props": [{"tpye": "Grenade"}]})", 3, "tpye"},
        BrokenCase{"UnknownEnumName", "SceneInfo.json", R"({"scenes": [{"type": "Moon"}]})", 4, "Moon"},
        BrokenCase{"Missing", "LevelInfo.json", nullptr, 5, "LocalData/Data/LevelInfo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataAssetsTest, WeaponPropAndSceneLookups) {
    WeaponInfo weapons;
    ShooterWeaponItem ak;
    ak.type = FPSShooterWeaponType::AK47;
    ak.weaponName = "first";
    weapons.shooterWeapons.push_back(ak);
    ak.weaponName = "second";
    weapons.shooterWeapons.push_back(ak);
    MeleeWeaponItem knife;
    knife.type = FPSMeleeWeaponType::Dagger;
    weapons.meleeWeapons.push_back(knife);
    weapons.throwWeapons.push_back(ThrowWeaponItem{});
    weapons.throwWeapons[0].type = FPSThrowWeaponType::M67;

    // Both shooter entries have this type and the first one wins, so a later duplicate is not
    // returned. The enum's type selects which of the three weapon lists is searched.
    EXPECT_EQ(weapons.GetWeaponData(FPSShooterWeaponType::AK47)->weaponName, "first");
    EXPECT_EQ(weapons.GetWeaponData(FPSShooterWeaponType::AWP), nullptr);
    EXPECT_NE(weapons.GetWeaponData(FPSMeleeWeaponType::Dagger), nullptr);
    EXPECT_EQ(weapons.GetWeaponData(FPSMeleeWeaponType::Zombie1), nullptr);
    EXPECT_NE(weapons.GetWeaponData(FPSThrowWeaponType::M67), nullptr);
    EXPECT_EQ(weapons.GetWeaponData(FPSThrowWeaponType::None), nullptr);

    PropInfo props;
    EXPECT_EQ(props.GetPropData(FPSPropType::Grenade), nullptr);
    props.props.push_back(PropItemData{});
    props.props[0].type = FPSPropType::Armor;
    // Comparing addresses shows that the lookup returns a pointer into the list, not a copy. Such
    // a pointer becomes invalid when the vector reallocates.
    EXPECT_EQ(props.GetPropData(FPSPropType::Armor), &props.props[0]);

    SceneInfo scenes;
    scenes.scenes.push_back(SceneItemData{});
    scenes.scenes[0].type = SceneType::Arena3;
    EXPECT_EQ(scenes.GetSceneData(SceneType::Arena3), &scenes.scenes[0]);
    EXPECT_EQ(scenes.GetSceneData(SceneType::Splash), nullptr);
}

// Integer division drops the fraction: 25 / 2 gives 12, -3 / 2 gives -1 and -9 / 2 gives -4, where
// rounding down would give -2 and -5. Start may be greater than end, as in the pair -4 and -5.
TEST_F(DataAssetsTest, RangeAverageTruncatesTowardZero) {
    const std::tuple<int, int, int> cases[] = {{10, 15, 12}, {-3, 0, -1}, {0, 0, 0}, {-4, -5, -4}, {7, 8, 7}};
    for (auto [start, end, avg] : cases) {
        ShooterWeaponItem gun;
        gun.dropOffStart = start;
        gun.dropOffEnd = end;
        EXPECT_EQ(gun.GetRangeAvg(), avg) << start << " " << end;
    }
}

// The keyed lists leave out some keys and start with a recognisable entry, so a test can tell a
// fallback from a real match. selectTypes has one bit per feature: Mission has bits 5 and 13,
// PVPZombie has bit 12.
PlayerInfo SamplePlayerInfo() {
    PlayerInfo p;
    for (auto t : {PlayerIconType::Icon2, PlayerIconType::Icon3})
        p.icons.push_back({t, {"icon" + std::to_string(static_cast<int>(t))}});
    p.countrys.push_back({CountryType::UN, {"UN"}});
    p.countrys.push_back({CountryType::BR, {"BR"}});
    p.killIcons.push_back({KillWeaponType::Dagger, {"Dagger"}});
    p.killIcons.push_back({KillWeaponType::AK47, {"AK47"}});
    p.abIcons.push_back({PlayerAttributeType::BaseDamage, {"Damage"}});
    p.militiaryIcons = {{"rank1"}, {"rank2"}, {"rank3"}};
    p.buffIconDatas.push_back({7, {"buff7"}});
    LevelModeConfigData mission;
    mission.mode = LevelType::Mission;
    mission.selectTypes = (1 << 5) | (1 << 13);
    LevelModeConfigData zombie;
    zombie.mode = LevelType::PVPZombie;
    zombie.selectTypes = 1 << 12;
    p.modes = {mission, zombie};
    return p;
}

TEST_F(DataAssetsTest, IconLookupsFallBackToTheFirstEntry) {
    const PlayerInfo p = SamplePlayerInfo();
    EXPECT_EQ(p.GetIcon(PlayerIconType::Icon3)->path, "icon2");
    EXPECT_EQ(p.GetIcon(PlayerIconType::Icon5)->path, "icon1");
    EXPECT_EQ(p.GetCountry(CountryType::BR)->path, "BR");
    EXPECT_EQ(p.GetCountry(CountryType::JP)->path, "UN");
    // None is a special case: it gives the AK47 entry although that is second in the list. The
    // unlisted M67 falls back to the first entry, Dagger.
    EXPECT_EQ(p.GetKillIcon(KillWeaponType::None)->path, "AK47");
    EXPECT_EQ(p.GetKillIcon(KillWeaponType::M67)->path, "Dagger");
    EXPECT_EQ(p.GetAbIcon(PlayerAttributeType::HealthPoint)->path, "Damage");
    EXPECT_EQ(p.GetMilitiaryLevelIcon(1)->path, "rank1");
    EXPECT_EQ(p.GetMilitiaryLevelIcon(3)->path, "rank3");
    // Levels count from 1, and a level outside the list gives the last rank, not the first, for 0
    // as well as for 4.
    EXPECT_EQ(p.GetMilitiaryLevelIcon(0)->path, "rank3");
    EXPECT_EQ(p.GetMilitiaryLevelIcon(4)->path, "rank3");
    EXPECT_EQ(p.GetBuffIcon(7)->path, "buff7");
    // Buff icons have no fallback, so an unknown id gives null even though the list has an entry.
    EXPECT_EQ(p.GetBuffIcon(8), nullptr);
    EXPECT_EQ(PlayerInfo().GetIcon(PlayerIconType::Icon1), nullptr);
    EXPECT_EQ(PlayerInfo().GetMilitiaryLevelIcon(1), nullptr);
}

TEST_F(DataAssetsTest, ModeSettingsAndFeatureBits) {
    const PlayerInfo p = SamplePlayerInfo();
    EXPECT_EQ(p.GetFunData(LevelType::PVPZombie)->mode, LevelType::PVPZombie);
    EXPECT_EQ(p.GetFunData(LevelType::PVPSniper)->mode, LevelType::Mission);  // no entry: the first
    EXPECT_TRUE(p.IsEnableFun(ModeFunctionType::WeaponRifie, LevelType::Mission));
    EXPECT_TRUE(p.IsEnableFun(ModeFunctionType::PlayerJump, LevelType::Mission));
    EXPECT_FALSE(p.IsEnableFun(ModeFunctionType::PlayerSkill, LevelType::Mission));
    // GetFunData hands out the first entry for a missing mode, but this check does not use that
    // fallback. If it did, Mission's bits would make WeaponRifie read as enabled here.
    EXPECT_FALSE(p.IsEnableFun(ModeFunctionType::WeaponRifie, LevelType::PVPSniper));  // no entry: off

    // None stands for the running battle's mode.
    PlayerInfo::RunningBattleMode = [] { return LevelType::PVPZombie; };
    EXPECT_EQ(p.GetFunData(LevelType::None)->mode, LevelType::PVPZombie);
    EXPECT_TRUE(p.IsEnableFun(ModeFunctionType::PlayerSkill, LevelType::None));
    // The hook is static and would outlive the test. EXPECT failures do not end a test, so this
    // line is still reached after one. With no hook, None leaves the feature off.
    PlayerInfo::RunningBattleMode = nullptr;
    EXPECT_FALSE(p.IsEnableFun(ModeFunctionType::PlayerSkill, LevelType::None));
}

// Gives the three factions different angles and areas, so reading the wrong faction's fields shows
// up as a wrong value. tSpecialArea carries two bits at once, so the enum is used as a mask there.
LevelPVPData Map(SceneType scene, LevelType mode) {
    LevelPVPData m;
    m.sceneType = scene;
    m.levelData.data.mode = mode;
    m.tRotateY = 11;
    m.tArea = AISpecialAreaType::Area02;
    m.tWaypoint = AIWayPoint::WayPoint02;
    m.tSpecialArea = static_cast<AISpecialAreaType>(0b1100);
    m.ctRotateY = 22;
    m.ctArea = AISpecialAreaType::Area03;
    m.zombieRotateY = 33;
    m.zombieArea = AISpecialAreaType::Area04;
    return m;
}

LevelAIMoudleItem Mould(AIModelType model, AIWeaponType weapon) {
    LevelAIMoudleItem item;
    item.data.modelType = model;
    item.data.weapon = weapon;
    return item;
}

TEST_F(DataAssetsTest, ArenaMapsByModeAndScene) {
    LevelInfoPVPModeData pvp;
    pvp.pvpMaps = {Map(SceneType::Arena1, LevelType::PVPTeam), Map(SceneType::Arena2, LevelType::PVPTeam)};
    pvp.meleeMaps = {Map(SceneType::Arena3, LevelType::PVPMelee)};
    pvp.sniperMaps = {Map(SceneType::Arena4, LevelType::PVPSniper)};
    pvp.eliminationMaps = {Map(SceneType::Arena5, LevelType::PVPElimination)};
    pvp.zombieMaps = {Map(SceneType::Arena6, LevelType::PVPZombie)};

    const std::pair<LevelType, const std::vector<LevelPVPData>*> lists[] = {
        {LevelType::PVPMelee, &pvp.meleeMaps},
        {LevelType::PVPSniper, &pvp.sniperMaps},
        {LevelType::PVPElimination, &pvp.eliminationMaps},
        {LevelType::PVPZombie, &pvp.zombieMaps},
        {LevelType::PVPTeam, &pvp.pvpMaps},
        {LevelType::Mission, &pvp.pvpMaps},
        {LevelType::Skyscraper, &pvp.pvpMaps}};
    // Comparing addresses shows that GetMaps returns the stored list itself. Mission and
    // Skyscraper have no list of their own and share pvpMaps with PVPTeam.
    for (auto [mode, list] : lists) EXPECT_EQ(&pvp.GetMaps(mode), list) << static_cast<int>(mode);

    EXPECT_EQ(pvp.GetPVPLevelInfo(SceneType::Arena2, LevelType::PVPTeam), &pvp.pvpMaps[1]);
    // Arena3 is present, but in the melee list; a scene is looked up only among its mode's maps.
    EXPECT_EQ(pvp.GetPVPLevelInfo(SceneType::Arena3, LevelType::PVPTeam), nullptr);

    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(script);
    // GameMain asks for a random map instead of a named one. The draws 1 and 0 serve as indexes,
    // and the upper bound passed is the list size, 2, so it is exclusive.
    script->QueueInts({1, 0});
    EXPECT_EQ(pvp.GetPVPLevelInfo(SceneType::GameMain, LevelType::PVPTeam), &pvp.pvpMaps[1]);
    EXPECT_EQ(pvp.GetPVPLevelInfo(SceneType::GameMain, LevelType::PVPTeam), &pvp.pvpMaps[0]);
    EXPECT_EQ(script->calls()[0].intMax, 2);
    EXPECT_TRUE(script->Exhausted());
}

TEST_F(DataAssetsTest, SpawnEntriesTakeTheFactionsSettingsAndACopiedTemplate) {
    LevelInfoPVPModeData pvp;
    pvp.pvpTMoudles = {Mould(AIModelType::Terrorist, AIWeaponType::AK47),
                       Mould(AIModelType::Terrorist, AIWeaponType::P90)};
    pvp.meleeTMoudles = {Mould(AIModelType::MeleeTerrorist, AIWeaponType::Dagger)};
    pvp.meleeCTMoudles = {Mould(AIModelType::MeleeKestrum, AIWeaponType::Katana)};
    pvp.zombieMoudles = {Mould(AIModelType::Zombie2, AIWeaponType::None)};

    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(script);
    // Every pick draws, even from a list of one.
    script->QueueInts({1, 0, 0, 0, 0});
    const LevelPVPData team = Map(SceneType::Arena1, LevelType::PVPTeam);
    AISingleTData t = pvp.GetTMoudleData(team);
    EXPECT_EQ(t.mouldData.weapon, AIWeaponType::P90);
    EXPECT_FLOAT_EQ(t.rotateY, 11);
    EXPECT_EQ(t.area, AISpecialAreaType::Area02);
    EXPECT_EQ(t.waypoint, AIWayPoint::WayPoint02);
    EXPECT_EQ(static_cast<int>(t.specialArea), 0b1100);
    EXPECT_EQ(t.weight, 1);
    EXPECT_EQ(t.sortIndex, -1);
    EXPECT_EQ(t.triggerRound, -1);
    // Changing the returned template must leave the list entry untouched, or one spawn could alter
    // later ones.
    t.mouldData.weapon = AIWeaponType::Bom;
    EXPECT_EQ(pvp.pvpTMoudles[1].data.weapon, AIWeaponType::P90);

    const LevelPVPData melee = Map(SceneType::Arena3, LevelType::PVPMelee);
    EXPECT_EQ(pvp.GetTMoudleData(melee).mouldData.weapon, AIWeaponType::Dagger);
    const AISingleTData ct = pvp.GetCTMoudleData(melee);
    EXPECT_EQ(ct.mouldData.weapon, AIWeaponType::Katana);
    EXPECT_FLOAT_EQ(ct.rotateY, 22);
    EXPECT_EQ(ct.area, AISpecialAreaType::Area03);
    // Zombies come from the zombie templates even on a PVPTeam map; the map supplies only their
    // placement.
    const AISingleTData z = pvp.GetZombieMoudleData(team);
    EXPECT_EQ(z.mouldData.modelType, AIModelType::Zombie2);
    EXPECT_FLOAT_EQ(z.rotateY, 33);
    // For DeadCT none of the map's placement values are taken over, so the defaults remain, yet a
    // template is still drawn.
    const AISingleTData dead = pvp.GetAIData(team, pvp.zombieMoudles, FactionType::DeadCT);
    EXPECT_FLOAT_EQ(dead.rotateY, 0);
    EXPECT_EQ(dead.area, AISpecialAreaType::Area01);
    EXPECT_TRUE(script->Exhausted());
}

class RandomWeaponsTest : public DataAssetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomWeaponsTest, EveryPlaceGetsAWeapon) {
    const int count = GetParam();
    LevelInfoPVPModeData pvp;
    pvp.eliminationWeapons = {AIWeaponType::AK47, AIWeaponType::M4A1, AIWeaponType::AWP, AIWeaponType::MP5,
                              AIWeaponType::S1897};
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::InitState(seed);
        const auto got = pvp.GetRandomWeapons(count);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(count));
        std::map<AIWeaponType, int> uses;
        for (AIWeaponType w : got) ++uses[w];
        for (auto [w, n] : uses) {
            EXPECT_NE(std::find(pvp.eliminationWeapons.begin(), pvp.eliminationWeapons.end(), w),
                      pvp.eliminationWeapons.end());
            // Places beyond the list repeat it as evenly as it allows.
            EXPECT_LE(n, (count + 4) / 5);
        }
        if (count >= 5) {
            EXPECT_EQ(uses.size(), 5u);
        }
    }
    // The picks must not consume the member list, since later calls draw from it again.
    EXPECT_EQ(pvp.eliminationWeapons.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Counts, RandomWeaponsTest, ::testing::Values(0, 3, 5, 6, 9, 12));

// With nothing to repeat, the result is empty and not the 4 entries asked for, so a caller must
// not index it by the requested count.
TEST_F(DataAssetsTest, RandomWeaponsFromAnEmptyListGiveNothing) {
    EXPECT_TRUE(LevelInfoPVPModeData().GetRandomWeapons(4).empty());
}

}  // namespace
