#include "app/Options.h"

#include <gtest/gtest.h>

#include "tests/support/PrintCase.h"

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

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
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(o->windowWidth, c.width);
        EXPECT_EQ(o->windowHeight, c.height);
        EXPECT_EQ(o->fullscreen, c.fullscreen);
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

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
