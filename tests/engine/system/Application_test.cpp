/*
 * Checks the process-wide state behind Application: the pause flag and its listeners, the record
 * of opened URLs, and the content and data folders. As that state is static, the fixture resets it
 * around each of its tests, and some tests reset again midway to return to the defaults. The last
 * test uses a Runtime instead, to show that a pause change also reaches behaviours in the world.
 */
#include "engine/system/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Env.h"
#include "tests/support/Log.h"

using engine::Application;

namespace {
using EnvVar = test_support::ScopedEnv;

// The reset before a test clears what others left behind. The one after it matters as much,
// because listeners here capture local variables by reference and must not stay registered once
// the test body has returned.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StaticReset::RunAll(); }
    void TearDown() override { engine::StaticReset::RunAll(); }
};
}  // namespace

TEST_F(ApplicationTest, PauseListenersHearEachChangeOnceInOrder) {
    std::vector<std::string> heard;
    const int a =
        Application::AddPauseListener([&](bool p) { heard.push_back(std::string("a") + (p ? "1" : "0")); });
    Application::AddPauseListener([&](bool p) { heard.push_back(std::string("b") + (p ? "1" : "0")); });

    Application::SetPaused(true);
    Application::SetPaused(true);  // no change, no notification
    EXPECT_TRUE(Application::isPaused());
    // Only the first listener is removed, so the resume reaches just the second one and the list
    // ends with "b0" and no "a0".
    Application::RemovePauseListener(a);
    Application::SetPaused(false);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b0"}));
}

TEST_F(ApplicationTest, AFailingOrSelfRemovingListenerDoesNotStopTheOthers) {
    test_support::QuietLog quiet;
    std::vector<int> heard;
    int self = 0;
    // The token is known only after this call returns, so the listener captures it by reference. A
    // copy would hold the initial 0 and remove the wrong entry.
    self = Application::AddPauseListener([&](bool) {
        heard.push_back(1);
        Application::RemovePauseListener(self);
    });
    Application::AddPauseListener([&](bool) -> void { throw engine::InvalidOperationError("boom"); });
    Application::AddPauseListener([&](bool) { heard.push_back(3); });
    Application::SetPaused(true);
    Application::SetPaused(false);
    // The first change gives 1 and 3, as the throwing listener between them is passed over. By the
    // second change the first listener has removed itself, which leaves only 3.
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 3}));
}

TEST_F(ApplicationTest, ResetDropsListenersAndAStaleTokenRemovesNothingLater) {
    int oldCalls = 0, newCalls = 0;
    const int stale = Application::AddPauseListener([&](bool) { ++oldCalls; });
    engine::StaticReset::RunAll();
    Application::AddPauseListener([&](bool) { ++newCalls; });
    // Tokens must not be reused after a reset. If the new listener had received the old number,
    // this call would remove it and newCalls would stay 0.
    Application::RemovePauseListener(stale);
    Application::SetPaused(true);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(ApplicationTest, OpenURLIsLoggedAndRecorded) {
    test_support::LogCapture capture;
    Application::OpenURL("market://details?id=org.skirmish.game");
    // The space checks that the text is recorded exactly as given, without escaping.
    Application::OpenURL("https://example.org/a b");
    const std::vector<std::string> log = capture.Messages();
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"market://details?id=org.skirmish.game", "https://example.org/a b"}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("market://details?id=org.skirmish.game"), std::string::npos);
}

TEST_F(ApplicationTest, ContentRootComesFromTheSettingThenTheExplicitPath) {
    EnvVar env("SKIRMISH_CONTENT", "/opt/skirmish-content");
    EXPECT_EQ(Application::contentPath(), "/opt/skirmish-content");
    // The environment variable is still set here, so this shows the explicit path taking
    // precedence over it.
    Application::SetContentPath("/from/option");
    EXPECT_EQ(Application::contentPath(), "/from/option");
    engine::StaticReset::RunAll();
    EnvVar unset("SKIRMISH_CONTENT", nullptr);
    // Without either, a "content" folder: beside the executable if there is one, else in the working folder.
    EXPECT_EQ(std::filesystem::path(Application::contentPath()).filename(), "content");
}

TEST_F(ApplicationTest, DataPathFollowsXdgThenHome) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Application::persistentDataPath(), "/xdg/data/skirmish");
    }
    // The inner scopes end each variable's override before the next case, and the reset makes that
    // case begin from the default state.
    engine::StaticReset::RunAll();
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        EnvVar xdg("XDG_DATA_HOME", "relative");
        EnvVar home("HOME", "/home/tester");
        EXPECT_EQ(Application::persistentDataPath(), "/home/tester/.local/share/skirmish");
    }
    engine::StaticReset::RunAll();
    Application::SetPersistentDataPath("/save/dir");
    // An explicit path is used as it stands; "skirmish" is appended only to folders taken from the
    // environment.
    EXPECT_EQ(Application::persistentDataPath(), "/save/dir");
}

namespace {
struct PauseProbe : engine::Behaviour {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};
}  // namespace

TEST(ApplicationPause, ReachesActiveBehaviours) {
    engine::Runtime rt;
    auto* probe = engine::SceneObject::Create("probe")->AddComponent<PauseProbe>();
    auto* hidden = engine::SceneObject::Create("hidden")->AddComponent<PauseProbe>();
    // Switched off before the first change, so it must miss both the pause and the resume.
    hidden->gameObject()->SetActive(false);
    Application::SetPaused(true);
    // Gives the probe its second value and also leaves the shared flag unpaused, as this test runs
    // without the fixture's resets.
    Application::SetPaused(false);
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hidden->heard.empty());
}
