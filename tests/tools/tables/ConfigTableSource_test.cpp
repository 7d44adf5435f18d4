/*
 * Checks how tab-separated text becomes typed config rows, and how bad text is reported. ReadTable
 * takes a table index, the text and a file name, and appends the parsed rows to that table of the
 * Config. The name is used for messages, so these tests need no files on disk. Failures arrive as
 * ConfigSourceError, whose text gives the file, row and column; the table of bad sources compares
 * it word for word.
 */
#include "tools/lib/tables/ConfigTableSource.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

constexpr std::int32_t kStarReward = ConfigTableSchema<StarRewardDefine>::tableIndex;
constexpr std::int32_t kTask = ConfigTableSchema<TaskDefine>::tableIndex;
constexpr std::int32_t kLanguage = ConfigTableSchema<LanguageDefine>::tableIndex;
constexpr std::int32_t kLevels = ConfigTableSchema<LevelsDefine>::tableIndex;

TEST(ConfigTableSource, ListColumnsRepeatedOrPipeSeparated) {
    Config c;
    // Repeated ItemStars columns feed one list in column order, giving 3, 5, 10, while a single
    // cell can hold a list split by pipes. In the second row the blank ItemStars cells add
    // nothing, so the list is just 4, and the blank Duration reads as 0. Both line endings are
    // accepted, and the empty last line makes no row.
    ConfigTableSource::ReadTable(c, kStarReward,
                                 "ID\tItemStars\tItemStars\tItemStars\tFreeItemID\tDuration\r\n"
                                 "1\t3\t5\t10\t1|2|3\t7\r\n"
                                 "2\t4\t\t\t\t\n"
                                 "\n",
                                 "StarReward.tsv");
    ASSERT_EQ(c.StarReward.size(), 2u);
    EXPECT_EQ(c.StarReward[0].ItemStars, (ConfigIntList{3, 5, 10}));
    EXPECT_EQ(c.StarReward[0].FreeItemID, (ConfigIntList{1, 2, 3}));
    EXPECT_EQ(c.StarReward[0].Duration, 7);
    EXPECT_EQ(c.StarReward[1].ItemStars, (ConfigIntList{4}));
    EXPECT_TRUE(c.StarReward[1].FreeItemID.empty());
    EXPECT_EQ(c.StarReward[1].Duration, 0);
}

TEST(ConfigTableSource, EnumsByNameOrNumberColumnsInAnyOrderTextsVerbatim) {
    Config c;
    // Names and numbers may mix within a column: Mode is 9 in one row and PVPTeam in the next, and
    // Type 2 reads as WinMode. The empty AwardType becomes None.
    ConfigTableSource::ReadTable(
        c, kTask, "Mode\tID\tType\tAwardType\n9\t101\tKillEnemy\tAK47\nPVPTeam\t102\t2\t\n", "Task.tsv");
    ConfigTableSource::ReadTable(c, kLanguage, "ID\tEnglish\tCN\n7\tLine\\nTwo  \t\n", "Language.tsv");
    ASSERT_EQ(c.Task.size(), 2u);
    EXPECT_EQ(c.Task[0].Mode, LevelType::None);
    EXPECT_EQ(c.Task[0].Type, TaskType::KillEnemy);
    EXPECT_EQ(c.Task[0].AwardType, GoodsType::AK47);
    EXPECT_EQ(c.Task[1].Mode, LevelType::PVPTeam);
    EXPECT_EQ(c.Task[1].Type, TaskType::WinMode);
    EXPECT_EQ(c.Task[1].AwardType, GoodsType::None);
    ASSERT_EQ(c.Language.size(), 1u);
    // The backslash and "n" stay two characters and the trailing spaces are kept; a reader that
    // trimmed or unescaped cells would alter the texts.
    EXPECT_EQ(c.Language[0].English, "Line\\nTwo  ");
    EXPECT_EQ(c.Language[0].CN, "");
}

struct BadSource {
    std::string name;
    std::int32_t table;
    std::string text;
    std::string message;
};

// gtest finds this by argument lookup, so it must stay in the namespace of BadSource; otherwise a
// failing case would be printed as raw bytes.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

class BadTableSource : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadTableSource, FailsNamingFileRowAndColumn) {
    const BadSource& c = GetParam();
    Config config;
    // Caught by hand because the message is checked as well as the type. An exception of another
    // type leaves the test body and is reported by gtest as a failure.
    try {
        ConfigTableSource::ReadTable(config, c.table, c.text, "dir/T.tsv");
        FAIL() << "expected: " << c.message;
    } catch (const ConfigSourceError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Rows count from 1 at the header, and blank lines count too: in DuplicateID the repeated 1 stands
// after the blank row 4, hence row 5. ScalarColumnTwice has no data rows, so the header alone must
// fail. 4294967296 is 2^32, one more than 32 bits can hold. A bad list element is quoted alone,
// 'x' and not '3|x'. A cell beyond the header has no column name, so its number is given.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadTableSource,
    ::testing::Values(BadSource{"UnknownColumn", kLevels, "ID\tStar1Headshot\tColour\n1\t2\t3\n",
                                "dir/T.tsv: row 1, column Colour: unknown column of Levels"},
                      BadSource{"DuplicateID", kLevels, "ID\tStar1Headshot\n1\t2\n2\t2\n\n1\t5\n",
                                "dir/T.tsv: row 5, column ID: duplicate ID 1 (first at row 2)"},
                      BadSource{"ScalarColumnTwice", kLevels, "ID\tHealthScale\tHealthScale\n",
                                "dir/T.tsv: row 1, column HealthScale: column given twice"},
                      BadSource{"NotAnInteger", kLevels, "ID\tStar1Headshot\n1\t2.5\n",
                                "dir/T.tsv: row 2, column Star1Headshot: '2.5' is not an integer"},
                      BadSource{"IntegerOutOfRange", kLevels, "ID\n4294967296\n",
                                "dir/T.tsv: row 2, column ID: '4294967296' is not an integer"},
                      BadSource{"NotAFloat", kLevels, "ID\tHealthScale\n1\tfast\n",
                                "dir/T.tsv: row 2, column HealthScale: 'fast' is not a number"},
                      BadSource{"UnknownEnumName", kTask, "ID\tType\n1\tKillAll\n",
                                "dir/T.tsv: row 2, column Type: 'KillAll' is not TaskType"},
                      BadSource{"BadListElement", kStarReward, "ID\tItemStars\n1\t3|x\n",
                                "dir/T.tsv: row 2, column ItemStars: 'x' is not an integer"},
                      BadSource{"TooManyCells", kLevels, "ID\n1\t2\n",
                                "dir/T.tsv: row 2, column 2: more cells than the header names"}),
    [](const auto& info) { return info.param.name; });

// A missing directory must throw; returning an empty Config would let a mistyped path pass for
// tables without rows.
TEST(ConfigTableSource, MissingTableFileIsAnError) {
    EXPECT_THROW(ConfigTableSource::ReadDirectory(std::string(SKIRMISH_BINARY_DIR) + "/no-such-tables"),
                 ConfigSourceError);
}

}  // namespace
