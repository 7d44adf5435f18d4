/*
 * Tests how a window without a real display is tied to the runtime's frames, and when the frame
 * loop stops. An attachment presents the window after each stepped frame and then reads its
 * events, so a resize or close request made earlier takes effect at that point. The loop tests add
 * a component that asks for the close from inside a frame, then compare the loop's result with the
 * window's and the clock's own counts.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameLoop.h"
#include "engine/system/Screen.h"
#include "tests/support/PrintCase.h"

namespace {
// Closes the window from inside a frame, as a quit button would.
class Closer : public engine::Behaviour {
public:
    // Not owned; it must be set before the frame in which the close is due.
    engine::PlatformWindow* window = nullptr;
    int closeAtFrame = 0;
    int updates = 0;
    void Update() override {
        // The count is raised before the comparison, so the first frame is 1 and a closeAtFrame of
        // 0 never matches.
        if (++updates == closeAtFrame) window->RequestClose();
    }
};
}  // namespace

TEST(WindowAttachment, ShowsEachFrameAndReadsEventsAfterItUntilDetached) {
    engine::Runtime rt;
    engine::NullWindow window;
    window.Resize(640, 480);
    {
        engine::WindowAttachment attached(rt, window);
        EXPECT_EQ(engine::Screen::width(), 640);  // events are read on attaching
        window.Resize(320, 200);
        rt.StepFrame();
        EXPECT_EQ(window.framesPresented(), 1);
        // The resize was requested before the step but shows only now, because events are read
        // after the frame.
        EXPECT_EQ(engine::Screen::width(), 320);
    }
    // The attachment ended with its scope, so this frame runs without being presented.
    rt.StepFrame();
    EXPECT_EQ(window.framesPresented(), 1);
}

TEST(NullWindow, ReportsItsSizeToTheScreenAndAppliesAResizeAtTheNextEvents) {
    engine::Runtime rt;
    engine::NullWindow window({"t", 800, 600, false, true});
    // The constructor reports the size itself, before any events have been read.
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 600);
    window.Resize(1024, 0);
    EXPECT_EQ(window.width(), 800);  // not before the events are read
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_EQ(window.width(), 1024);
    // A height of 0 is raised to 1, so the size never has an empty side here.
    EXPECT_EQ(window.height(), 1);
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(engine::Screen::height(), 1);
    window.RequestClose();
    EXPECT_FALSE(window.PumpEvents());
}

using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct LoopCase {
    const char* name;
    int closeAtFrame;     // 0: never
    int stopBeforeFrame;  // keepRunning false before this frame (0: never)
    long long maxFrames;  // negative: no limit
    long long expectFrames;
    bool expectClosed;
};

class FrameLoopStops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FrameLoopStops, OnCloseOnRequestOrAtTheFrameLimit) {
    const LoopCase& c = GetParam();
    engine::Runtime rt;
    engine::NullWindow window;
    engine::WindowAttachment attached(rt, window);
    auto* closer = engine::SceneObject::Create("closer")->AddComponent<Closer>();
    closer->window = &window;
    closer->closeAtFrame = c.closeAtFrame;
    long long checks = 0;
    // The predicate is asked before each frame. With stopBeforeFrame 3 it answers true, true,
    // false, so two frames run; with 0 the short circuit skips the count and it stays true.
    const auto result = engine::RunFrameLoop(
        rt, window, [&] { return c.stopBeforeFrame == 0 || ++checks < c.stopBeforeFrame; }, c.maxFrames);
    EXPECT_EQ(result.frames, c.expectFrames);
    EXPECT_EQ(result.windowClosed, c.expectClosed);
    EXPECT_EQ(window.framesPresented(), c.expectFrames);
    EXPECT_EQ(engine::Time::frameCount(), c.expectFrames);
}

// A close requested in frame 4 still lets that frame finish and count, hence 4 frames. In
// "limitFirst" the limit of 3 comes before the close due at frame 9, so the window is not reported
// as closed.
INSTANTIATE_TEST_SUITE_P(Cases, FrameLoopStops,
                         ::testing::Values(LoopCase{"closed", 4, 0, -1, 4, true},
                                           LoopCase{"stopped", 0, 3, -1, 2, false},
                                           LoopCase{"limit", 0, 0, 5, 5, false},
                                           LoopCase{"limitFirst", 9, 0, 3, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });
