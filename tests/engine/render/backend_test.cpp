/*
 * Tests which render backend the runtime draws with, when in the frame it runs, and who owns it.
 * Probes append words to one shared trace, so the order of update and drawing can be read from it.
 * Installing a backend hands over ownership, and the previous one is destroyed on the spot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderBackend.h"

namespace {
// Global, so it outlives each runtime; a test that reads it must clear it first.
std::vector<std::string> gTrace;

class LateProbe : public engine::Behaviour {
public:
    void LateUpdate() override { gTrace.push_back("late"); }
};

class RecordingBackend : public engine::RenderBackend {
public:
    // The flag is written in the destructor, so it has to outlive the backend.
    explicit RecordingBackend(bool* destroyed) : destroyed_(destroyed) {}
    ~RecordingBackend() override { *destroyed_ = true; }
    std::string_view name() const override { return "recording"; }
    void Render(engine::World&) override { gTrace.push_back("render"); }
    bool Capture(engine::FrameImage& out) override {
        out.width = 2;
        out.height = 1;
        // Four bytes per pixel in a 2 by 1 image, so pixel (1, 0) is bytes 5 to 8.
        out.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
        return true;
    }

private:
    bool* destroyed_;
};
}  // namespace

TEST(RenderBackend, NullBackendDrawsEveryFrameAndKeepsNoPixels) {
    engine::Runtime rt;
    auto& null = dynamic_cast<engine::NullRenderBackend&>(engine::Graphics::backend());
    EXPECT_EQ(null.name(), "null");
    for (int i = 0; i < 3; ++i) rt.StepFrame();
    EXPECT_EQ(null.framesRendered(), 3);
    engine::FrameImage image;
    // Set beforehand so that the check below proves a failed capture empties the image.
    image.width = 5;
    EXPECT_FALSE(null.Capture(image));
    EXPECT_TRUE(image.empty());
}

TEST(RenderBackend, InstalledBackendRunsAfterLateUpdateAndReplacingDestroysTheOld) {
    gTrace.clear();
    // Declared outside the runtime's block, because a backend may still write its flag while the
    // runtime shuts down.
    bool firstGone = false, secondGone = false;
    {
        engine::Runtime rt;
        engine::SceneObject::Create("probe")->AddComponent<LateProbe>();
        engine::Graphics::SetBackend(std::make_unique<RecordingBackend>(&firstGone));
        rt.StepFrame();
        EXPECT_EQ(gTrace, (std::vector<std::string>{"late", "render"}));
        engine::FrameImage image;
        ASSERT_TRUE(engine::Graphics::backend().Capture(image));
        EXPECT_EQ(image.At(1, 0), (engine::Color32{5, 6, 7, 8}));
        // Reading outside the image on either side gives a default colour and no error.
        EXPECT_EQ(image.At(2, 0), (engine::Color32{}));
        EXPECT_EQ(image.At(0, -1), (engine::Color32{}));

        engine::Graphics::SetBackend(std::make_unique<RecordingBackend>(&secondGone));
        EXPECT_TRUE(firstGone);
        EXPECT_FALSE(secondGone);
        // Null does not leave the runtime without a backend: the null backend takes over again.
        engine::Graphics::SetBackend(nullptr);
        EXPECT_TRUE(secondGone);
        EXPECT_EQ(engine::Graphics::backend().name(), "null");
        gTrace.clear();
        rt.StepFrame();
        EXPECT_EQ(gTrace, (std::vector<std::string>{"late"}));
    }
    engine::Runtime fresh;
    EXPECT_EQ(engine::Graphics::backend().name(), "null");
}

// No runtime is alive here, as the other tests keep theirs in local scope.
TEST(RenderBackend, NeedsARuntime) {
    EXPECT_THROW(engine::Graphics::backend(), engine::InvalidOperationError);
}
