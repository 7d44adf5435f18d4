#pragma once
// The mix through an SDL audio device: 32-bit float samples queued to the device, which plays them out
// on its own thread (silence when it runs dry). SDL_AUDIODRIVER picks the driver ("dummy" and "disk" for
// tests and machines without sound).
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    // The default device at `rate` and `channels` (or what it offers instead); null, with the reason in
    // `why`, when none can be opened.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& why, int rate = 48000, int channels = 2);
    ~SdlAudioOutput() override;

    std::string_view name() const override { return name_; }
    bool takesSamples() const override { return true; }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    int queuedFrames() const override;
    void Queue(std::span<const float> samples) override;
    // A few device buffers, so that a frame's top-up comes before the device runs dry.
    float latencySeconds() const override { return latency_; }

private:
    SdlAudioOutput() = default;
    unsigned device_ = 0;
    std::string name_;
    int rate_ = 0, channels_ = 0;
    float latency_ = 0.05f;
};

}  // namespace engine
