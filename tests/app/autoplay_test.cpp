// The scripted player of --autoplay on the shipped content: a first launch goes into mission level 1, the
// player wins it through its own controls and the menu comes back; the reopened profile holds the
// settlement; the same seed plays the same battle.
#include "app/AutoPlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/data/BattleData.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/FPSStarState.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"
#include "ui/hud/BattleResUI.h"
#include "ui/menu/GameBoot.h"

namespace {

// Game time a mission may take before the test gives up (frames of 1/60 s).
constexpr std::int64_t kMaxFrames = 60 * 60 * 15;

struct Played {
    std::optional<BattleLine> line;
    std::string scene;
    std::int32_t killCount = 0;
    std::int32_t killTarget = -1;
    bool botsLeft = true;
    int stars = -1;
    // The mission result screen the battle ended on: presented to its end, and the gold it paid.
    bool resultPresented = false;
    std::int32_t resultGold = -1;
    std::int32_t goldBefore = 0;
    std::int32_t goldAfter = 0;
};

class AutoPlayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetEchoToStderr(false); }
    void TearDown() override { engine::Debug::SetEchoToStderr(true); }

    static void Use(engine::Runtime&, const test_support::TempDir& saves) {
        engine::Application::SetContentPath(SKIRMISH_BUILD_CONTENT);
        engine::SaveStore::SetDirectory(saves.path());
    }

    // One launch on the save folder: start-up, then the scripted player until the battle is back at the menu.
    static Played Play(const test_support::TempDir& saves, std::uint32_t seed) {
        Played out;
        engine::RuntimeOptions options;
        options.seed = seed;
        options.headless = true;
        engine::Runtime rt(options);
        Use(rt, saves);
        const BootResult boot = RunBootToMenu(rt, 3600);
        EXPECT_TRUE(boot.ok) << boot.failure;
        if (!boot.ok) return out;
        out.goldBefore = Global::localData()->playerGold;
        AutoPlayer player(rt, seed);
        const AutoPlayer::Outcome run = player.Run(kMaxFrames);
        EXPECT_TRUE(run.returned) << "the battle did not come back to the menu in " << run.frames
                                  << " frames";
        if (!player.battles().empty()) out.line = player.battles().front();
        out.scene = engine::SceneManager::GetActiveScene().name;
        out.killCount = BattleData::Settlement.KillCount;
        if (BattleData::Mode.LevelData) out.killTarget = BattleData::Mode.LevelData->killCount;
        out.botsLeft = !FPSAIControl::Instance()->totalActivePersonObjs.empty();
        const auto& s = BattleData::Settlement;
        out.stars = (s.KillTargetScore >= s.LevelStar1Score) + (s.KillTargetScore >= s.LevelStar2Score) +
                    (s.KillTargetScore >= s.LevelStar3Score);
        // The result screen is back in its pool, holding what it showed.
        for (engine::Transform* c : ObjectPoolRoot::Root()->Children()) {
            if (const auto* result = c->gameObject()->GetComponent<BattleResUI>()) {
                out.resultPresented = result->isPresented;
                out.resultGold = result->result.resultGold;
            }
        }
        out.goldAfter = Global::localData()->playerGold;
        EndRun();
        return out;
    }
};

TEST_F(AutoPlayTest, AFirstLaunchWinsMissionOneAndTheReopenedProfileHoldsIt) {
    test_support::TempDir saves("skirmish-autoplay");
    const Played played = Play(saves, 12345);
    ASSERT_TRUE(played.line.has_value());
    const BattleLine& line = *played.line;
    EXPECT_EQ(line.mode, LevelType::Mission);
    EXPECT_EQ(line.level, 1);
    EXPECT_EQ(line.result, GameOverState::CTWin) << FormatBattleLine(line);
    EXPECT_GT(line.seconds, 1.0);
    EXPECT_EQ(played.scene, "GameMain");
    EXPECT_EQ(played.killCount, played.killTarget);
    EXPECT_FALSE(played.botsLeft) << "every bot is released with the battle";
    EXPECT_TRUE(played.resultPresented) << "the battle ended on the result screen, pressed through";
    EXPECT_GT(played.resultGold, 0);
    EXPECT_EQ(played.goldAfter - played.goldBefore, played.resultGold);

    // The next launch reads what the battle settled, and the scripted player goes on to level 2.
    engine::Runtime rt;
    Use(rt, saves);
    const BootResult boot = RunBootToMenu(rt, 3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    EXPECT_FALSE(boot.newUser);
    EXPECT_FALSE(Global::localData()->isFirstEnter);
    EXPECT_EQ(Global::localData()->currLevel, 2);
    EXPECT_GT(Global::localData()->killCount, 0) << "the player's kills count toward the lifetime total";
    EXPECT_EQ(FPSStarState::GetStarState(1).starCount, played.stars);
    EXPECT_EQ(Global::localData()->playerGold, played.goldAfter) << "the result's gold was written";
    if (played.stars >= 1) {
        // A first star charged the next gun to unlock.
        const FPSShooterWeaponType next = FPSWeaponState::GetCurrentLockWeapon();
        const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(next);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FPSWeaponState::GetWeaponState(next).energy, row->EnergyReward);
    }
    EXPECT_EQ(FPSGameControl::Instance()->currentMode, LevelType::None) << "no battle starts by itself";
    AutoPlayer player(rt, 12345);
    for (int i = 0; i < 600 && FPSGameControl::Instance()->currentScene == SceneType::GameMain; ++i)
        rt.StepFrame();
    EXPECT_EQ(FPSGameControl::Instance()->currentMode, LevelType::Mission);
    EXPECT_EQ(FPSGameControl::Instance()->currentLevel, 2);
    EXPECT_NE(FPSGameControl::Instance()->currentScene, SceneType::GameMain);
}

TEST_F(AutoPlayTest, TheSameSeedPlaysTheSameBattle) {
    std::optional<BattleLine> first, second, other;
    {
        test_support::TempDir saves("skirmish-autoplay-a");
        first = Play(saves, 777).line;
    }
    {
        test_support::TempDir saves("skirmish-autoplay-b");
        second = Play(saves, 777).line;
    }
    {
        test_support::TempDir saves("skirmish-autoplay-c");
        other = Play(saves, 778).line;
    }
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(FormatBattleLine(*first), FormatBattleLine(*second));
    EXPECT_EQ(first->hash, second->hash);
    EXPECT_NE(first->hash, other->hash) << "the hash follows the play";
}

TEST_F(AutoPlayTest, ALevelWithoutSpawnAreasIsRefusedWithALoggedErrorAndTheMenuStays) {
    test_support::TempDir saves("skirmish-autoplay-refused");
    test_support::LogCapture log;
    engine::Runtime rt;
    Use(rt, saves);
    const BootResult boot = RunBootToMenu(rt, 3600);
    ASSERT_TRUE(boot.ok) << boot.failure;
    // The first launch has asked for mission level 1; its warm-up is still under way when its content loses
    // the level's areas.
    FPSGameControl* game = FPSGameControl::Instance();
    ASSERT_EQ(game->currentMode, LevelType::Mission);
    Global::instance()->levelData->items.front().data.areas.clear();
    AutoPlayer player(rt, 1);
    const AutoPlayer::Outcome out = player.Run(3600);
    EXPECT_FALSE(out.returned);
    EXPECT_NE(out.refused.find("no spawn areas"), std::string::npos) << out.refused;
    EXPECT_TRUE(log.Mentions("the battle cannot start", engine::LogType::Error));
    EXPECT_EQ(game->battlesRefused, 1);
    EXPECT_EQ(game->currentScene, SceneType::GameMain);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
    EXPECT_TRUE(FPSAIControl::Instance()->totalActivePersonObjs.empty());
    EXPECT_TRUE(player.battles().empty());
}

TEST(BattleLineText, NamesTheModeLevelResultSecondsAndHash) {
    BattleLine line;
    line.mode = LevelType::Mission;
    line.level = 3;
    line.result = GameOverState::TERWin;
    line.seconds = 61.25;
    line.hash = 0xabcdef0123ull;
    EXPECT_EQ(FormatBattleLine(line),
              "battle Mission level 3: TERWin after 61.2 game seconds, hash 000000abcdef0123");
}

}  // namespace
