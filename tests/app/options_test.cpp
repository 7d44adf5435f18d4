/*
 * Feeds argument lists to ParseOptions and checks either the parsed fields or the error text.
 * Three tables of cases cover the window, the autoplay mode and the battle count; each table is
 * run by one parameterised test that first asserts whether a value came back and then checks only
 * that side. A last test covers the list of modes and their names.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/PrintCase.h"

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// The size and fullscreen are compared only when ok is true, errorPart only when it is false, so
// the other side's zeros and empty strings are fillers.
struct WindowOptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    int width, height;
    bool fullscreen;
    const char* errorPart;
};

class WindowOptions : public ::testing::TestWithParam<WindowOptionCase> {};

TEST_P(WindowOptions, SizeAndFullscreenParseOrFailWithTheReason) {
    const WindowOptionCase& c = GetParam();
    std::string error;
    const auto o = ParseOptions(c.args, error);
    // Stops on a mismatch, so the fields below are read only from a value that exists.
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(o->windowWidth, c.width);
        EXPECT_EQ(o->windowHeight, c.height);
        EXPECT_EQ(o->fullscreen, c.fullscreen);
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// A size of 1x1 passes while a width of 0 is refused, and 99999 is refused with a message that
// names 16384. In the fullscreen row the flag precedes --window, and both take effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOptions,
    ::testing::Values(WindowOptionCase{"defaults", {}, true, 1280, 720, false, ""},
                      WindowOptionCase{"size", {"--window", "800x600"}, true, 800, 600, false, ""},
                      WindowOptionCase{
                          "fullscreen", {"--fullscreen", "--window", "1x1"}, true, 1, 1, true, ""},
                      WindowOptionCase{"noHeight", {"--window", "800x"}, false, 0, 0, false, "WIDTHxHEIGHT"},
                      WindowOptionCase{"zero", {"--window", "0x600"}, false, 0, 0, false, "not '0x600'"},
                      WindowOptionCase{"huge", {"--window", "99999x10"}, false, 0, 0, false, "16384"},
                      WindowOptionCase{"signed", {"--window", "-5x10"}, false, 0, 0, false, "-5x10"},
                      WindowOptionCase{"letters", {"--window", "axb"}, false, 0, 0, false, "axb"},
                      WindowOptionCase{"missing", {"--window"}, false, 0, 0, false, "needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing row's LevelType::None is a filler: without a parsed value there is no mode to compare.
struct ModeOptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    LevelType mode;
    const char* errorPart;
};

class ModeOptions : public ::testing::TestWithParam<ModeOptionCase> {};

TEST_P(ModeOptions, TheAutoplayModeParsesByNameOrFailsWithTheChoices) {
    const ModeOptionCase& c = GetParam();
    std::string error;
    const auto o = ParseOptions(c.args, error);
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(o->autoplayMode, c.mode);
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// Names are matched by case: team parses, while Team is refused and quoted back. Most passing rows
// give --mode without --autoplay, which is accepted; leaving --mode out gives Mission.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModeOptions,
    ::testing::Values(ModeOptionCase{"missionWhenOmitted", {"--autoplay"}, true, LevelType::Mission, ""},
                      ModeOptionCase{"mission", {"--mode", "mission"}, true, LevelType::Mission, ""},
                      ModeOptionCase{"melee", {"--mode", "melee"}, true, LevelType::PVPMelee, ""},
                      ModeOptionCase{"sniper", {"--mode", "sniper"}, true, LevelType::PVPSniper, ""},
                      ModeOptionCase{"team", {"--autoplay", "--mode", "team"}, true, LevelType::PVPTeam, ""},
                      ModeOptionCase{
                          "elimination", {"--mode", "elimination"}, true, LevelType::PVPElimination, ""},
                      ModeOptionCase{"zombie", {"--mode", "zombie"}, true, LevelType::PVPZombie, ""},
                      ModeOptionCase{"tower", {"--mode", "tower"}, true, LevelType::Skyscraper, ""},
                      ModeOptionCase{"unknown", {"--mode", "Team"}, false, LevelType::None, "not 'Team'"},
                      ModeOptionCase{"missing", {"--mode"}, false, LevelType::None, "needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a passing row an empty battles is itself the expected result: the parser leaves an omitted
// count empty, so it can be told from a given one.
struct BattlesOptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    std::optional<std::int32_t> battles;
    bool everyMode;
    const char* errorPart;
};

class BattlesOptions : public ::testing::TestWithParam<BattlesOptionCase> {};

TEST_P(BattlesOptions, TheBattleCountAndEveryModeParseOrFailWithTheReason) {
    const BattlesOptionCase& c = GetParam();
    std::string error;
    const auto o = ParseOptions(c.args, error);
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (c.ok) {
        // Both sides are optionals, and two empty ones are equal, so the omitted count is checked
        // too.
        EXPECT_EQ(o->battles, c.battles);
        EXPECT_EQ(o->everyMode, c.everyMode);
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// 2147483648 is one above the largest std::int32_t, so it must be refused, not wrapped to a
// negative count. The beforeAutoplay row gives --battles first, so the need for --autoplay can be
// judged only after the later arguments are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattlesOptions,
    ::testing::Values(
        BattlesOptionCase{"oneBattleWhenOmitted", {"--autoplay"}, true, std::nullopt, false, ""},
        BattlesOptionCase{"count", {"--autoplay", "--battles", "20"}, true, 20, false, ""},
        BattlesOptionCase{
            "beforeAutoplay", {"--battles", "7", "--autoplay", "--mode", "all"}, true, 7, true, ""},
        BattlesOptionCase{"everyModeAlone", {"--mode", "all"}, true, std::nullopt, true, ""},
        BattlesOptionCase{"zero", {"--autoplay", "--battles", "0"}, false, std::nullopt, false, "not '0'"},
        BattlesOptionCase{
            "negative", {"--autoplay", "--battles", "-3"}, false, std::nullopt, false, "not '-3'"},
        BattlesOptionCase{
            "letters", {"--autoplay", "--battles", "ten"}, false, std::nullopt, false, "not 'ten'"},
        BattlesOptionCase{"tooLarge",
                          {"--autoplay", "--battles", "2147483648"},
                          false,
                          std::nullopt,
                          false,
                          "from 1 to 2147483647"},
        BattlesOptionCase{
            "missing", {"--autoplay", "--battles"}, false, std::nullopt, false, "needs a value"},
        BattlesOptionCase{
            "withoutAutoplay", {"--battles", "5"}, false, std::nullopt, false, "needs --autoplay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayModeList, EveryModeOnceInTheOrderPlayedEachNamedAsItsOptionIs) {
    const std::vector<LevelType>& modes = AutoplayModes();
    ASSERT_EQ(modes.size(), 7u);
    EXPECT_EQ(modes.front(), LevelType::Mission) << "a first launch's battle is a mission";
    // Going from mode to name and back fails if two modes share a name, because the lookup can
    // return only one of them.
    for (LevelType mode : modes) EXPECT_EQ(AutoplayModeByName(AutoplayModeName(mode)), mode);
}
