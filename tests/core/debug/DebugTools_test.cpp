/*
 * Covers the debug helpers: the store link, coloured log messages, the device info text, the frame
 * rate overlay and the on-screen log console. These read and write static state such as the
 * application identifier, screen size, performance level and hooks, so the fixture resets all of
 * it after each test. The overlay and console tests also create a Runtime before fetching their
 * singleton, then call its methods directly and inspect its fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/debug/AppUtils.h"
#include "core/debug/AttPermissionRequest.h"
#include "core/debug/DebugDisplayLog.h"
#include "core/debug/DebugFPS.h"
#include "core/debug/DebugTool.h"
#include "core/debug/DevicePerformanceUtil.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Runtime.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "tests/support/Log.h"

namespace {

class DebugTools : public ::testing::Test {
protected:
    // Without the reset, the hooks and the High level set in one test would leak into the next;
    // the fractional density test relies on AB:0, LV:Low and 1280,720 as defaults.
    void TearDown() override { engine::StaticReset::RunAll(); }
    test_support::QuietLog quiet_;
};

TEST_F(DebugTools, StoreLinkUsesTheApplicationIdentifier) {
    AttPermissionRequest::Init();
    engine::Application::SetIdentifier("org.example.shooter");
    AppUtils::JumpToGrade();
    AppUtils::OpenAPPinMarket();
    // Both calls open the same link, so it is recorded twice.
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"market://details?id=org.example.shooter",
                                        "market://details?id=org.example.shooter"}));
}

TEST_F(DebugTools, ColourMessages) {
    // Channels scale to 0 to 255 and round: 0.5 gives 127.5, written as 80 in hex. Alpha is
    // dropped here, while HexColorMessage passes its text through with alpha included.
    EXPECT_EQ(DebugTool::ColorMessage("hi", engine::Color(1.0f, 0.5f, 0.0f, 0.25f)),
              "<color=#FF8000>hi</color>");
    EXPECT_EQ(DebugTool::HexColorMessage("hi", "#00FF00FF"), "<color=#00FF00FF>hi</color>");
    std::vector<std::pair<std::string, engine::LogType>> logged;
    const int token = engine::Debug::Subscribe(
        [&](const std::string& m, const std::string&, engine::LogType t) { logged.emplace_back(m, t); });
    DebugTool::LogTrueFalse("on", true);
    DebugTool::LogTrueFalse("off", false);
    DebugTool::Warning("careful", engine::Color::blue);
    DebugTool::Error("bad");
    // The callback refers to the local vector, so it has to be removed before the test returns.
    engine::Debug::Unsubscribe(token);
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].first, "<color=#00FF00>on</color>");
    EXPECT_EQ(logged[1].first, "<color=#FF0000>off</color>");
    EXPECT_EQ(logged[2],
              std::make_pair(std::string("<color=#0000FF>careful</color>"), engine::LogType::Warning));
    EXPECT_EQ(logged[3].second, engine::LogType::Error);
}

TEST_F(DebugTools, AppInfoShowsDensityGroupTierAndScreen) {
    engine::Screen::SetDpi(420.0f);
    engine::Screen::SetSize(1080, 2340);
    DevicePerformanceUtil::Level = DevicePerformanceLevel::High;
    // Supplies the AB number; without this hook the text shows 0.
    DebugTool::pickedIdHook = [] { return 2; };
    std::vector<std::string> shown;
    // Receives the finished text in place of a popup.
    DebugTool::showTipsHook = [&](const std::string& text) { shown.push_back(text); };
    DebugTool::ShowAppInfo();
    EXPECT_EQ(shown, (std::vector<std::string>{"DPI:420, AB:2, LV:High\nScreen:1080,2340"}));
}

TEST_F(DebugTools, AppInfoWritesFractionalDensityShortest) {
    engine::Screen::SetDpi(420.5f);
    EXPECT_EQ(DebugTool::AppInfoText(), "DPI:420.5, AB:0, LV:Low\nScreen:1280,720");
    DebugTool::ShowAppInfo();  // no popup plugged in: nothing happens
}

TEST_F(DebugTools, FrameRateOverlayRefreshesEveryTenthOfASecond) {
    engine::RuntimeOptions options;
    // A step of 0.025 seconds means 40 frames per second, the figure the overlay must show later.
    options.frameStep = 0.025f;
    engine::Runtime runtime(options);
    engine::Screen::SetSize(800, 600);
    DebugFPS* overlay = DebugFPS::Instance();
    for (int i = 0; i < 20; ++i) runtime.StepFrame();
    EXPECT_EQ(overlay->m_style.fontSize, 50);
    // Half of the 800 by 600 screen, so the size must be set before the frames run.
    EXPECT_FLOAT_EQ(overlay->m_Rect.x, 400.0f);
    EXPECT_FLOAT_EQ(overlay->m_Rect.y, 300.0f);
    EXPECT_FLOAT_EQ(overlay->m_Rect.width, 200.0f);

    overlay->OnGUI();
    EXPECT_TRUE(overlay->fps.empty());  // inactive
    overlay->SetActive(true);
    // Four draws at 0.025 seconds reach about a tenth of a second without passing it, so the text
    // is still empty; the next two draws bring the refresh.
    for (int i = 0; i < 4; ++i) overlay->OnGUI();
    EXPECT_TRUE(overlay->fps.empty());
    overlay->OnGUI();
    overlay->OnGUI();
    EXPECT_EQ(overlay->fps, "40.00");
    // The accumulated time restarts on refresh, so at most about one step is left in it.
    EXPECT_LT(overlay->activeDt, 0.03f);
    overlay->SetActive(false);
    EXPECT_EQ(overlay->activeDt, 0.0f);
}

TEST_F(DebugTools, LogConsoleFilesMessagesWhileEnabled) {
    engine::Runtime runtime;
    DebugDisplayLog* console = DebugDisplayLog::Instance();
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("warn");
    engine::Debug::LogError("err");
    engine::Debug::LogException("boom");
    engine::Debug::Write(engine::LogType::Assert, "ignored");
    ASSERT_EQ(console->logDatas.size(), 1u);
    ASSERT_EQ(console->warningDatas.size(), 1u);
    // An exception is filed with the errors, which makes two. The Assert message lands in none of
    // the three lists.
    ASSERT_EQ(console->errorDatas.size(), 2u);
    EXPECT_EQ(console->errorDatas[1].output, "boom");
    EXPECT_EQ(LogData::bb.fontSize, 34);
    EXPECT_EQ(LogData::bb.textColor, engine::Color::red);  // the newest record's colour

    console->set_enabled(false);
    engine::Debug::Log("while disabled");
    // A disabled console does not collect, and the missed message is not added later.
    EXPECT_EQ(console->logDatas.size(), 1u);
    console->set_enabled(true);
    engine::Debug::LogWarning("again");
    EXPECT_EQ(console->warningDatas.size(), 2u);
    // LogData::bb is one shared style, so the new warning replaces the red left by the exception.
    EXPECT_EQ(LogData::bb.textColor, DebugDisplayLog::kWarningColor);

    // Logs and errors are shown by default, warnings are not.
    EXPECT_EQ(console->ButtonLabels(),
              (std::vector<std::string>{">>Debug设置", "清理", "显示log日志:True", "显示error日志:True",
                                        "显示warning日志:False"}));
    console->ToggleWarning();
    console->ToggleLog();
    EXPECT_EQ(console->ButtonLabels()[2], "显示log日志:False");
    // Each toggle flips its own flag: warnings go from False to True, logs the other way.
    EXPECT_EQ(console->ButtonLabels()[4], "显示warning日志:True");
    console->Clear();
    EXPECT_TRUE(console->logDatas.empty() && console->warningDatas.empty() && console->errorDatas.empty());
}

}  // namespace
