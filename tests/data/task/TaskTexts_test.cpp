// Task descriptions, list titles, slot names and goods names and icons, in two languages.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/utils/Utils.h"
#include "tests/data/task/TaskFixture.h"
#include "tests/support/PrintCase.h"

namespace task_test {
namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

using Slot = FPSWeaponEquipState;
using LT = LevelType;

// The highlight colour as the tags write it, and a value wrapped in those tags.
const std::string kOpen = "<color=#F1810DFF>";
// An empty value still gives the pair of tags, which is what a weapon slot without a name leaves
// in the description.
std::string C(const std::string& value) {
    return kOpen + value + "</color>";
}

// Leaves the ID unset, because a description is made from the row passed in and not from a lookup
// in the Task table.
TaskDefine Row(TaskType type, std::int32_t required, LevelType mode = LT::None) {
    TaskDefine row;
    row.Type = type;
    row.RequiredNumber = required;
    row.Mode = mode;
    return row;
}
// The slot and the head shot flag together pick one of four texts, so both have to be given.
TaskDefine Kill(std::int32_t required, bool headShot, Slot slot, LevelType mode) {
    TaskDefine row = Row(TaskType::KillEnemy, required, mode);
    row.HeadDamage = headShot ? 1 : 0;
    row.KilledWeapon = slot;
    return row;
}
// Takes the row by value and returns the changed copy, so it can be wrapped around Row inside the
// case table.
TaskDefine WithGoods(TaskDefine row, GoodsType goods) {
    row.AdditionalGoodsType = goods;
    return row;
}
TaskDefine WithAttribute(TaskDefine row, PlayerAttributeType type) {
    row.AttributeType = type;
    return row;
}

// One row is read in both languages, so a case covers the choice of the text as well as its
// translation. The cases fill the fields by position.
struct DescriptionCase {
    std::string name;
    TaskDefine row;
    std::string english;
    std::string german;
};
// Keeps the failure message down to the case name instead of the bytes of the struct.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskDescriptionTest : public TaskTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(TaskDescriptionTest, ReadsInTheDeviceLanguage) {
    const DescriptionCase& c = GetParam();
    // The language is set between two calls for the same row: the text is put together at the
    // call, so nothing has to be refreshed after a switch.
    SetLanguage(engine::SystemLanguage::English);
    EXPECT_EQ(Control().GetTaskDes(c.row), c.english);
    SetLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(Control().GetTaskDes(c.row), c.german);
}

// A kill text is chosen by two questions, head shot or not and named slot or not. For 8 head shots
// with the knife that is row 1194, where {0} becomes the knife and {1} becomes 8. Without a slot
// the texts with a lone {0} are used, and the number goes there.
std::vector<DescriptionCase> DescriptionCases() {
    // The mode prefix appears for play, win and kill tasks. Prop, star, mission level and tower
    // tasks carry a mode in some cases here just to show that it is left out. Coins are translated
    // through Language, while Frag X comes from the prop record and RPG has no language row, so
    // both read the same in English and German.
    return {
        {"PlaySniperHasTheModePrefix", Row(TaskType::PlayMode, 3, LT::PVPSniper),
         C("Sniper") + ": Play " + C("3") + " battles",
         C("Scharfschuetze") + ": Spiele " + C("3") + " Kaempfe"},
        {"PlayAnyModeHasNoPrefix", Row(TaskType::PlayMode, 3), "Play " + C("3") + " battles",
         "Spiele " + C("3") + " Kaempfe"},
        {"PlayModeWithoutANameHasNoPrefix", Row(TaskType::PlayMode, 3, LT::PVPTarvix),
         "Play " + C("3") + " battles", "Spiele " + C("3") + " Kaempfe"},
        {"WinZombie", Row(TaskType::WinMode, 4, LT::PVPZombie), C("Zombie") + ": Win " + C("4") + " battles",
         C("Zombies") + ": Gewinne " + C("4") + " Kaempfe"},
        {"KillMissionAnyWeapon", Kill(20, false, Slot::UnEquip, LT::Mission),
         C("Mission") + ": Kill " + C("20") + " enemies", C("Einsatz") + ": Besiege " + C("20") + " Gegner"},
        {"KillHeadShotAnyWeapon", Kill(5, true, Slot::UnEquip, LT::None),
         "Kill " + C("5") + " enemies by head shot", "Besiege " + C("5") + " Gegner per Kopfschuss"},
        {"KillHeadShotWithTheKnife", Kill(8, true, Slot::Equip2MeleeSlot, LT::None),
         "Kill " + C("8") + " enemies by head shot with the " + C("knife"),
         "Besiege " + C("8") + " Gegner per Kopfschuss mit " + C("Messer")},
        {"KillWithTheRPGInTheTower", Kill(6, false, Slot::Equip2RPGSlot, LT::Skyscraper),
         C("Tower") + ": Kill " + C("6") + " enemies with the " + C("RPG"),
         C("Turm") + ": Besiege " + C("6") + " Gegner mit " + C("RPG")},
        {"KillWithASlotWithoutAName", Kill(6, false, Slot::Equip2TankSlot, LT::None),
         "Kill " + C("6") + " enemies with the " + C(""), "Besiege " + C("6") + " Gegner mit " + C("")},
        {"UseGoldNamesTheGold", WithGoods(Row(TaskType::UseGold, 500), GoodsType::Gold),
         "Use " + C("500") + " " + C("coins"), "Verbrauche " + C("500") + " " + C("Muenzen")},
        {"UsePropNamesThePropRecord", WithGoods(Row(TaskType::UseProp, 5), GoodsType::Grenade),
         "Use " + C("5") + " " + C("Frag X"), "Verbrauche " + C("5") + " " + C("Frag X")},
        {"UsePropIgnoresTheMode", WithGoods(Row(TaskType::UseProp, 5, LT::PVPTeam), GoodsType::Grenade),
         "Use " + C("5") + " " + C("Frag X"), "Verbrauche " + C("5") + " " + C("Frag X")},
        {"Stars", Row(TaskType::GetStar, 9, LT::PVPTeam), "Collect " + C("9") + " stars",
         "Sammle " + C("9") + " Sterne"},
        {"Crowns", Row(TaskType::GetCrown, 2), "Collect " + C("2") + " crowns",
         "Sammle " + C("2") + " Kronen"},
        {"MissionLevel", Row(TaskType::MainTaskRechLevel, 12, LT::Mission), "Reach level " + C("12"),
         "Erreiche Level " + C("12")},
        {"TalentNamesTheAttribute",
         WithAttribute(Row(TaskType::TalentRechLevel, 3), PlayerAttributeType::HealthPoint),
         "Upgrade " + C("Health") + " " + C("3") + " times",
         "Verbessere " + C("Leben") + " " + C("3") + " Mal"},
        {"TowerFloors", Row(TaskType::TowerModeRechLevel, 7, LT::Skyscraper),
         "Win " + C("7") + " tower floors", "Gewinne " + C("7") + " Turmetagen"},
        {"MilitaryRank", Row(TaskType::MilitaryRank, 4), "Reach rank " + C("4"), "Erreiche Rang " + C("4")},
        {"NoTypeIsEmpty", Row(TaskType::None, 4), "", ""},
    };
}

INSTANTIATE_TEST_SUITE_P(ByType, TaskDescriptionTest, ::testing::ValuesIn(DescriptionCases()),
                         [](const ::testing::TestParamInfo<DescriptionCase>& info) {
                             // The names have to be unique and free of spaces or punctuation,
                             // since they become part of the test name.
                             return info.param.name;
                         });

class TaskTextsTest : public TaskTest {};

TEST_F(TaskTextsTest, TheModePrefixNamesOnlyModesWithAName) {
    const engine::Color orange = Utils::HexToColor("F1810D");
    // Half of 255 is 127.5, which is expected as 128 and so as 80 in hex, for the green and the
    // alpha alike. That gives 00800080 and shows that the tag follows the colour passed in, alpha
    // included.
    const engine::Color halfGreen(0.0f, 0.5f, 0.0f, 0.5f);
    // The colon and the space belong to the prefix and stand outside the colour tags, so a mode
    // without a name leaves neither of them at the start of a description.
    EXPECT_EQ(Control().GetLevelTypeString(LT::PVPMelee, orange), C("Melee") + ": ");
    EXPECT_EQ(Control().GetLevelTypeString(LT::PVPTeam, halfGreen), "<color=#00800080>Team</color>: ");
    EXPECT_EQ(Control().GetLevelTypeString(LT::PVPElimination, orange), C("Elimination") + ": ");
    // Covers named modes without a text, None, and the number 42, so a value from a newer table
    // has to end in an empty prefix too.
    for (LT none : {LT::PVPTarvix, LT::PVPDefensive, LT::PVPEscape, LT::None, static_cast<LT>(42)})
        EXPECT_EQ(Control().GetLevelTypeString(none, orange), "") << static_cast<int>(none);
}

TEST_F(TaskTextsTest, SlotNamesAndListTitles) {
    // German is used because its words differ from the slot and list names in the code, so a name
    // that skipped the language table would stand out.
    SetLanguage(engine::SystemLanguage::German);
    const std::vector<std::pair<Slot, std::string>> slots = {
        {Slot::UnEquip, ""},
        {Slot::Equip2MainSlot, "Gewehr"},
        {Slot::Equip2SniperSlot, "Scharfschuetzengewehr"},
        {Slot::Equip2ShotgunSlot, "Schrotflinte"},
        {Slot::Equip2MeleeSlot, "Messer"},
        {Slot::Equip2ThrowSlot, "Granate"},
        {Slot::Equip2RPGSlot, "RPG"},
        {Slot::Equip2PropSlot, ""},
        {Slot::Equip2TankSlot, ""},
        {Slot::Equip2ZombieSlot, "Klauen"},
    };
    // The slots share one line of checks, so the number is printed to tell which of them failed.
    for (const auto& [slot, name] : slots)
        EXPECT_EQ(Control().GetModeTypeString(slot), name) << static_cast<int>(slot);

    EXPECT_EQ(Control().GetTaskTypeDes(TaskTimeEnum::daily), "Taeglich");
    EXPECT_EQ(Control().GetTaskTypeDes(TaskTimeEnum::weekly), "Woechentlich");
    EXPECT_EQ(Control().GetTaskTypeDes(TaskTimeEnum::permanent), "Dauerhaft");
    // A number that names no list gives an empty title instead of the title of some other list.
    EXPECT_EQ(Control().GetTaskTypeDes(static_cast<TaskTimeEnum>(3)), "");
}

TEST_F(TaskTextsTest, TextsWithoutALanguageRowShowError) {
    UseTables([] {
        Tables t;
        // Leaves a single row, the text for played battles. The other tables keep their defaults.
        t.Language = "ID\tEnglish\n1195\tPlay {0} battles\n";
        return t;
    }());
    // The lookup of the mode's name fails on its own: the word Error takes its place inside the
    // coloured prefix, and the rest of the sentence is built as usual.
    EXPECT_EQ(Control().GetTaskDes(Row(TaskType::PlayMode, 3, LT::PVPSniper)),
              C("Error") + ": Play " + C("3") + " battles");
    // Here the sentence itself has no row. Error has no placeholder, so the number 3 disappears
    // along with the text.
    EXPECT_EQ(Control().GetTaskDes(Row(TaskType::GetStar, 3)), "Error");
}

// --- Goods

struct GoodsCase {
    // A case holds the answers of three lookups for the same goods, which go wrong in different
    // ways: one gives an empty text, one gives no value and one gives an icon without a path.
    std::string name;
    GoodsType goods;
    // The name as it stands in a task description, translated for gold.
    std::string englishDescriptionName;
    // Empty optional where no name can be found, which is not the same as an empty name.
    std::optional<std::string> displayName;
    std::string icon;  // the icon's content path, "" for none
};
// Shows a failing case by its name.
void PrintTo(const GoodsCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodsTextTest : public TaskTest, public ::testing::WithParamInterface<GoodsCase> {};

// The goods row decides the class, and the class decides the source: gold from the pre-created
// assets, a prop from its prop record, a weapon from its weapon record.
TEST_P(GoodsTextTest, NameAndIconByClass) {
    const GoodsCase& c = GetParam();
    EXPECT_EQ(Control().GetGoodsTypeString(c.goods), c.englishDescriptionName);
    EXPECT_EQ(Control().GetGoodsNameByGoodsType(c.goods), c.displayName);
    EXPECT_EQ(Control().GetSpriteByGoodsType(c.goods).path, c.icon);
}

// Three cases end in the same blank result for different reasons: Armor has a goods row but no
// prop record, Zombie1 belongs to a class without name or icon here, and M4A1 has no goods row at
// all.
INSTANTIATE_TEST_SUITE_P(
    ByClass, GoodsTextTest,
    ::testing::Values(GoodsCase{"Gold", GoodsType::Gold, "coins", "Gold", "UI/Gold/Single"},
                      GoodsCase{"Prop", GoodsType::Grenade, "Frag X", "Frag X", "UI/Props/Grenade"},
                      GoodsCase{"PropWithoutAssetRecord", GoodsType::Armor, "", std::nullopt, ""},
                      GoodsCase{"Weapon", GoodsType::AK47, "AK-47", "AK-47", "UI/Weapons/AK47_2"},
                      GoodsCase{"ZombieArm", GoodsType::Zombie1, "", std::nullopt, ""},
                      GoodsCase{"WithoutConfigRow", GoodsType::M4A1, "", std::nullopt, ""}),
    [](const ::testing::TestParamInfo<GoodsCase>& info) { return info.param.name; });

TEST_F(TaskTextsTest, GoldDisplayNameIsTheSameInEveryLanguage) {
    SetLanguage(engine::SystemLanguage::German);
    // Gold has two names: the display name is the fixed word Gold, while the description name
    // below follows the language. Replacing one lookup by the other would change what players read
    // in German.
    EXPECT_EQ(Control().GetGoodsNameByGoodsType(GoodsType::Gold), std::optional<std::string>("Gold"));
    EXPECT_EQ(Control().GetGoodsTypeString(GoodsType::Gold), "Muenzen");
    EXPECT_EQ(Control().GetGoodsTypeString(GoodsType::Grenade), "Frag X");
}

TEST_F(TaskTextsTest, AMissingGoodsRowIsReported) {
    std::vector<std::string> logged;
    // The list is attached to the tables in use, before the lookup whose message it should catch.
    tables_->TableLogger.targets.push_back([&](std::string_view m) { logged.emplace_back(m); });
    EXPECT_EQ(Control().GetGoodsTypeString(GoodsType::M4A1), "");
    // One lookup must leave one message; the assertion also guards the index in the next line.
    ASSERT_EQ(logged.size(), 1u);
    // The number of the goods type serves as the row ID, so the message for M4A1 names 13, one
    // past the AK47 row with ID 12.
    EXPECT_EQ(logged[0], "GetGoodsConfigByID failed, ID: 13");
}

}  // namespace
}  // namespace task_test
