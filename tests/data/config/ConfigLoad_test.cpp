/*
 * Exercises the ways a Config is read from disk: as a request that runs inside a routine, and as
 * direct calls that finish before they return. Each test gets a content root with a one-row
 * config.bin made by ConfigWriter, so writer and loader are checked together. The request tests
 * need a Runtime to advance frames and a component to start the routine on; the direct test needs
 * neither.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/config/Config.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Application.h"
#include "tests/support/Log.h"
#include "tests/support/TempDir.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace fs = std::filesystem;

namespace {

struct Host : engine::Behaviour {};

// A content root holding Configs/config.bin with one weapon row, or other bytes when a test writes them.
class ConfigLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Creating the inner folder makes Configs too, which Write needs because ofstream makes no
        // directories; ControlGroup itself stays empty.
        fs::create_directories(root / "Configs" / "ControlGroup");
        engine::Application::SetContentPath(root.string());
        Config c;
        WeaponsDefine w;
        w.ID = 9;
        w.Type = FPSShooterWeaponType::AK47;
        c.Weapons.push_back(w);
        Write("config.bin", ConfigWriter::Write(c));
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a test opens the file.
        std::ofstream(root / "Configs" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    test_support::QuietLog quiet_;
    test_support::TempDir temp_{"skirmish-config-load"};
    // Initialised from temp_, so it must stay declared after it.
    fs::path root = temp_.path();
};

TEST_F(ConfigLoad, ByRequestCallsBackOnALaterFrameWithTheTables) {
    engine::Runtime rt;
    engine::Application::SetContentPath(root.string());
    auto* host = engine::SceneObject::Create("boot")->AddComponent<Host>();
    int calls = 0;
    std::shared_ptr<Config> loaded;
    host->StartRoutine(
        Config::LoadConfigByWWW(Config::GetConfigPath("config.bin", false), [&](std::shared_ptr<Config> c) {
            ++calls;
            loaded = std::move(c);
        }));
    // Starting the routine must not deliver the result by itself; frames have to run first.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(rt.RunUntil([&] { return calls > 0; }, 10));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWeaponsByID(9)->Type, FPSShooterWeaponType::AK47);
    // Runs on after the first call to catch a second one.
    rt.RunFor(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ConfigLoad, ByRequestHandsNullOnABadHeaderAndNothingOnAMissingFile) {
    engine::Runtime rt;
    engine::Application::SetContentPath(root.string());
    ConfigFileHeader h;
    h.version = 5;
    Write("v5.bin", ConfigWriter::MakeFile({}, h));
    auto* host = engine::SceneObject::Create("boot")->AddComponent<Host>();
    // An optional tells a callback that got null (set, holding nullptr) from one that never ran
    // (unset). Three requests share missing, so a call from any of them sets it.
    std::optional<std::shared_ptr<Config>> badHeader, missing;
    std::string failure;
    host->StartRoutine(Config::LoadConfigByWWW(Config::GetConfigPath("v5.bin", false),
                                               [&](std::shared_ptr<Config> c) { badHeader = std::move(c); }));
    // The true flag picks the ControlGroup folder, where SetUp put no config.bin; this request
    // also gives no failure callback.
    host->StartRoutine(Config::LoadConfigByWWW(Config::GetConfigPath("config.bin", true),
                                               [&](std::shared_ptr<Config> c) { missing = std::move(c); }));
    const std::string absent = Config::GetConfigPath("absent.bin", false);
    host->StartRoutine(Config::LoadConfigByWWW(
        absent, [&](std::shared_ptr<Config> c) { missing = std::move(c); },
        [&](const std::string& e) { failure = e; }));
    // A file that is there but empty is the parser's to refuse.
    Write("empty.bin", {});
    const std::string empty = Config::GetConfigPath("empty.bin", false);
    std::string emptyFailure;
    host->StartRoutine(Config::LoadConfigByWWW(
        empty, [&](std::shared_ptr<Config> c) { missing = std::move(c); },
        [&](const std::string& e) { emptyFailure = e; }));
    rt.RunFor(0.2f);
    ASSERT_TRUE(badHeader.has_value());
    EXPECT_EQ(*badHeader, nullptr);
    EXPECT_FALSE(missing.has_value());
    // The missing file is named with the request's own reason, not as a file too short to parse.
    EXPECT_EQ(failure, "Cannot open " + absent + ": No such file or directory");
    EXPECT_EQ(emptyFailure, empty + ": Out of struct bound");
}

TEST_F(ConfigLoad, DirectFileFormsReadTheSameTables) {
    const std::string path = (root / "Configs" / "config.bin").string();
    const auto direct = Config::LoadConfigByFile(path);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->Weapons.size(), 1u);
    std::shared_ptr<Config> viaCallback;
    // The callback has to run before LoadCfgIOS returns, since no Runtime exists here to run it
    // later.
    Config::LoadCfgIOS(path, [&](std::shared_ptr<Config> c) { viaCallback = std::move(c); });
    ASSERT_NE(viaCallback, nullptr);
    EXPECT_NE(viaCallback->GetWeaponsByID(9), nullptr);
    EXPECT_NO_THROW(Config::LoadCfgIOS(path, nullptr));
    // A missing file throws here, whereas the request form reports it to its failure callback.
    EXPECT_THROW(Config::LoadConfigByFile((root / "none.bin").string()), ConfigError);
}

}  // namespace
