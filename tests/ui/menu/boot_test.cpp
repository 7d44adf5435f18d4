/*
 * Runs the game's start-up against throwaway save and content folders and checks what it leaves in
 * the BootResult, the static Global and AssetsData state and the save store. The fixture builds
 * the folders; a boot test then creates a Runtime, calls Use to point it at them, and lets
 * RunBootToMenu drive frames until start-up ends. Order matters: making the runtime resets the
 * settings, so Use has to come after it. Tests about persistence end one runtime by closing its
 * scope and boot a second over the same save folder. The last two tests check the progress text
 * and the GameData rules without a boot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/pool/PoolManager.h"
#include "data/global/AssetsData.h"
#include "data/global/GameData.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/save/FaultVfs.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/LoadingUI.h"
#include "ui/menu/MainUI.h"
#include "ui/menu/StartupContent.h"

namespace fs = std::filesystem;

namespace {

// Asks the application to quit during the given frame.
class QuitAtFrame : public engine::Behaviour {
public:
    // Compared with >=, so a frame already passed still triggers the quit; left at 0, it asks at
    // the first Update.
    std::int64_t frame = 0;
    void Update() override {
        if (engine::Time::frameCount() >= frame) engine::Application::Quit();
    }
};

// A fresh save folder and a content root per test; the content is the build's, optionally altered.
class BootTest : public ::testing::Test {
protected:
    // Also called by hand inside a test that needs several clean folders, so it has to work when
    // the folders already exist.
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("skirmish-boot-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run or an earlier SetUp call in the same test left behind, so old
        // saves or altered content cannot leak in.
        fs::remove_all(root_);
        fs::create_directories(root_ / "save");
        fs::create_directories(root_ / "content");
        const fs::path built = fs::path(SKIRMISH_BINARY_DIR) / "content";
        for (const auto& e : fs::directory_iterator(built)) {
            // canonical resolves an entry that is a link, so real files are copied and tests can
            // delete or overwrite them without touching the build's content. The target keeps the
            // entry's own name, not that of the link's destination.
            fs::copy(fs::canonical(e.path()), root_ / "content" / e.path().filename(),
                     fs::copy_options::recursive);
        }
    }
    // Runs after the test body, so a runtime held there as a local is already gone when its
    // folders are deleted. The log is switched back on because start-up turns it off, and that
    // setting would carry over into later tests.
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
    // Parent of the "save" and "content" folders; removing it cleans up both.
    fs::path root_;
};

}  // namespace

// The inner scope ends the first runtime before the second starts, so the second boot can only
// learn that the player is known from the save folder.
TEST_F(BootTest, FreshStoreBootsToTheMenuThenASecondBootReadsTheProfile) {
    {
        engine::Runtime rt;
        Use(root_ / "save");
        BootResult boot = RunBootToMenu(rt, 2000);
        ASSERT_TRUE(boot.ok) << boot.failure;
        EXPECT_EQ(boot.scene, "GameMain");
        // Compares the whole list, so a step that is missing, repeated or out of order fails as
        // well.
        EXPECT_EQ(boot.steps, (std::vector<std::string>{"device", "config", "assets", "profile", "catalogue",
                                                        "ads", "audio", "complete"}));
        EXPECT_TRUE(boot.newUser);
        EXPECT_TRUE(Global::InitComplete);
        ASSERT_NE(Global::localData(), nullptr);
        EXPECT_EQ(Global::localData()->currLevel, 1);
        ASSERT_NE(Global::instance(), nullptr);
        // The boot moves from the splash scene to GameMain, so the object that carries the global
        // state has to survive the scene change.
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

// Goes through the broken inputs in one test, each with new folders and its own runtime. A case
// passes only if start-up stops by itself and its failure text contains the expected fragment.
TEST_F(BootTest, EachBrokenInputStopsStartUpWithAClearReason) {
    testsave::FaultVfs vfs;
    struct Case {
        const char* name;
        // The save path comes by non-const reference so that a case can also redirect the boot to
        // another save location.
        std::function<void(const fs::path& content, fs::path& save)> breakIt;
        const char* expected;
        bool initCompletes = false;  // the chain itself ended; what broke came after it
    };
    // Removing the file first means the text goes into a newly created one, whatever permissions
    // the copied file had.
    const auto writeFile = [](const fs::path& file, const std::string& text) {
        fs::remove(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    const std::vector<Case> cases = {
        {"missing menu scene",
         [](const fs::path& content, fs::path&) { fs::remove(content / "Scenes" / "GameMain.scene.json"); },
         "GameMain.scene.json", true},
        {"malformed menu scene",
         [&](const fs::path& content, fs::path&) {
             writeFile(content / "Scenes" / "GameMain.scene.json", "{\"name\": \"GameMain\", \"objects\": [");
         },
         "GameMain", true},
        // Thrown inside the asset routine, after the assets step: it must stop start-up, not stall it.
        {"malformed audio mixer",
         [&](const fs::path& content, fs::path&) {
             writeFile(content / "Sound" / "AudioEffectControll.mixer.json", "{ not json");
         },
         "AudioEffectControll"},
        {"missing configuration file",
         [](const fs::path& content, fs::path&) { fs::remove(content / "Configs" / "config.bin"); },
         "config.bin: No such file"},
        {"read-only save database",
         [&](const fs::path&, fs::path& save) {
             // The store is a temporary that closes at the end of this statement, so a database
             // with content exists before writing is forbidden. Reversing the two lines would make
             // this preparation itself fail.
             ASSERT_TRUE(engine::SaveStore(save.string()).Save("QORV_CurrentLevel", 4));
             vfs.readOnly = true;
         },
         "can only be read"},
        {"corrupt configuration file",
         [](const fs::path& content, fs::path&) {
             // Opening for both reading and writing without truncation keeps the rest of the file;
             // just one byte is replaced and the length stays the same.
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
             // A regular file takes the place of the parent folder, so no directory can be created
             // below it. Unlike removed permissions, this also holds for a privileged user.
             save = content / "not-a-folder";
             std::ofstream(save) << "a file where the save folder should be";
             save /= "save";
         },
         "save store"},
    };
    for (const auto& c : cases) {
        // Rebuilds the folders from the build's content, which undoes the damage of the case
        // before. The runtime of that case was destroyed at the end of its loop pass.
        SetUp();
        // The fault object is shared by the whole loop, so the flag the read-only case sets has to
        // be cleared before the next case prepares its input.
        vfs.readOnly = false;
        fs::path save = root_ / "save";
        // The damage is done before the runtime exists, so start-up meets it from its first step.
        c.breakIt(root_ / "content", save);
        engine::Runtime rt;
        Use(save);
        BootResult boot = RunBootToMenu(rt, 2000);
        EXPECT_FALSE(boot.ok) << c.name;
        // ok is also false when the boot merely runs out of time; stopped tells a deliberate stop
        // from a stall.
        EXPECT_TRUE(boot.stopped) << c.name << ": start-up waited instead of stopping: " << boot.failure;
        EXPECT_NE(boot.failure.find(c.expected), std::string::npos) << c.name << ": " << boot.failure;
        // True for the two menu scene cases, where the start-up chain finishes and the scene load
        // after it fails; false for the others, which break the chain itself.
        EXPECT_EQ(Global::InitComplete, c.initCompletes) << c.name;
        EXPECT_FALSE(MainUI::MenuEntered) << c.name;
        EXPECT_NE(boot.scene, "GameMain") << c.name;
    }
}

// A read of the saved profile that fails must not be taken for a new player: start-up stops with the
// store's reason and the stored profile stays exactly as it was.
TEST_F(BootTest, AFailedProfileReadStopsStartUpAndWritesNothing) {
    // Declared ahead of the runtimes and stores, so it is destroyed after them.
    testsave::FaultVfs vfs;
    {
        engine::Runtime rt;
        Use(root_ / "save");
        ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
        // A level other than the 1 a new player starts with, so a profile overwritten with
        // defaults would show.
        Global::localData()->SaveLevel(6);
    }
    const std::string dbFile = (root_ / "save" / engine::SaveStore::kFileName).string();
    std::map<std::string, std::string> before;
    {
        // Takes the raw text after the first runtime has gone. A missing key is recorded as
        // "<absent>", so a key that appears later counts as a change too.
        engine::SaveStore store((root_ / "save").string());
        for (const char* key :
             {"QORV_CurrentLevel", "QORV_PlayerGold", "QORV_LastLogTime", "QORV_LastCloseAppTime"})
            before[key] = store.LoadText(key).value_or("<absent>");
    }
    {
        engine::Runtime rt;
        Use(root_ / "save");
        // The store is confirmed open before reads begin to fail, so the fault hits the reading of
        // the profile and not the opening of the database.
        ASSERT_TRUE(engine::SaveStore::Default().IsOpen());
        vfs.failReads = true;
        BootResult boot = RunBootToMenu(rt, 2000);
        // Reads work again from here on, so the checks below compare real stored values instead of
        // failing through the injected fault.
        vfs.failReads = false;
        EXPECT_FALSE(boot.ok);
        EXPECT_TRUE(boot.stopped);
        EXPECT_NE(boot.failure.find("saved profile cannot be read"), std::string::npos) << boot.failure;
        EXPECT_NE(boot.failure.find("QORV_"), std::string::npos) << boot.failure;
        EXPECT_EQ(Global::localData(), nullptr);
        rt.SetApplicationPaused(true);  // nothing may be written afterwards either
    }
    engine::SaveStore store((root_ / "save").string());
    for (const auto& [key, text] : before) EXPECT_EQ(store.LoadText(key).value_or("<absent>"), text) << key;
    EXPECT_EQ(store.Load<int>("QORV_CurrentLevel"), 6);
}

// A damaged save database is moved aside, kept, and said so on the loading screen and in the result,
// although start-up switches the log off before the store opens.
TEST_F(BootTest, AMovedAsideDatabaseIsReportedWhateverTheLogSetting) {
    fs::create_directories(root_ / "save");
    // 8192 bytes of "x" are no valid database, and the known size lets the kept copy be recognised
    // as complete further down.
    std::ofstream(root_ / "save" / engine::SaveStore::kFileName, std::ios::binary) << std::string(8192, 'x');
    engine::Runtime rt;
    Use(root_ / "save");
    BootResult boot = RunBootToMenu(rt, 2000);
    ASSERT_TRUE(boot.ok) << boot.failure;
    EXPECT_TRUE(boot.newUser);
    ASSERT_EQ(boot.notices.size(), 1u);
    EXPECT_NE(boot.notices[0].find(".corrupt-"), std::string::npos) << boot.notices[0];
    std::size_t kept = 0;
    for (const auto& e : fs::directory_iterator(root_ / "save")) {
        // Skips the new database that start-up created under the usual name.
        if (e.path().filename().string().find(".corrupt-") == std::string::npos) continue;
        // SQLite's write-ahead log and shared-memory files can be set aside next to the database;
        // they are not counted, so kept stays the number of databases.
        if (e.path().extension() == ".db-wal" || e.path().extension() == ".db-shm") continue;
        ++kept;
        EXPECT_EQ(fs::file_size(e.path()), 8192u);
        EXPECT_NE(boot.notices[0].find(e.path().filename().string()), std::string::npos);
    }
    EXPECT_EQ(kept, 1u);
}

// Drives the splash scene by hand instead of calling RunBootToMenu, because the label has to be
// read while the loading screen is still up, before the menu scene replaces it.
TEST_F(BootTest, TheLoadingScreenShowsWhatStartUpRepaired) {
    fs::create_directories(root_ / "save");
    std::ofstream(root_ / "save" / engine::SaveStore::kFileName, std::ios::binary) << std::string(8192, 'x');
    engine::Runtime rt;
    Use(root_ / "save");
    RegisterStartupContent();
    engine::SceneManager::LoadSceneAsync("Splash");
    ASSERT_TRUE(rt.RunUntil([] { return Global::InitComplete; }, 2000));
    // InitComplete can turn true in the middle of a frame; one more frame lets the loading screen
    // put the notice into its label.
    rt.StepFrame();
    engine::SceneObject* labelObject = engine::SceneObject::Find("WaitTxt");
    ASSERT_NE(labelObject, nullptr);
    const engine::Text* label = labelObject->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text().find("moved to"), std::string::npos) << label->text();
}

// The progress text is laid out on the screen: inside it, centred across it near its bottom edge.
TEST_F(BootTest, TheLoadingTextLiesInsideTheScreen) {
    engine::Runtime rt;
    Use(root_ / "save");
    RegisterStartupContent();
    // Set after the runtime is made and before the scene loads, so the layout is worked out for
    // the size the numbers below assume.
    engine::Screen::SetSize(1280, 720);
    engine::SceneManager::LoadSceneAsync("Splash");
    ASSERT_TRUE(rt.RunUntil([] { return engine::SceneObject::Find("WaitTxt") != nullptr; }, 2000));
    rt.StepFrame();
    const auto* label = engine::SceneObject::Find("WaitTxt")->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    const engine::Rect r = label->rectTransform()->worldRect();
    EXPECT_GE(r.xMin(), 0.0f);
    EXPECT_GE(r.yMin(), 0.0f);
    EXPECT_LE(r.xMax(), 1280.0f);
    EXPECT_LE(r.yMax(), 720.0f);
    // Half of 1280 is 640. The y axis counts up from the bottom edge, so a centre at 80 of 720
    // lies near the bottom.
    EXPECT_NEAR(r.center().x, 640.0f, 1.0f);
    EXPECT_NEAR(r.center().y, 80.0f, 1.0f);
}

// A quit request ends the run at the end of the frame that made it; the end of the run writes the
// deferred profile changes.
TEST_F(BootTest, AQuitRequestEndsTheRunAndTheDeferredChangesAreWritten) {
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    LocalData* profile = Global::localData();
    profile->SaveGoldBackScene(250, true);
    // Read after the gold was added, yet still the old amount: the 250 are in the profile in
    // memory only. The last check relies on this by expecting goldBefore + 250.
    const int goldBefore = engine::SaveStore::Default().Load<int>("QORV_PlayerGold", -1);
    // Ten frames asked for and ten run shows that nothing ends the run before the quitter exists.
    EXPECT_EQ(RunFrames(rt, 10), 10);
    // With the counter at N, frames N+1, N+2 and N+3 run and the last one asks to quit, hence the
    // 3 returned below.
    const std::int64_t quitFrame = engine::Time::frameCount() + 3;
    engine::SceneObject::Create("quitter")->AddComponent<QuitAtFrame>()->frame = quitFrame;
    EXPECT_EQ(RunFrames(rt, 1000), 3);  // the frame that asked is the last
    EXPECT_TRUE(engine::Application::quitRequested());
    // The request stays in force, so a further call runs no frame at all.
    EXPECT_EQ(RunFrames(rt, 1000), 0);
    // Still the old amount: quitting alone does not write the deferred change, EndRun does.
    EXPECT_EQ(engine::SaveStore::Default().Load<int>("QORV_PlayerGold", -1), goldBefore);
    EndRun();
    EXPECT_EQ(engine::SaveStore::Default().Load<int>("QORV_PlayerGold", -1), profile->playerGold);
    EXPECT_EQ(profile->playerGold, goldBefore + 250);
}

// Quitting is a third outcome beside success and failure: quit is set, ok stays false and no
// failure text is given.
TEST_F(BootTest, AQuitRequestDuringStartUpEndsItWithoutAFailure) {
    engine::Runtime rt;
    Use(root_ / "save");
    engine::SceneObject* quitter = engine::SceneObject::Create("quitter");
    engine::DontDestroyOnLoad(quitter);  // outlives the first scene's activation
    // Counted from the frame before the boot, so the boot runs exactly five frames, the fifth
    // being the one that asks.
    quitter->AddComponent<QuitAtFrame>()->frame = engine::Time::frameCount() + 5;
    BootResult boot = RunBootToMenu(rt, 2000);
    EXPECT_TRUE(boot.quit);
    EXPECT_FALSE(boot.ok);
    EXPECT_EQ(boot.failure, "");
    EXPECT_EQ(boot.frames, 5);
}

TEST_F(BootTest, ASecondBootComponentRemovesItselfAndKeepsTheState) {
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    Global* first = Global::instance();
    LocalData* profile = Global::localData();
    engine::SceneObject* again = engine::SceneObject::Create("Global again");
    // Taken before the component is added, because again may dangle afterwards. No frame is
    // stepped in between, so the empty reference shows that the object was destroyed within
    // AddComponent itself.
    engine::Weak<engine::SceneObject> weak(again);
    again->AddComponent<Global>();
    EXPECT_FALSE(weak);
    EXPECT_EQ(Global::instance(), first);
    EXPECT_EQ(Global::localData(), profile);
    EXPECT_TRUE(Global::InitComplete);
}

// A locked gun left equipped (lent for a battle the run never came back from) goes back to its slot's
// default once start-up has read the profile, in the profile and in the store.
TEST_F(BootTest, StartUpPutsALockedEquippedGunBackToItsSlotDefault) {
    using G = FPSShooterWeaponType;
    constexpr FPSWeaponEquipState kSlot = FPSWeaponEquipState::Equip2MainSlot;
    G lent = G::None;
    G fallback = G::None;
    {
        engine::Runtime rt;
        Use(root_ / "save");
        ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
        fallback = FPSWeaponState::GetDefaultWeapon(kSlot);
        // Picks the first gun in the table that belongs to the slot and is still locked, so the
        // test does not depend on a particular gun. The check after the loop catches a table
        // without one.
        for (const WeaponsDefine& row : Global::tableData->Weapons) {
            if (FPSWeaponState::GetSlot(row.Type) == kSlot && !FPSWeaponState::GetWeaponIsUnlock(row.Type)) {
                lent = row.Type;
                break;
            }
        }
        ASSERT_NE(lent, G::None);
        FPSWeaponState::SwitchWeaponEquipState(lent, true);
        ASSERT_TRUE(FPSWeaponState::GetWeaponIsEquip(lent));
        // Equipping the lent gun must have displaced the default; otherwise the second boot would
        // have nothing to put back.
        ASSERT_FALSE(FPSWeaponState::GetWeaponIsEquip(fallback));
    }
    engine::Runtime rt;
    Use(root_ / "save");
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsEquip(lent));
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsEquip(fallback));
    // Reads the store directly, since a correction made only in memory would pass the two checks
    // above. at throws when a gun has no entry, which fails the test.
    const auto stored =
        engine::SaveStore::Default().Load<std::map<G, FPSWeaponState>>(LocalData::QV_ShotWeaponState);
    EXPECT_FALSE(stored.at(lent).equiped);
    EXPECT_TRUE(stored.at(fallback).equiped);
}

TEST_F(BootTest, PauseStoresTheLastCloseTimeOnlyOnceTheProfileExists) {
    engine::Runtime rt;
    Use(root_ / "save");
    rt.SetApplicationPaused(true);  // before the boot: nothing to store
    EXPECT_FALSE(engine::SaveStore::Default().KeyExists("QORV_LastCloseAppTime"));
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    // Removes a value that may already be there, so the key found below can only come from the
    // second pause.
    engine::SaveStore::Default().DeleteKey("QORV_LastCloseAppTime");
    rt.SetApplicationPaused(true);
    EXPECT_TRUE(engine::SaveStore::Default().KeyExists("QORV_LastCloseAppTime"));
}

TEST_F(BootTest, WarmUpOfTwoModesWarmsOnlyWhatIsCold) {
    engine::Runtime rt;
    Use(root_ / "save");
    // A returning player: a first launch goes straight into a battle, which warms the mission's pools itself.
    ASSERT_TRUE(engine::SaveStore::Default().Save("QORV_IsFirstEnter", false));
    ASSERT_TRUE(RunBootToMenu(rt, 2000).ok);
    // Counts finished callbacks over the whole test: 1 after the cold mission, 2 after the warm
    // one, 3 after team mode and 5 after the two modes with nothing to warm.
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
    // No frame was stepped since the request, so the callback must have come from within PreLoad.
    EXPECT_EQ(calls, 2);
    // Team mode after a mission: only its own templates, one per frame; the shared groups end at their gate.
    const std::size_t teamTemplates = 1 + AssetsData::Prefabs->teamAssets.AIDropWeaponList.size();
    // Taken right before the request, so the difference counts the frames of this warm-up alone. A
    // drop list of 4 weapons, for example, gives 1 + 4 = 5 frames.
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

// No frame is stepped after the request, so both callbacks must run inside StartLoadingScene;
// progress is reported once, as 1.0.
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

// The shown value is start + (end - start) * progress as a percentage: from 0.5 to 1 at 0.5 gives
// 75%, and a range from 1 down to 0 works too. 0.125 and 0.375 are exact in binary, so 12.5 and
// 37.5 are true ties and go to the even 12 and 38.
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
    // Created without a boot, so no profile is loaded; the last check depends on that.
    engine::Runtime rt;
    const std::pair<FactionType, const char*> tags[] = {
        {FactionType::T, "Enemy"},         {FactionType::CT, "CompanionAI"},
        {FactionType::Zombie, "Zombie"},   {FactionType::DeadT, "DeadAI"},
        {FactionType::DeadCT, "DeadAI"},   {FactionType::DeadZombie, "DeadZombie"},
        {static_cast<FactionType>(6), ""},
    };
    for (const auto& [f, tag] : tags) EXPECT_EQ(GameData::GetAIFactionTag(f), tag);
    EXPECT_EQ(GameData::GetOfflineReward(0, 10, 2), 0);
    // The two ties belong together: rounding half up would give 3 and 4, cutting off would give 2
    // and 3, while half to even gives 2 and 4.
    EXPECT_EQ(GameData::GetOfflineReward(30, 10, 2), 2);  // 2.5 rounds to 2
    EXPECT_EQ(GameData::GetOfflineReward(42, 10, 2), 4);  // 3.5 rounds to 4
    EXPECT_FALSE(GameData::IsGuideLevel(LevelType::PVPTeam));
    EXPECT_TRUE(GameData::IsGuideLevel(LevelType::Mission));  // no profile: level 0 counts as guided
}
