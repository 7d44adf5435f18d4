#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/pool/PoolManager.h"
#include "data/boot/AssetsData.h"
#include "data/boot/GameData.h"
#include "data/boot/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/LoadingUI.h"
#include "ui/menu/MainUI.h"

namespace fs = std::filesystem;

namespace {

// A fresh save folder and a content root per test; the content is the build's, optionally altered.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        root_ = fs::temp_directory_path() / ("skirmish-boot-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "save");
        fs::create_directories(root_ / "content");
        const fs::path built = fs::path(SKIRMISH_BINARY_DIR) / "content";
        for (const auto& e : fs::directory_iterator(built)) {
            fs::copy(fs::canonical(e.path()), root_ / "content" / e.path().filename(),
                     fs::copy_options::recursive);
        }
    }
    void TearDown() override {
        engine::Debug::SetEchoToStderr(true);
        engine::Debug::SetEnabled(true);
        fs::remove_all(root_);
    }
    // Points the runtime at this test's folders (after the runtime exists: making it resets settings).
    void Use(const fs::path& saveDir) {
        engine::Application::SetContentPath((root_ / "content").string());
        engine::SaveStore::SetDirectory(saveDir.string());
    }
    fs::path root_;
};

}  // namespace

TEST_F(BootTest, FreshStoreBootsToTheMenuThenASecondBootReadsTheProfile) {
    {
        engine::Runtime rt;
        Use(root_ / "save");
        BootResult boot = RunBootToMenu(rt, 2000);
        ASSERT_TRUE(boot.ok) << boot.failure;
        EXPECT_EQ(boot.scene, "GameMain");
        EXPECT_EQ(boot.steps, (std::vector<std::string>{"device", "config", "assets", "profile", "catalogue",
                                                        "ads", "audio", "complete"}));
        EXPECT_TRUE(boot.newUser);
        EXPECT_TRUE(Global::InitComplete);
        ASSERT_NE(Global::localData(), nullptr);
        EXPECT_EQ(Global::localData()->currLevel, 1);
        ASSERT_NE(Global::instance(), nullptr);
        EXPECT_TRUE(Global::instance()->gameObject()->isPersistent());
        // The remote-configuration wait (4 s) is what ends the loading screen's wait.
        EXPECT_GE(boot.frames, 4 * 60);
        EXPECT_EQ(AssetsData::CurrentScene, SceneType::GameMain);
        EXPECT_NE(Global::GetSceneConfig(SceneType::GameMain), nullptr);
        EXPECT_NE(Global::constData(), nullptr);
    }
    engine::Runtime rt;
    Use(root_ / "save");
    BootResult boot = RunBootToMenu(rt, 2000);
    ASSERT_TRUE(boot.ok) << boot.failure;
    EXPECT_FALSE(boot.newUser);
}

TEST_F(BootTest, EachBrokenInputStopsStartUpWithAClearReason) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& content, fs::path& save)> breakIt;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"corrupt configuration file",
         [](const fs::path& content, fs::path&) {
             std::fstream f(content / "Configs" / "config.bin",
                            std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(120);
             f.put('\x5a');
         },
         "config.bin"},
        {"missing data asset",
         [](const fs::path& content, fs::path&) {
             fs::remove(content / "LocalData" / "Data" / "WeaponInfo.json");
         },
         "WeaponInfo"},
        {"unwritable save folder",
         [](const fs::path& content, fs::path& save) {
             save = content / "not-a-folder";
             std::ofstream(save) << "a file where the save folder should be";
             save /= "save";
         },
         "save store"},
    };
    for (const auto& c : cases) {
        SetUp();
        fs::path save = root_ / "save";
        c.breakIt(root_ / "content", save);
        engine::Runtime rt;
        Use(save);
        BootResult boot = RunBootToMenu(rt, 2000);
        EXPECT_FALSE(boot.ok) << c.name;
        EXPECT_NE(boot.failure.find(c.expected), std::string::npos) << c.name << ": " << boot.failure;
        EXPECT_FALSE(Global::InitComplete) << c.name;
        EXPECT_NE(boot.scene, "GameMain") << c.name;
    }
}

TEST_F(BootTest, ASecondBootComponentRemovesItselfAndKeepsTheState) {
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    Global* first = Global::instance();
    LocalData* profile = Global::localData();
    engine::SceneObject* again = engine::SceneObject::Create("Global again");
    engine::Weak<engine::SceneObject> weak(again);
    again->AddComponent<Global>();
    EXPECT_FALSE(weak);
    EXPECT_EQ(Global::instance(), first);
    EXPECT_EQ(Global::localData(), profile);
    EXPECT_TRUE(Global::InitComplete);
}

TEST_F(BootTest, PauseStoresTheLastCloseTimeOnlyOnceTheProfileExists) {
    engine::Runtime rt;
    Use(root_ / "save");
    rt.SetApplicationPaused(true);  // before the boot: nothing to store
    EXPECT_FALSE(engine::SaveStore::Default().KeyExists("QORV_LastCloseAppTime"));
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    engine::SaveStore::Default().DeleteKey("QORV_LastCloseAppTime");
    rt.SetApplicationPaused(true);
    EXPECT_TRUE(engine::SaveStore::Default().KeyExists("QORV_LastCloseAppTime"));
}

TEST_F(BootTest, WarmUpOfTwoModesWarmsOnlyWhatIsCold) {
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    int calls = 0;
    AssetsData::PreLoad(
        LevelType::Mission, [&] { ++calls; }, true);
    EXPECT_TRUE(rt.RunUntil([&] { return calls == 1; }, 2000));
    EXPECT_TRUE(AssetsData::IsPreLoad(AssetsData::PreCreateType::CommonBattle));
    EXPECT_TRUE(AssetsData::IsPreLoad(AssetsData::PreCreateType::CommonShooter));
    EXPECT_TRUE(AssetsData::IsPreLoad(AssetsData::PreCreateType::MissionMode));
    EXPECT_FALSE(AssetsData::IsWorking);
    // The same mode again calls back within the same call.
    AssetsData::PreLoad(
        LevelType::Mission, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    // Team mode after a mission: only its own templates, one per frame; the shared groups end at their gate.
    const std::size_t teamTemplates = 1 + AssetsData::Prefabs->teamAssets.AIDropWeaponList.size();
    const std::int64_t before = engine::Time::frameCount();
    AssetsData::PreLoad(
        LevelType::PVPTeam, [&] { ++calls; }, true);
    EXPECT_TRUE(rt.RunUntil([&] { return calls == 3; }, 2000));
    EXPECT_EQ(static_cast<std::size_t>(engine::Time::frameCount() - before), teamTemplates);
    EXPECT_TRUE(AssetsData::IsPreLoad(AssetsData::PreCreateType::TeamMode));
    EXPECT_FALSE(AssetsData::IsPreLoad(AssetsData::PreCreateType::ZombieMode));
    // Modes with nothing to warm call back at once.
    AssetsData::PreLoad(
        LevelType::PVPEscape, [&] { ++calls; }, true);
    AssetsData::PreLoad(
        LevelType::None, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 5);
}

TEST_F(BootTest, LoadingTheCurrentSceneCompletesAtOnce) {
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    std::vector<float> progress;
    bool done = false;
    AssetsData::StartLoadingScene(
        SceneType::GameMain, [&] { done = true; }, [&](float p) { progress.push_back(p); }, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST(LoadingText, ProgressMapsOntoTheRangeAndRoundsHalfToEven) {
    struct Case {
        float start, end, progress;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 0.8f, "Loading : 80%"}, {0, 1, 0.125f, "Loading : 12%"},  {0, 1, 0.375f, "Loading : 38%"},
        {1, 0, 0.5f, "Loading : 50%"}, {0.5f, 1, 0.5f, "Loading : 75%"}, {0, 1, 1.0f, "Loading : 100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingProgressText(c.start, c.end, c.progress), c.text);
}

TEST(GameData, FactionTagsRewardsAndRateLevels) {
    engine::Runtime rt;
    const std::pair<FactionType, const char*> tags[] = {
        {FactionType::T, "Enemy"},         {FactionType::CT, "CompanionAI"},
        {FactionType::Zombie, "Zombie"},   {FactionType::DeadT, "DeadAI"},
        {FactionType::DeadCT, "DeadAI"},   {FactionType::DeadZombie, "DeadZombie"},
        {static_cast<FactionType>(6), ""},
    };
    for (const auto& [f, tag] : tags) EXPECT_EQ(GameData::GetAIFactionTag(f), tag);
    EXPECT_EQ(GameData::GetOfflineReward(0, 10, 2), 0);
    EXPECT_EQ(GameData::GetOfflineReward(30, 10, 2), 2);  // 2.5 rounds to 2
    EXPECT_EQ(GameData::GetOfflineReward(42, 10, 2), 4);  // 3.5 rounds to 4
    EXPECT_FALSE(GameData::IsGuideLevel(LevelType::PVPTeam));
    EXPECT_TRUE(GameData::IsGuideLevel(LevelType::Mission));  // no profile: level 0 counts as guided
}
