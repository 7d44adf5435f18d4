/*
 * Checks how level records are handed out, limited and read, and how their random choices are
 * made. LevelInfo keeps the authored records; GetLevelData returns a clamped deep copy, so play
 * can change its copy while the asset stays as it was. The pickers turn a bit mask into an area or
 * waypoint group, drawing a number when there is a choice. Those tests install a scripted random
 * source, queue the draws before the call, and then inspect the bounds that were asked for. The
 * last tests cover spawn points within an area and reading records from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "data/level/LevelInfo.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "testing/engine/ScriptedRandom.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The random source is global state, so it is reset on both sides of each test. A script neither
// arrives from an earlier test nor stays for a later one.
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::ResetForTests(); }
    void TearDown() override { engine::Random::ResetForTests(); }

    // Installs the scripted source and also returns it, so a test can queue results and look at
    // the recorded calls. It must run before the code that draws.
    std::shared_ptr<engine::ScriptedRandom> Script() {
        auto script = std::make_shared<engine::ScriptedRandom>();
        engine::Random::SetSource(script);
        return script;
    }

    engine::Runtime rt;
};

// The kill count serves as a marker that tells which record a lookup returned.
LevelSingleData Level(std::int32_t killCount) {
    LevelSingleData d;
    d.killCount = killCount;
    return d;
}

// A level with something in every list, so that a copy has everything to share by mistake.
LevelSingleData RichLevel() {
    LevelSingleData d;
    d.killCount = 4;
    d.tCount = 6;
    AISingleTData entry;
    entry.mouldData.detectDistance = 33;
    entry.weight = 3;
    d.t.push_back(entry);
    d.ct.push_back(entry);
    LevelObstacleData obstacle;
    obstacle.animators.push_back(TrapAnimatorData{});
    obstacle.animators[0].duration = 2;
    obstacle.transforms.push_back(TrapTransformData{});
    d.obstacles.push_back(obstacle);
    LevelAreaData area;
    area.areaLength = 2;
    area.areaWidth = 2;
    area.position = engine::Vector3(1, 2, 3);
    d.areas.push_back(area);
    LevelWaypointData group;
    group.waypoint = AIWayPoint::WayPoint03;
    group.waypoints.push_back(WaypointItemData{});
    group.waypoints[0].forwardDirection = engine::Vector3(0, 0, 1);
    d.waypoints.push_back(group);
    d.cameras.push_back(LevelCameraData{});
    d.triggers.push_back(LevelTriggerData{});
    return d;
}

TEST_F(LevelDataTest, LevelNumbersOutOfRangeGiveTheFirstLevel) {
    LevelInfo info;
    for (std::int32_t kills : {11, 12, 13}) info.items.push_back(LevelItem{Level(kills)});
    for (std::int32_t kills : {21, 22}) info.floorItems.push_back(LevelItem{Level(kills)});

    // Level numbers start at 1. With three items, 3 is the last valid number, and 4, 0 and -3 all
    // lead to the first item.
    const std::pair<std::int32_t, std::int32_t> levels[] = {{0, 11}, {-3, 11}, {4, 11},
                                                            {1, 11}, {2, 12},  {3, 13}};
    for (auto [level, kills] : levels)
        EXPECT_EQ(info.GetLevelData(level)->killCount, kills) << "level " << level;
    const std::pair<std::int32_t, std::int32_t> floors[] = {{0, 21}, {3, 21}, {2, 22}};
    for (auto [floor, kills] : floors)
        EXPECT_EQ(info.GetFloorData(floor)->killCount, kills) << "floor " << floor;

    // With no items there is no first level to fall back to, so the result is null.
    EXPECT_EQ(LevelInfo().GetLevelData(1), nullptr);
}

// The rows below fill this struct by position, so its field order must not change without them.
// The fields that start with e hold the values expected after clamping.
struct ClampCase {
    // Becomes part of the test name, so it must be unique and made of letters and digits only.
    const char* name;
    LevelType mode;
    std::int32_t killCount, tCount, ctCount, tCountMax, ctCountMax;
    float tSpawn, ctSpawn;
    std::int32_t pvpGameTime;
    // Expected.
    std::int32_t eKillCount, eTCount, eCtCount, eTCountMax, eCtCountMax;
    float eTSpawn, eCtSpawn;
    std::int32_t ePvpGameTime;
};

class LevelClampTest : public LevelDataTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LevelClampTest, ClampRules) {
    const ClampCase& c = GetParam();
    LevelInfo info;
    LevelSingleData d;
    d.mode = c.mode;
    d.killCount = c.killCount;
    d.tCount = c.tCount;
    d.ctCount = c.ctCount;
    d.tCountMax = c.tCountMax;
    d.ctCountMax = c.ctCountMax;
    d.tSpawnDuration = c.tSpawn;
    d.ctSpawnDuration = c.ctSpawn;
    d.pvpGameTime = c.pvpGameTime;
    info.items.push_back(LevelItem{d});

    const auto got = info.GetLevelData(1);
    EXPECT_EQ(got->killCount, c.eKillCount);
    EXPECT_EQ(got->tCount, c.eTCount);
    EXPECT_EQ(got->ctCount, c.eCtCount);
    EXPECT_EQ(got->tCountMax, c.eTCountMax);
    EXPECT_EQ(got->ctCountMax, c.eCtCountMax);
    EXPECT_FLOAT_EQ(got->tSpawnDuration, c.eTSpawn);
    EXPECT_FLOAT_EQ(got->ctSpawnDuration, c.eCtSpawn);
    EXPECT_EQ(got->pvpGameTime, c.ePvpGameTime);

    // The asset keeps its authored values.
    EXPECT_EQ(info.items[0].data.killCount, c.killCount);
    // GetLevelData must have clamped its copy, leaving the stored item with the raw input.
    EXPECT_EQ(info.items[0].data.tCount, c.tCount);

    // ClampData on the record itself gives the same.
    d.ClampData();
    // The item was stored before this clamp, so both paths began with the same input.
    EXPECT_EQ(d.tCount, c.eTCount);
    EXPECT_EQ(d.pvpGameTime, c.ePvpGameTime);
}

// A mission's time becomes 15 per tCount: 3 gives 45, and -1 gives -15. Other modes keep theirs.
// In a mission, a tCount of 4 with 10 kills is raised to 10, but -1 and 0 stay. tCountMax is
// limited by the count before that raise, so 5 becomes 4 there, and it never drops below 1, as the
// count of 0 shows. A count of -1 sets no such limit. Counts below -1 become -1, ctCountMax 25
// becomes 10, and spawn times end between 0 and 10.
INSTANTIATE_TEST_SUITE_P(Cases, LevelClampTest,
                         ::testing::Values(ClampCase{"MissionKillZero", LevelType::Mission, 0, 3, 0, 8, 5, 1,
                                                     1, 60, 1, 3, 0, 3, 5, 1, 1, 45},
                                           ClampCase{"MissionTCountRaisedToKills", LevelType::Mission, 10, 4,
                                                     0, 5, 5, 1, 1, 60, 10, 10, 0, 4, 5, 1, 1, 150},
                                           ClampCase{"TowerKeepsItsCountAndTime", LevelType::Skyscraper, 10,
                                                     4, 0, 5, 5, 1, 1, 90, 10, 4, 0, 4, 5, 1, 1, 90},
                                           ClampCase{"MissionTCountMinusOne", LevelType::Mission, 1, -1, 0, 5,
                                                     5, 1, 1, 60, 1, -1, 0, 5, 5, 1, 1, -15},
                                           ClampCase{"MissionTCountZero", LevelType::Mission, 3, 0, 0, 5, 5,
                                                     1, 1, 60, 3, 0, 0, 1, 5, 1, 1, 0},
                                           ClampCase{"CountsBelowMinusOne", LevelType::PVPTeam, 1, -7, -4, 5,
                                                     5, 1, 1, 60, 1, -1, -1, 5, 5, 1, 1, 60},
                                           ClampCase{"BotLimits", LevelType::PVPTeam, 1, -1, 0, 0, 25, 1, 1,
                                                     60, 1, -1, 0, 1, 10, 1, 1, 60},
                                           ClampCase{"SpawnTimes", LevelType::PVPTeam, 1, -1, 0, 5, 5, -2,
                                                     12.5f, 60, 1, -1, 0, 5, 5, 0, 10, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDataTest, ChangesToACopyNeverReachTheAssetOrLaterCopies) {
    LevelInfo info;
    info.items.push_back(LevelItem{RichLevel()});
    // A full copy by value, taken before any change, for the comparison of the whole record
    // further down.
    const LevelSingleData before = info.items[0].data;

    auto copy = info.GetLevelData(1);
    // Each write goes through a different nested list, because a list shared with the asset would
    // show up only in its own check.
    copy->t[0].mouldData.detectDistance = 99;
    copy->ct[0].weight = 42;
    copy->obstacles[0].animators[0].duration = 9;
    copy->obstacles[0].transforms[0].localPos = engine::Vector3(5, 5, 5);
    copy->waypoints[0].waypoints[0].forwardDirection = engine::Vector3(1, 0, 0);
    copy->cameras[0].priority = 7;
    copy->triggers[0].jumpHeight = 3;
    // Drawing a point creates the area's picker, which must appear in the copy alone.
    copy->areas[0].GetRandomPos();
    // Comes last, since the lines above still index into the list.
    copy->t.clear();

    const LevelSingleData& asset = info.items[0].data;
    EXPECT_EQ(asset.t.size(), 1u);
    EXPECT_FLOAT_EQ(asset.t[0].mouldData.detectDistance, 33);
    EXPECT_EQ(asset.ct[0].weight, 3);
    EXPECT_FLOAT_EQ(asset.obstacles[0].animators[0].duration, 2);
    EXPECT_EQ(asset.obstacles[0].transforms[0].localPos, engine::Vector3());
    EXPECT_EQ(asset.waypoints[0].waypoints[0].forwardDirection, engine::Vector3(0, 0, 1));
    EXPECT_EQ(asset.cameras[0].priority, 0);
    EXPECT_FLOAT_EQ(asset.triggers[0].jumpHeight, 0.5f);
    EXPECT_FALSE(asset.areas[0].random2d.has_value());
    // Comparing the written form of the whole record also catches changes to fields that have no
    // check of their own above.
    EXPECT_EQ(engine::reflect::WriteJson(asset), engine::reflect::WriteJson(before));

    // A later copy starts from the asset, with a fresh point picker.
    auto again = info.GetLevelData(1);
    EXPECT_FLOAT_EQ(again->t[0].mouldData.detectDistance, 33);
    EXPECT_FALSE(again->areas[0].random2d.has_value());
    EXPECT_EQ(again->areas[0].tempV3, engine::Vector3());
}

// CopyData is the plain copy, without the limits that GetLevelData applies. A kill count of 0
// would otherwise become 1, and the maximum of 50 would be cut down. The authored position is
// kept, while the point picker is dropped.
TEST_F(LevelDataTest, CopyDataDoesNotClampAndDropsRunTimeAreaState) {
    LevelSingleData d = RichLevel();
    d.killCount = 0;
    d.tCountMax = 50;
    d.areas[0].GetRandomPos();
    auto copy = LevelInfo::CopyData(d);
    EXPECT_EQ(copy->killCount, 0);
    EXPECT_EQ(copy->tCountMax, 50);
    EXPECT_FALSE(copy->areas[0].random2d.has_value());
    EXPECT_EQ(copy->areas[0].position, engine::Vector3(1, 2, 3));
    EXPECT_TRUE(LevelInfo::CopyTrapAnimatorData(nullptr).empty());
    EXPECT_TRUE(LevelInfo::CopyTrapTransformData(nullptr).empty());
}

// Level leaves the mode at its default, for which the text is the kill count. In another mode the
// text is empty.
TEST_F(LevelDataTest, TargetTextOnlyForMissions) {
    LevelSingleData d = Level(7);
    EXPECT_EQ(d.GetTargetTxt(), "7");
    d.mode = LevelType::PVPZombie;
    EXPECT_EQ(d.GetTargetTxt(), "");
}

// In the mask, bit n stands for the area numbered n + 1, so bit 4 is Area05.
TEST_F(LevelDataTest, AreaPicker) {
    auto script = Script();
    // Bit 4 alone: Area05, without a draw.
    EXPECT_EQ(LevelSingleData::GetArea(1 << 4), AISpecialAreaType::Area05);
    EXPECT_TRUE(script->calls().empty());

    // No bit or the sign bit: any of the thirty areas.
    script->QueueInts({17, 29});
    // The drawn number counts from zero, so 17 gives Area18. In the second call bit 0 is set as
    // well, but the sign bit outweighs it and the draw covers all areas.
    EXPECT_EQ(LevelSingleData::GetArea(0), AISpecialAreaType::Area18);
    EXPECT_EQ(LevelSingleData::GetArea(INT32_MIN | 1), AISpecialAreaType::Area30);
    ASSERT_EQ(script->calls().size(), 2u);
    EXPECT_EQ(script->calls()[0].intMin, 0);
    // The upper bound is exclusive, so 29 is the highest draw and gives Area30.
    EXPECT_EQ(script->calls()[0].intMax, 30);

    // Several bits: one of them, in value order.
    script->ClearCalls();
    // The candidates are Area03, Area08 and Area30 in that order, so a draw of 1 picks the middle
    // one.
    script->QueueInts({1});
    EXPECT_EQ(LevelSingleData::GetArea((1 << 2) | (1 << 7) | (1 << 29)), AISpecialAreaType::Area08);
    EXPECT_EQ(script->calls()[0].intMax, 3);

    // Bit 30 names no area.
    EXPECT_EQ(LevelSingleData::GetArea(1 << 30), AISpecialAreaType::Area01);

    EXPECT_TRUE(LevelSingleData::IsSelectAreaType(AISpecialAreaType::Area03, 0b100));
    EXPECT_FALSE(LevelSingleData::IsSelectAreaType(AISpecialAreaType::Area02, 0b100));
    // All queued draws must have been used, which shows that no picker skipped a draw it was
    // expected to make.
    EXPECT_TRUE(script->Exhausted());
}

TEST_F(LevelDataTest, WaypointPicker) {
    auto script = Script();
    // Unlike GetArea, an empty mask means no group here, and nothing is drawn.
    EXPECT_EQ(LevelSingleData::GetWaypoint(0), AIWayPoint::None);
    // Waypoint bits match the group number directly, because bit 0 is taken by None. Bit 12 is
    // therefore WayPoint012.
    EXPECT_EQ(LevelSingleData::GetWaypoint(1 << 12), AIWayPoint::WayPoint012);
    EXPECT_EQ(LevelSingleData::GetWaypoint(1 << 25), AIWayPoint::None);
    EXPECT_TRUE(script->calls().empty());

    script->QueueInts({20, 0});
    // With all bits set the draw runs from 1 to 20, so None can't come up.
    EXPECT_EQ(LevelSingleData::GetWaypoint(-1), AIWayPoint::WayPoint020);
    EXPECT_EQ(script->calls()[0].intMin, 1);
    EXPECT_EQ(script->calls()[0].intMax, 21);
    // None is bit 0 and counts like any group.
    EXPECT_EQ(LevelSingleData::GetWaypoint(0b11), AIWayPoint::None);
    // Two bits give two candidates, None and WayPoint01, and the queued 0 takes the first.
    EXPECT_EQ(script->calls()[1].intMax, 2);
    EXPECT_TRUE(LevelSingleData::IsSelectWaypoint(AIWayPoint::WayPoint01, 0b10));
    EXPECT_TRUE(script->Exhausted());
}

TEST_F(LevelDataTest, WeaponPickerAndTemplateClamp) {
    auto script = Script();
    // The draw is the weapon's enum value itself, from 2 up to and including 21.
    script->QueueInts({21});
    EXPECT_EQ(LevelSingleData::RandomWeapon(), AIWeaponType::SG553);
    EXPECT_EQ(script->calls()[0].intMin, 2);
    EXPECT_EQ(script->calls()[0].intMax, 22);

    AISingleBaseData t;
    t.detectDistance = 0.5f;
    t.attackDistance = 500;
    t.fieldOfView = 0;
    // The template still has its default weapon, for which ClampData draws one. The draw has to be
    // queued first, and 2 gives AK47.
    script->QueueInts({2});
    t.ClampData();
    EXPECT_FLOAT_EQ(t.detectDistance, 1);
    EXPECT_FLOAT_EQ(t.attackDistance, 200);
    EXPECT_FLOAT_EQ(t.fieldOfView, 1);
    EXPECT_EQ(t.weapon, AIWeaponType::AK47);

    // Some models override the weapon they were given: CrazyBlaster gets Bom and the two shield
    // models get None. Kestrum keeps its M249.
    const std::pair<AIModelType, AIWeaponType> models[] = {{AIModelType::CrazyBlaster, AIWeaponType::Bom},
                                                           {AIModelType::ShieldBearer, AIWeaponType::None},
                                                           {AIModelType::ShieldTerrorist, AIWeaponType::None},
                                                           {AIModelType::Kestrum, AIWeaponType::M249}};
    for (auto [model, weapon] : models) {
        AISingleBaseData m;
        m.modelType = model;
        m.weapon = AIWeaponType::M249;
        m.ClampData();
        EXPECT_EQ(m.weapon, weapon) << static_cast<int>(model);
    }
    EXPECT_TRUE(script->Exhausted());
}

TEST_F(LevelDataTest, SpawnPointsCoverEveryCellBeforeRepeating) {
    // No script is installed here, so the points come from the ordinary random source and the
    // checks must hold for any order of cells.
    LevelAreaData area;
    area.areaLength = 3;  // columns
    area.areaWidth = 2;   // rows
    area.position = engine::Vector3(10, 4, -6);
    // The second round shows that the picker starts over after all six cells and again visits each
    // one once.
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < 6; ++i) {
            const engine::Vector3 p = area.GetRandomPos();
            EXPECT_FLOAT_EQ(p.y, 4);
            EXPECT_EQ(area.tempV3, p);
            // Cells are 0.5 wide around the centre: 3 columns over x, 2 rows over z.
            const int col = static_cast<int>(std::floor((p.x - 10 + 0.75f) / 0.5f));
            // Adding half the area's size puts its lower edge at 0, and dividing by the cell width
            // gives the index. An x of 10.3 gives 1.05 / 0.5 = 2.1, so column 2; a z of -6.2 gives
            // 0.3 / 0.5 = 0.6, so row 0.
            const int row = static_cast<int>(std::floor((p.z + 6 + 0.5f) / 0.5f));
            EXPECT_GE(col, 0);
            EXPECT_LT(col, 3);
            EXPECT_GE(row, 0);
            EXPECT_LT(row, 2);
            cells.insert({row, col});
        }
        // Six draws fill six different cells only if none of them repeats within the round.
        EXPECT_EQ(cells.size(), 6u) << "cycle " << cycle;
    }
}

// Enums are written by name in the content, and the casts below pin the numbers behind them:
// WayPoint010 is 10, while Area30 is 29 because areas count from zero.
TEST_F(LevelDataTest, LevelRecordsReadFromJsonByName) {
    const auto json = engine::reflect::Json::parse(R"({
        "scene": "Arena2", "mode": "PVPTeam", "playerArea": "Area03", "killCount": 5,
        "t": [{"mouldData": {"modelType": "Zombie2", "weapon": "M4A1"}, "waypoint": "WayPoint010"}],
        "obstacles": [{"objType": "Tower_ZhuoZi03", "type": "TrapLaser", "position": [1, 2, 3]}],
        "areas": [{"area": "Area30", "areaLength": 2, "areaWidth": 3}]
    })");
    LevelSingleData d;
    engine::reflect::ReadJson(json, d);
    EXPECT_EQ(d.scene, SceneType::Arena2);
    EXPECT_EQ(d.mode, LevelType::PVPTeam);
    EXPECT_EQ(d.t[0].mouldData.modelType, AIModelType::Zombie2);
    EXPECT_EQ(d.t[0].mouldData.weapon, AIWeaponType::M4A1);
    EXPECT_EQ(static_cast<int>(d.t[0].waypoint), 10);
    EXPECT_EQ(static_cast<int>(d.obstacles[0].objType), 82);
    EXPECT_EQ(static_cast<int>(d.areas[0].area), 29);
    EXPECT_EQ(d.tCount, -1);  // not in the content: the default stays

    // A name the enum doesn't know must throw, so a misspelt mode can't pass as the default one.
    LevelSingleData bad;
    EXPECT_THROW(engine::reflect::ReadJson(engine::reflect::Json::parse(R"({"mode": "Arena"})"), bad),
                 engine::reflect::ContentError);
}

}  // namespace
