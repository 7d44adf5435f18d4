// A mission played from the first launch: the start-up hands over to the top-level controller, which
// goes straight into mission level 1; the level is built, the bots come in waves, the enemies fall, the
// result screen settles the battle and presents it, its next button brings the menu back; a second launch
// reads the settled profile.
//
// The player is the shipped one; the bots' kinds are stand-ins here (what the battle flow calls of them),
// registered under the catalogue's own template paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/data/BattleData.h"
#include "bots/framework/vControlAI.h"
#include "core/pool/PoolManager.h"
#include "data/global/Global.h"
#include "data/profile/FPSStarState.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "flow/ai/FPSAIControl.h"
#include "flow/game/FPSGameControl.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "ui/hud/BattleResUI.h"
#include "ui/hud/BattleUI.h"
#include "ui/hud/CostMoneyUI.h"
#include "ui/hud/DamageValueUI.h"
#include "ui/hud/ItemGetUI.h"
#include "ui/hud/KillInfoUI.h"
#include "ui/menu/GameBoot.h"

namespace fs = std::filesystem;

namespace {

class MissionFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        save_ = fs::temp_directory_path() / ("skirmish-mission-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(save_);
        fs::create_directories(save_);
        content_ = fs::path(SKIRMISH_BINARY_DIR) / "content";
        // The catalogue's bot models, as stand-ins.
        std::ifstream in(content_ / "LocalData" / "Data" / "PreCreatedInfo.json");
        const auto catalogue = nlohmann::json::parse(in);
        for (const auto& model : catalogue["commonAssets"]["AIModelList"]) {
            Register(model["modelPrefab"].get<std::string>(),
                     [](engine::SceneObject& o) { o.AddComponent<vControlAI>(); });
        }
    }
    void TearDown() override {
        for (const auto& p : registered_) engine::Template::UnregisterBuilder(p);
        engine::Debug::SetEchoToStderr(true);
        engine::Debug::SetEnabled(true);
        fs::remove_all(save_);
    }
    void Register(const std::string& path, engine::Template::Builder b) {
        engine::Template::RegisterBuilder(path, std::move(b));
        registered_.push_back(path);
    }
    void Use() {
        engine::Application::SetContentPath(content_.string());
        engine::SaveStore::SetDirectory(save_.string());
    }
    // The stand-in for the player's fire: every enemy in sight falls, reporting its death as a bot does.
    static void ShootEveryEnemy() {
        const auto enemies = FPSAIControl::Instance()->activePersonTObjs;
        for (const auto& w : enemies) {
            engine::SceneObject* bot = w.Get();
            if (bot == nullptr) continue;
            auto* ai = bot->GetComponent<vControlAI>();
            auto report = ai->onDeadDamage;
            ai->KillSelf("Player");
            vDamage damage;
            damage.dealtByPlayer = true;
            damage.reaction_id = 3;  // a head shot
            if (report) report(damage, bot);
        }
    }
    // The result screen on screen, or null.
    static BattleResUI* ResultOnScreen() { return ObjectPoolRoot::ActiveCopy<BattleResUI>(); }
    // Copies of the HUD and of what it shows that are handed out (active), wherever they are.
    static int LiveHudObjects() {
        int n = 0;
        for (engine::Transform* c : ObjectPoolRoot::Root()->Children()) {
            engine::SceneObject* o = c->gameObject();
            if (!o->activeSelf()) continue;
            if (o->GetComponentInChildren<BattleUI>() || o->GetComponentInChildren<KillInfoItem>() ||
                o->GetComponentInChildren<DamageValueUI>() || o->GetComponentInChildren<CostMoneyUI>())
                ++n;
        }
        return n;
    }
    fs::path save_, content_;
    std::vector<std::string> registered_;
};

TEST_F(MissionFlowTest, TheFirstLaunchPlaysMissionOneToTheEndAndSettlesIt) {
    int expectedStars = -1;
    std::int32_t expectedGold = -1;
    FPSShooterWeaponType expectedGun = FPSShooterWeaponType::None;
    {
        engine::Runtime rt;
        Use();
        BootResult boot = RunBootToMenu(rt, 2000);
        ASSERT_TRUE(boot.ok) << boot.failure;
        FPSGameControl* game = FPSGameControl::Instance();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->currentMode, LevelType::Mission);
        EXPECT_EQ(game->currentLevel, 1);
        EXPECT_FALSE(Global::localData()->isFirstEnter);

        bool sawBattle = false;
        bool sawHud = false;
        int kills = 0;
        int frames = 0;
        std::int32_t resultGold = -1;
        bool pressed = false;
        const std::int32_t goldBefore = Global::localData()->playerGold;
        const FPSShooterWeaponType nextGun = FPSWeaponState::GetCurrentLockWeapon();
        while (game->battlesEnded == 0 && frames < 20000) {
            rt.StepFrame();
            ++frames;
            if (BattleData::Mode.state == GameOverState::Gameing &&
                engine::SceneManager::GetActiveScene().name == "Blood") {
                sawBattle = true;
                engine::SceneObject* hudObj = FPSUIControl::Instance()->battleStateUI.Get();
                const BattleUI* hud = hudObj ? hudObj->GetComponent<BattleUI>() : nullptr;
                if (hud != nullptr && hud->isActive) {
                    sawHud = true;
                    kills = std::max(kills, hud->killInfo->activeCount);
                }
                ShootEveryEnemy();
            }
            // The result screen: once it has presented the battle, the player presses next.
            if (BattleResUI* result = ResultOnScreen();
                result != nullptr && result->isPresented && !pressed) {
                EXPECT_TRUE(result->nextBtn->gameObject()->activeSelf());
                EXPECT_EQ(game->battlesEnded, 0) << "the battle waits on the result screen";
                resultGold = result->result.resultGold;
                pressed = true;
                result->nextBtn->onClick();
            }
        }
        EXPECT_TRUE(pressed) << "the battle ended on the result screen";
        EXPECT_GT(resultGold, 0);
        EXPECT_EQ(Global::localData()->playerGold - goldBefore, resultGold);
        EXPECT_TRUE(sawHud) << "the battle ran with its HUD live";
        EXPECT_GT(kills, 0) << "the kills reached the feed";
        EXPECT_EQ(FPSUIControl::Instance()->battleStateUI.Get(), nullptr);
        EXPECT_EQ(LiveHudObjects(), 0) << "no HUD object is left behind";
        ASSERT_EQ(game->battlesEnded, 1) << "frames " << frames;
        EXPECT_TRUE(sawBattle);
        EXPECT_EQ(game->currentState, GameOverState::CTWin);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
        EXPECT_EQ(BattleData::Settlement.KillCount, BattleData::Mode.LevelData->killCount);
        EXPECT_TRUE(FPSAIControl::Instance()->totalActivePersonObjs.empty());
        const auto& s = BattleData::Settlement;
        expectedStars = (s.KillTargetScore >= s.LevelStar1Score) + (s.KillTargetScore >= s.LevelStar2Score) +
                        (s.KillTargetScore >= s.LevelStar3Score);
        expectedGold = Global::localData()->playerGold;
        expectedGun = nextGun;
        EndRun();
    }
    // The next launch reads what the battle settled.
    engine::Runtime rt;
    Use();
    BootResult boot = RunBootToMenu(rt, 2000);
    ASSERT_TRUE(boot.ok) << boot.failure;
    EXPECT_EQ(Global::localData()->currLevel, 2);
    EXPECT_GE(expectedStars, 1);
    EXPECT_EQ(FPSStarState::GetStarState(1).starCount, expectedStars);
    EXPECT_EQ(Global::localData()->playerGold, expectedGold) << "the result's gold was written";
    const WeaponsDefine* nextRow = FPSWeaponState::GetWeaponDefine(expectedGun);
    ASSERT_NE(nextRow, nullptr);
    EXPECT_EQ(FPSWeaponState::GetWeaponState(expectedGun).energy, nextRow->EnergyReward)
        << "the first star charged the next gun";
    EXPECT_EQ(FPSGameControl::Instance()->currentMode, LevelType::None);
}

TEST_F(MissionFlowTest, ABattleTheContentCannotCarryIsRefusedAndTheMenuStays) {
    // A player template without the player in it: the battle refuses to start instead of failing inside it.
    std::ifstream in(content_ / "LocalData" / "Data" / "PreCreatedInfo.json");
    const auto catalogue = nlohmann::json::parse(in);
    Register(catalogue["memoneyAssets"]["PlayerController"]["prefab"].get<std::string>(),
             [](engine::SceneObject&) {});
    engine::Runtime rt;
    Use();
    BootResult boot = RunBootToMenu(rt, 2000);
    ASSERT_TRUE(boot.ok) << boot.failure;
    FPSGameControl* game = FPSGameControl::Instance();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 600; ++i) rt.StepFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
    EXPECT_EQ(game->currentScene, SceneType::GameMain);
    EXPECT_NE(BattleData::Mode.state, GameOverState::Gameing);
    EXPECT_TRUE(FPSAIControl::Instance()->totalActivePersonObjs.empty());
    // A later start request is refused the same way.
    game->OnTryStartBattle(LevelType::Mission, 2);
    for (int i = 0; i < 120; ++i) rt.StepFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "GameMain");
    EXPECT_EQ(game->battlesEnded, 0);
}

}  // namespace
