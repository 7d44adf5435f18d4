// The scripted player of --autoplay --mode on the shipped content: from the menu of a profile that has played
// before, it enters each arena mode and the tower through their own screens and plays one battle of that mode
// to its result and back to the menu; in every mode, the same seed on the same save plays the same battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AutoPlay.h"
#include "battle/data/BattleData.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"
#include "ui/menu/GameBoot.h"

namespace {

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Game time a battle may take before the test gives up (frames of 1/60 s).
constexpr std::int64_t kMaxFrames = 60 * 60 * 10;

struct ModeCase {
    std::string name;
    LevelType mode = LevelType::None;
};

void Use(const test_support::TempDir& saves) {
    engine::Application::SetContentPath(SKIRMISH_BUILD_CONTENT);
    engine::SaveStore::SetDirectory(saves.path());
}

// The first launch heads for mission level 1; the profile is then moved on, so that the next launch stays in
// the menu with every arena map of the sample content open.
void PrepareProfile(const test_support::TempDir& saves) {
    engine::Runtime first;
    Use(saves);
    const BootResult boot = RunBootToMenu(first, 3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    Global::localData()->SaveLevel(10);
    EndRun();
}

class AutoPlayModeTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { engine::Debug::SetEchoToStderr(true); }
};

TEST_P(AutoPlayModeTest, EntersTheModeFromTheMenuAndPlaysOneBattleToItsResult) {
    test_support::TempDir saves("skirmish-autoplay-mode");
    ASSERT_NO_FATAL_FAILURE(PrepareProfile(saves));
    engine::RuntimeOptions options;
    options.seed = 4242;
    options.headless = true;
    engine::Runtime rt(options);
    Use(saves);
    const BootResult boot = RunBootToMenu(rt, 3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    AutoPlayer player(rt, 4242, GetParam().mode);
    const AutoPlayer::Outcome run = player.Run(kMaxFrames);
    EXPECT_TRUE(run.refused.empty()) << run.refused;
    ASSERT_TRUE(run.returned) << "no battle came back to the menu in " << run.frames << " frames";
    ASSERT_FALSE(player.battles().empty());
    const BattleLine& line = player.battles().back();
    EXPECT_EQ(line.mode, GetParam().mode) << FormatBattleLine(line);
    EXPECT_TRUE(line.result == GameOverState::CTWin || line.result == GameOverState::TERWin)
        << FormatBattleLine(line);
    EXPECT_GT(line.seconds, 1.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
    EXPECT_TRUE(FPSAIControl::Instance()->totalActivePersonObjs.empty()) << "every bot is released";
    EndRun();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoPlayModeTest,
                         ::testing::Values(ModeCase{"Melee", LevelType::PVPMelee},
                                           ModeCase{"Sniper", LevelType::PVPSniper},
                                           ModeCase{"Team", LevelType::PVPTeam},
                                           ModeCase{"Elimination", LevelType::PVPElimination},
                                           ModeCase{"Zombie", LevelType::PVPZombie},
                                           ModeCase{"Tower", LevelType::Skyscraper}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// One launch on the save folder with the seed: start-up, then one battle of the mode back to the menu.
std::optional<BattleLine> PlayOnce(const test_support::TempDir& saves, std::uint32_t seed, LevelType mode) {
    engine::RuntimeOptions options;
    options.seed = seed;
    options.headless = true;
    engine::Runtime rt(options);
    Use(saves);
    const BootResult boot = RunBootToMenu(rt, 3600);
    EXPECT_TRUE(boot.ok) << boot.failure;
    if (!boot.ok) return std::nullopt;
    AutoPlayer player(rt, seed, mode);
    const AutoPlayer::Outcome run = player.Run(kMaxFrames);
    EXPECT_TRUE(run.returned) << "no battle came back to the menu in " << run.frames << " frames";
    std::optional<BattleLine> line;
    if (run.returned) line = player.battles().back();
    EndRun();
    return line;
}

class AutoPlayDeterminismTest : public AutoPlayModeTest {};

TEST_P(AutoPlayDeterminismTest, TheSameSeedOnTheSameSavePlaysTheSameBattle) {
    test_support::TempDir first("skirmish-autoplay-same-a");
    test_support::TempDir second("skirmish-autoplay-same-b");
    ASSERT_NO_FATAL_FAILURE(PrepareProfile(first));
    std::filesystem::copy(
        first.path(), second.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::optional<BattleLine> a = PlayOnce(first, 9001, GetParam().mode);
    const std::optional<BattleLine> b = PlayOnce(second, 9001, GetParam().mode);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->mode, GetParam().mode) << FormatBattleLine(*a);
    EXPECT_EQ(FormatBattleLine(*a), FormatBattleLine(*b));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AutoPlayDeterminismTest,
    ::testing::Values(ModeCase{"Mission", LevelType::Mission}, ModeCase{"Melee", LevelType::PVPMelee},
                      ModeCase{"Sniper", LevelType::PVPSniper}, ModeCase{"Team", LevelType::PVPTeam},
                      ModeCase{"Elimination", LevelType::PVPElimination},
                      ModeCase{"Zombie", LevelType::PVPZombie}, ModeCase{"Tower", LevelType::Skyscraper}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
