// The debug overlays' models, fed by the interface pass with no window: the frame-rate figure, the
// console's log lines and the armed A/B panel.
#include <gtest/gtest.h>

#include <string>

#include "app/DebugOverlays.h"
#include "core/debug/DebugDisplayLog.h"
#include "core/debug/DebugFPS.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "services/abtest/DebugABTest.h"

TEST(DebugOverlays, ThePassFeedsTheFrameRateAndTheConsoleCollectsTheLog) {
    engine::Runtime rt;  // 1/60 s frames
    DebugOverlays overlays;
    const int hook = rt.AddPhaseHook(engine::FramePhase::Render, [&] { overlays.Pass(false); });
    DebugFPS* fps = DebugFPS::Instance();
    EXPECT_TRUE(fps->active);
    EXPECT_TRUE(fps->fps.empty());
    for (int i = 0; i < 30; ++i) rt.StepFrame();
    ASSERT_FALSE(fps->fps.empty());
    EXPECT_NEAR(std::stod(fps->fps), 60.0, 0.5) << fps->fps;
    EXPECT_EQ(fps->fps.size() - fps->fps.find('.'), 3u) << "two decimals: " << fps->fps;

    engine::Debug::Log("a plain line");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error");
    DebugDisplayLog* console = DebugDisplayLog::Instance();
    ASSERT_FALSE(console->logDatas.empty());
    EXPECT_EQ(console->logDatas.back().output, "a plain line");
    ASSERT_FALSE(console->warningDatas.empty());
    EXPECT_EQ(console->warningDatas.back().output, "a warning");
    ASSERT_FALSE(console->errorDatas.empty());
    EXPECT_EQ(console->errorDatas.back().output, "an error");
    EXPECT_EQ(LogData::bb.textColor, engine::Color::red);  // the newest record's colour

    // The A/B panel is armed: folded, it offers its one button.
    const auto widgets = DebugABTest::Instance()->Layout();
    ASSERT_EQ(widgets.size(), 1u);
    EXPECT_EQ(widgets[0].label, "展开");

    // Without the pass, the figure stays as it was.
    rt.RemovePhaseHook(hook);
    fps->fps.clear();
    for (int i = 0; i < 30; ++i) rt.StepFrame();
    EXPECT_TRUE(fps->fps.empty());
}
