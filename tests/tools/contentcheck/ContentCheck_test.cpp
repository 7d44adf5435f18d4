/*
 * Runs the content checker over the project's own content, which must pass, and over temporary
 * copies that are damaged on purpose, which must fail. Each damaged case is a row of data: a
 * function that edits a fresh ContentCopy, and three text fragments that a single violation in the
 * resulting report has to match. The edits must be finished before the checker runs, and the copy
 * must outlive that run because its folder is deleted with it. The real content folder is only
 * read, so cases cannot affect one another.
 */
#include "tools/lib/content/ContentCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Runtime.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

const fs::path kContent = fs::path(SKIRMISH_SOURCE_DIR) / "content";

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string rather
// than an error; the callers notice it later, EditLine because its text is not found and the JSON
// edits because parsing empty input throws.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The folder must exist already, since ofstream creates none.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the data assets and the table sources that a case may break.
class ContentCopy {
public:
    ContentCopy() {
        // fs::copy creates only the last folder of its target, so LocalData has to exist before
        // Data is copied below it. Template folders are not copied here; a case that needs one
        // calls CopyFolder.
        fs::create_directories(root_ / "LocalData");
        fs::copy(kContent / "LocalData" / "Data", root_ / "LocalData" / "Data", fs::copy_options::recursive);
        fs::copy(kContent / "tables", root_ / "tables", fs::copy_options::recursive);
    }
    const fs::path& root() const { return root_; }
    fs::path Table(const std::string& name) const { return root_ / "tables" / (name + ".tsv"); }
    fs::path Asset(const std::string& name) const { return root_ / "LocalData" / "Data" / (name + ".json"); }

    // Table lines are edited as text: the first line containing `find` is replaced (or dropped when
    // `with` is empty).
    void EditLine(const std::string& table, const std::string& find, const std::string& with) {
        std::istringstream in(Read(Table(table)));
        std::string out, line;
        bool done = false;
        while (std::getline(in, line)) {
            // `find` is matched anywhere in the line, so the callers include tabs to pin it to
            // whole columns: "\tKatana\t" does not match a name that merely starts with Katana.
            // After the first match the remaining lines pass through unchanged.
            if (!done && line.find(find) != std::string::npos) {
                done = true;
                if (!with.empty()) out += with + "\n";
                continue;
            }
            out += line + "\n";
        }
        // Stops a case from quietly testing an unbroken table after the sources change. The
        // assertion leaves only this function, before the file is written; the case goes on, but
        // its test is already marked as failed.
        ASSERT_TRUE(done) << find << " not in " << table;
        WriteFile(Table(table), out);
    }
    // Copies a content folder (templates) into the copy.
    void CopyFolder(const std::string& folder) {
        // A folder can be brought in once per copy, as fs::copy without an overwrite option throws
        // on files that are already there. The shared folders are therefore looked for first,
        // which lets one case copy two template folders.
        fs::copy(kContent / folder, root_ / folder, fs::copy_options::recursive);
        // Templates name the shapes and materials they are drawn with.
        for (const char* shared : {"Meshes", "Materials"})
            if (!fs::exists(root_ / shared))
                fs::copy(kContent / shared, root_ / shared, fs::copy_options::recursive);
    }
    // `path` is relative to the copy's root and lacks the ".tpl.json" ending. The file must have
    // been copied in beforehand, or the parse throws. `edit` changes the parsed document in place
    // and the whole file is written again, so layout and key order may differ from the source
    // while the values do not.
    void EditTemplate(const std::string& path, const std::function<void(nlohmann::json&)>& edit) {
        const fs::path file = root_ / (path + ".tpl.json");
        auto j = nlohmann::json::parse(Read(file));
        edit(j);
        WriteFile(file, j.dump(1));
    }
    // Works like EditTemplate, but on the data assets, which the constructor has already copied.
    // `name` has no folder and no ending.
    void EditAsset(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
        auto j = nlohmann::json::parse(Read(Asset(name)));
        edit(j);
        WriteFile(Asset(name), j.dump(1));
    }

private:
    // Must stay declared before root_: members are initialised in declaration order, and root_
    // takes its path from this one.
    test_support::TempDir dir_{"skirmish-contentcheck"};
    fs::path root_ = dir_.path();
};

class ContentCheckTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one gets its own runtime, which
    // outlives everything the test body creates.
    engine::Runtime rt;
};

TEST_F(ContentCheckTest, SampleContentPassesFromTheTableSources) {
    const ContentReport report = ContentCheck::RunFrom(kContent.string(), (kContent / "tables").string());
    EXPECT_TRUE(report.ok()) << report.Format(false);
    // Templates, sprites and clips come with later work: listed, not failed.
    EXPECT_FALSE(report.pending.empty());
    // A pending entry with any other reason fails, so a real problem cannot hide in this list. The
    // list must also not be empty, which means this test has to change once everything is
    // authored.
    for (const auto& p : report.pending)
        EXPECT_NE(p.message.find("not authored yet"), std::string::npos) << p.Describe();
}

// The second argument of RunFrom may be a folder of table sources or, as here, one exported file;
// the same content has to pass with both.
TEST_F(ContentCheckTest, SampleContentPassesFromTheBuiltConfigFile) {
    const fs::path bin = fs::path(SKIRMISH_BINARY_DIR) / "content" / "Configs" / "config.bin";
    if (!fs::exists(bin)) GTEST_SKIP() << "the tables are not exported in this build tree: " << bin;
    const ContentReport report = ContentCheck::RunFrom(kContent.string(), bin.string());
    EXPECT_TRUE(report.ok()) << report.Format(false);
}

// `name` does double duty: it ends the test's name, so it must be unique and made of letters and
// digits, and PrintTo shows it in place of the struct's bytes.
struct BrokenCase {
    const char* name;
    // Called inside the test body with that test's own copy, not when the cases are listed.
    std::function<void(ContentCopy&)> breakIt;
    const char* file;     // the violation's file ends with this
    const char* entry;    // its entry contains this
    const char* message;  // its message contains this
};

// The fixture supplies the runtime, and WithParamInterface supplies GetParam.
class BrokenContentTest : public ContentCheckTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, FailsNamingTheFileAndEntry) {
    const BrokenCase& c = GetParam();
    ContentCopy copy;
    c.breakIt(copy);
    const ContentReport report =
        ContentCheck::RunFrom(copy.root().string(), (copy.root() / "tables").string());
    ASSERT_FALSE(report.ok()) << "the broken copy passed";
    bool found = false;
    // One violation has to match all three fragments; a file from one and a message from another
    // do not count. Further violations are allowed, since one edit can upset several checks.
    for (const auto& v : report.violations) {
        // Compares the end of the path, so the folder in front does not matter: for "x/Bots.tsv"
        // and "Bots.tsv" the comparison starts at 10 - 8 = 2. The size test must come first,
        // because with a shorter path the unsigned subtraction would wrap and compare would throw.
        const bool fileMatches =
            v.file.size() >= std::string(c.file).size() &&
            v.file.compare(v.file.size() - std::string(c.file).size(), std::string::npos, c.file) == 0;
        if (fileMatches && v.entry.find(c.entry) != std::string::npos &&
            v.message.find(c.message) != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.entry << ": ..." << c.message << "...\n"
                       << report.Format(false);
}

// Ninety characters: followed by " {0}" the text is 94 long before anything replaces the
// placeholder. At namespace scope it can be used by a lambda that captures nothing.
const std::string kLong(90, 'x');

// To add a case, pick an entry and a message that only the intended violation contains; a loose
// fragment could be met by a side effect of the same edit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"GunWithoutWeaponsRow",
                   [](ContentCopy& c) { c.EditLine("Weapons", "\tAK47\tEnergy", ""); }, "WeaponInfo.json",
                   "(AK47)", "exactly one Weapons row"},
        BrokenCase{"GunWithTwoWeaponsRows",
                   [](ContentCopy& c) {
                       // The row of AK47_Skin2 is turned into another AK47 row, so the gun ends up
                       // with two while the table keeps its length.
                       c.EditLine("Weapons", "\tAK47_Skin2\t", "43\tAK47\tEnergy\t5\t0\t100\t10\tAK47");
                   },
                   "WeaponInfo.json", "(AK47)", "has 2"},
        BrokenCase{"MeleeWithoutRow", [](ContentCopy& c) { c.EditLine("MeleeWeapon", "\tKatana\t", ""); },
                   "WeaponInfo.json", "(Katana)", "exactly one MeleeWeapon row"},
        BrokenCase{"StarRewardIdsOutOfOrder",
                   [](ContentCopy& c) {
                       // The row is taken from the table itself, so the case does not depend on
                       // its other columns. The first line is the header, which makes `second`
                       // data row 2; only the text before its first tab changes, for example
                       // "2\tx" to "9\tx".
                       const std::string row = Read(c.Table("StarReward"));
                       std::istringstream in(row);
                       std::string header, first, second;
                       std::getline(in, header);
                       std::getline(in, first);
                       std::getline(in, second);
                       c.EditLine("StarReward", second, "9" + second.substr(second.find('\t')));
                   },
                   "StarReward.tsv", "row 2 (ID 9)", "1..N"},
        BrokenCase{"MilitaryRankIdNotPosition",
                   [](ContentCopy& c) { c.EditLine("MilitaryRank", "3\t50\t50", "12\t50\t50"); },
                   "MilitaryRank.tsv", "row 3 (ID 12)", "ID k + 1"},
        BrokenCase{"TaskRowsNotAscending",
                   [](ContentCopy& c) {
                       // The row keeps its place while its ID falls from 103 to 100, below the 101
                       // that comes earlier.
                       c.EditLine("Task", "103\tKillEnemy",
                                  "100\tKillEnemy\t1\t20\tGold\t100\t10\tNone\t0\tUnEquip\tNone\tNone");
                   },
                   "Task.tsv", "ID 100", "ascending ID order"},
        BrokenCase{"RepeatedRobotName",
                   [](ContentCopy& c) { c.EditLine("Bots", "2\tGhost\t", "2\tViper\t1037\tBR\tIcon2\t4"); },
                   "Bots.tsv", "ID 2", "robot name \"Viper\" is taken"},
        BrokenCase{"TooFewBotsForAMatch",
                   [](ContentCopy& c) {
                       // The text is read first because opening the output stream truncates the
                       // file. The cut falls just after the newline that ends row 8, so the header
                       // and eight rows remain. Were there no row 9, npos + 1 would be 0 and the
                       // table would come out empty, which the expected "has 8" would not match.
                       const std::string bots = Read(c.Table("Bots"));
                       std::ofstream(c.Table("Bots"), std::ios::trunc)
                           << bots.substr(0, bots.find("\n9\t") + 1);
                   },
                   "Bots.tsv", "rows", "needs 9 rows with distinct robot names; the table has 8"},
        BrokenCase{"LevelWithoutLevelsRow", [](ContentCopy& c) { c.EditLine("Levels", "30\t", ""); },
                   "Levels.tsv", "ID 30", "no row for mission level or tower floor 30"},
        BrokenCase{"TaskTextTooLongOnceColoured",
                   [](ContentCopy& c) { c.EditLine("Language", "1195\tPlay", "1195\t" + kLong + " {0}"); },
                   "Language.tsv", "ID 1195 column English", "Task 101"},
        BrokenCase{"NamedTextWithoutRow", [](ContentCopy& c) { c.EditLine("Language", "1000\tFree", ""); },
                   "MultiLanguageID", "Free", "text ID 1000 has no row"},
        BrokenCase{"LevelMaxNotItemCount",
                   [](ContentCopy& c) { c.EditAsset("LevelInfo", [](auto& j) { j["levelMax"] = 31; }); },
                   "LevelInfo.json", "levelMax", "must equal the number of items"},
        BrokenCase{"AreaWithoutCells",
                   [](ContentCopy& c) {
                       c.EditAsset("LevelInfo",
                                   [](auto& j) { j["items"][2]["data"]["areas"][1]["areaWidth"] = 0; });
                   },
                   "LevelInfo.json", "items[2].data.areas[1]", "1 or more"},
        // Spawn areas are masks of area bits: a mask of 0 would draw any of the thirty areas, and a bit of an
        // area the level lacks would fall back to its last area.
        BrokenCase{"PlayerAreaMaskSelectsNothing",
                   [](ContentCopy& c) {
                       c.EditAsset("LevelInfo", [](auto& j) { j["items"][0]["data"]["playerArea"] = 0; });
                   },
                   "LevelInfo.json", "items[0].data.playerArea", "selects no area"},
        BrokenCase{"SpawnAreaMaskSelectsAMissingArea",
                   [](ContentCopy& c) {
                       // The mask is 34, bits 1 and 5. The message names Area06 for 32, which is 1
                       // << 5: bits count from zero and area names from one.
                       c.EditAsset("LevelInfo",
                                   [](auto& j) { j["items"][1]["data"]["t"][0]["area"] = 2 | 32; });
                   },
                   "LevelInfo.json", "items[1].data.t[0].area", "selects Area06, which is not among"},
        BrokenCase{"TowerFloorInAnotherScene",
                   [](ContentCopy& c) {
                       // Floors are compared with the first one, index 0, so the odd scene goes
                       // into a later floor.
                       c.EditAsset("LevelInfo",
                                   [](auto& j) { j["floorItems"][3]["data"]["scene"] = "Blood"; });
                   },
                   "LevelInfo.json", "floorItems[3].data.scene", "share the first floor's scene"},
        BrokenCase{"TooFewEliminationWeapons",
                   [](ContentCopy& c) {
                       // Two weapons for three drop places. A braced list of plain strings becomes
                       // a JSON array; it would become an object only if each element were itself
                       // a pair starting with a string.
                       c.EditAsset("LevelInfoPVPModeData", [](auto& j) {
                           j["eliminationWeapons"] = {"AK47", "M4A1"};
                       });
                   },
                   "LevelInfoPVPModeData.json", "eliminationWeapons", "fewer than the 3 drop places"},
        BrokenCase{"EmptyArenaList",
                   [](ContentCopy& c) {
                       // The empty list is spelled out with array(), because a bare {} would not
                       // give a JSON array.
                       c.EditAsset("LevelInfoPVPModeData",
                                   [](auto& j) { j["sniperMaps"] = nlohmann::json::array(); });
                   },
                   "LevelInfoPVPModeData.json", "sniperMaps", "at least one map"},
        BrokenCase{"ReferenceOutsideTheContentRoot",
                   [](ContentCopy& c) {
                       c.EditAsset("PreCreatedInfo", [](auto& j) {
                           j["uiAssets"]["confirmUIPrefab"]["prefab"] = "../outside";
                       });
                   },
                   "PreCreatedInfo.json", "uiAssets.confirmUIPrefab.prefab", "'../outside'"},
        BrokenCase{
            "MalformedAsset",
            [](ContentCopy& c) { c.EditAsset("PropInfo", [](auto& j) { j["props"][0]["descId"] = 3; }); },
            "PropInfo.json", "props[0].descId", "no field"},
        BrokenCase{"MissingAsset", [](ContentCopy& c) { fs::remove(c.Asset("LevelInfoCtrlGroup")); },
                   "LevelInfoCtrlGroup.json", "LevelInfoCtrlGroup", "missing"},
        BrokenCase{"BuffIconWithoutEntry",
                   [](ContentCopy& c) {
                       // The asset loses its first icon entry, but the violation is expected on
                       // the table row that refers to the icon.
                       c.EditAsset("PlayerInfo",
                                   [](auto& j) { j["buffIconDatas"].erase(j["buffIconDatas"].begin()); });
                   },
                   "BattleBuff.tsv", "ID 10101", "IconID 1 has no buffIconDatas entry"},
        BrokenCase{"ObstacleOfAnotherKind",
                   [](ContentCopy& c) {
                       // The folder has to be in the copy before EditTemplate can open a file in
                       // it. The violation is expected on the level record that places the
                       // obstacle, not on the edited template, and the same holds for the obstacle
                       // cases below.
                       c.CopyFolder("DynamicObstacle");
                       c.EditTemplate("DynamicObstacle/MuMen",
                                      [](auto& j) { j["components"][0]["fields"]["type"] = "Normal"; });
                   },
                   "LevelInfo.json", "items[0].data.obstacles[6].type",
                   "is a Normal obstacle, the record says Animator"},
        BrokenCase{"BarrelWithoutItsBomb",
                   [](ContentCopy& c) {
                       c.CopyFolder("DynamicObstacle");
                       c.EditTemplate("DynamicObstacle/Youqitong01", [](auto& j) {
                           // Taken by reference so that the erase reaches the document. The
                           // component is looked up by type, so its position in the template does
                           // not matter.
                           auto& list = j["components"];
                           for (auto it = list.begin(); it != list.end(); ++it)
                               if ((*it)["type"] == "ObstacleBomb") {
                                   // Erasing invalidates the iterator, so the loop has to end here
                                   // and not advance it.
                                   list.erase(it);
                                   break;
                               }
                       });
                   },
                   "LevelInfo.json", "items[0].data.obstacles[7].type", "needs an ObstacleBomb"},
        BrokenCase{"ObstacleWithoutHandle",
                   [](ContentCopy& c) {
                       c.CopyFolder("DynamicObstacle");
                       // Removes by position: the handle must remain the template's first
                       // component for this case to break what it names.
                       c.EditTemplate("DynamicObstacle/LanGan1", [](auto& j) { j["components"].erase(0); });
                   },
                   "LevelInfo.json", "items[0].data.obstacles[4].objType", "has no ObstacleHandle"},
        BrokenCase{"TrapThatDoesNotBuild",
                   [](ContentCopy& c) {
                       c.CopyFolder("DynamicObstacle");
                       c.EditTemplate("DynamicObstacle/TrapSpike", [](auto& j) {
                           // The bad value sits in a child's component, yet the whole template is
                           // expected to be reported as not building.
                           j["children"][0]["components"][0]["fields"]["mode"] = "Sideways";
                       });
                   },
                   "LevelInfo.json", "items[0].data.obstacles[12].objType", "does not build"},
        BrokenCase{"ActionVolumeWithoutItsTarget",
                   [](ContentCopy& c) {
                       c.CopyFolder("DynamicTrigger");
                       // Only the field is removed; the component stays, so the check has to look
                       // inside it and not just for its presence.
                       c.EditTemplate("DynamicTrigger/TriggerAction",
                                      [](auto& j) { j["components"][1]["fields"].erase("actionTarget"); });
                   },
                   "LevelInfo.json", "items[0].data.triggers", "TriggerAIAction with its actionTarget"},
        BrokenCase{"PickUpWithoutItsVolume",
                   [](ContentCopy& c) {
                       // A single template is copied here instead of its whole folder, and
                       // fs::copy does not create the parents of a file's target.
                       fs::create_directories(c.root() / "Templates" / "Bots");
                       fs::copy(kContent / "Templates" / "Bots" / "AIDropWeaponRoot.tpl.json",
                                c.root() / "Templates" / "Bots" / "AIDropWeaponRoot.tpl.json");
                       c.EditTemplate("Templates/Bots/AIDropWeaponRoot",
                                      [](auto& j) { j["components"].erase(1); });
                   },
                   "PreCreatedInfo.json", "teamAssets.AIDropWeaponRoot",
                   "needs a trigger collider and a TriggerDropWeapon"},
        BrokenCase{"UnpooledBotModel",
                   [](ContentCopy& c) {
                       // The first model in the list must be the Terrorist one for the expected
                       // message to appear.
                       c.EditAsset("PreCreatedInfo",
                                   [](auto& j) { j["commonAssets"]["AIModelList"].erase(0); });
                   },
                   "PreCreatedInfo.json", "commonAssets.AIModelList", "Terrorist is spawned"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tables that cannot be read have to end up in the report, as its first violation, and not as an
// exception.
TEST_F(ContentCheckTest, UnreadableTablesAreAViolation) {
    const ContentReport report = ContentCheck::RunFrom(kContent.string(), "/nonexistent/config.bin");
    // Has to stop the test on failure, as front() on an empty list is undefined.
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.violations.front().file, "/nonexistent/config.bin");
    EXPECT_NE(report.Format(false).find("error: /nonexistent/config.bin: tables: cannot be read"),
              std::string::npos);
}

}  // namespace
