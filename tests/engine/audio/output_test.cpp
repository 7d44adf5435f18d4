/*
 * Checks that the current audio output belongs to the live engine::Runtime. A null output stands
 * in until one is installed, Install replaces and destroys the one before, and the end of the
 * runtime destroys whatever is still installed. The collecting output reports its own destruction
 * through a flag outside it, which is how the test sees that ownership has passed to the engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace {
class CollectingOutput : public engine::AudioOutput {
public:
    // The flag is written from the destructor, so it must outlive the output.
    explicit CollectingOutput(bool* destroyed) : destroyed_(destroyed) {}
    ~CollectingOutput() override { *destroyed_ = true; }
    std::string_view name() const override { return "collecting"; }
    bool takesSamples() const override { return true; }
    int sampleRate() const override { return 8000; }
    int channels() const override { return 1; }
    int queuedFrames() const override { return static_cast<int>(samples.size()); }
    void Queue(std::span<const float> s) override { samples.insert(samples.end(), s.begin(), s.end()); }
    std::vector<float> samples;

private:
    bool* destroyed_;
};
}  // namespace

TEST(AudioOutput, NullOutputUntilInstalledAndAgainAfterResetOrANewRuntime) {
    bool gone = false;
    {
        engine::Runtime rt;
        engine::AudioOutput& null = engine::AudioOutputs::current();
        EXPECT_EQ(null.name(), "null");
        EXPECT_FALSE(null.takesSamples());
        const float some[] = {0.5f, -0.5f};
        // The null output drops what it is given, so nothing counts as queued afterwards.
        null.Queue(some);
        EXPECT_EQ(null.queuedFrames(), 0);

        engine::AudioOutputs::Install(std::make_unique<CollectingOutput>(&gone));
        EXPECT_EQ(engine::AudioOutputs::current().name(), "collecting");
        engine::AudioOutputs::Install(nullptr);
        EXPECT_TRUE(gone);
        EXPECT_EQ(engine::AudioOutputs::current().name(), "null");
        engine::AudioOutputs::Install(std::make_unique<CollectingOutput>(&gone));
        // The first output already set the flag; without clearing it the check after the block
        // would pass even if this second output were never destroyed.
        gone = false;
    }
    EXPECT_TRUE(gone);  // the runtime's end closes its output
    engine::Runtime fresh;
    EXPECT_EQ(engine::AudioOutputs::current().name(), "null");
}

TEST(AudioOutput, NeedsARuntime) {
    EXPECT_THROW(engine::AudioOutputs::current(), engine::InvalidOperationError);
}
