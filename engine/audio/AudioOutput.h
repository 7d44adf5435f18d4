#pragma once
// Where the mix goes. A runtime has exactly one audio output: the null one (headless: it takes no samples,
// so nothing is mixed and playback is tracked by time alone) until the window installs a device output.
// Once per frame, after the frame's updates, an output that takes samples is topped up with the mix of
// every playing source, so that it holds `latencySeconds` of sound. The device plays that mix a latency
// behind the audio clock: what a source plays at clock time t is heard at t + latency, so a sound started
// during a frame is heard whole, from its first sample.
#include <memory>
#include <span>
#include <string_view>

namespace engine {

class AudioSource;

class AudioOutput {
public:
    virtual ~AudioOutput();
    virtual std::string_view name() const = 0;
    // False for an output that hears nothing (then no mix is made).
    virtual bool takesSamples() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Sample frames handed over and not yet played.
    virtual int queuedFrames() const = 0;
    // Interleaved samples, -1..1, `channels()` per frame.
    virtual void Queue(std::span<const float> samples) = 0;
    // How far ahead of the clock the mix is made.
    virtual float latencySeconds() const { return 0.05f; }
};

class NullAudioOutput final : public AudioOutput {
public:
    std::string_view name() const override { return "null"; }
    bool takesSamples() const override { return false; }
    int sampleRate() const override { return 48000; }
    int channels() const override { return 2; }
    int queuedFrames() const override { return 0; }
    void Queue(std::span<const float>) override {}
};

class AudioOutputs {
public:
    // The current runtime's output (the null one until Install). Throws InvalidOperationError with no
    // runtime.
    static AudioOutput& current();
    // Replaces the output; null puts the null output back.
    static void Install(std::unique_ptr<AudioOutput> output);
};

// The mix of every enabled source into the current output. Sources join and leave as they are enabled
// and disabled. The mix runs on from where the last one ended, so that sound is continuous from frame to
// frame; after the output ran dry (or at the first mix) it starts a latency before the audio clock's now
// (what the device plays first, silence for a source started later). Nothing is
// mixed while the listener is paused: the output plays out what it holds, then silence.
class AudioMix {
public:
    static void Add(AudioSource& source);
    static void Remove(AudioSource& source);
    // Tops the output up to its latency, done at the end of every frame on its own.
    static void TopUp();
};

}  // namespace engine
