/*
 * Sums the registered sources into one buffer at the end of each frame and queues it on the
 * runtime's output. The output and the mix state are held per runtime. Sources are kept as raw
 * pointers, so each must be removed before it is destroyed. TopUp works out how many frames are
 * due, and mixedUntil carries the clock time at which the next mix goes on.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioClock.h"
#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioOutput::~AudioOutput() = default;

namespace {
struct AudioOutputState {
    std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
};

AudioOutputState& State() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) throw InvalidOperationError("AudioOutputs needs a runtime");
    return rt->Service<AudioOutputState>();
}
}  // namespace

AudioOutput& AudioOutputs::current() {
    return *State().output;
}

void AudioOutputs::Install(std::unique_ptr<AudioOutput> output) {
    AudioOutputState& s = State();
    s.output.reset();
    s.output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

namespace {
struct AudioMixState {
    Runtime* runtime = Runtime::Current();
    std::vector<AudioSource*> sources;
    std::vector<float> buffer;
    double mixedUntil = -1;
    int hook = 0;
    AudioMixState() {
        hook = runtime->AddPhaseHook(FramePhase::FrameEnd, [] { AudioMix::TopUp(); });
    }
    ~AudioMixState() { runtime->RemovePhaseHook(hook); }
};
}  // namespace

void AudioMix::Add(AudioSource& source) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    auto& sources = rt->Service<AudioMixState>().sources;
    // A source listed twice would be mixed twice, at double the level.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioMix::Remove(AudioSource& source) {
    Runtime* rt = Runtime::Current();
    AudioMixState* s = rt ? rt->FindService<AudioMixState>() : nullptr;
    if (s != nullptr) std::erase(s->sources, &source);
}

void AudioMix::TopUp() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    AudioOutput& out = AudioOutputs::current();
    AudioClock& clock = AudioClock::Current();
    if (!out.takesSamples() || clock.paused()) return;
    const int rate = out.sampleRate(), channels = out.channels();
    if (rate <= 0 || channels <= 0) return;
    AudioMixState& s = rt->Service<AudioMixState>();
    const double now = clock.Now();
    const double latency = std::max(0.0f, out.latencySeconds());
    // At the first mix, or after a gap, the time already past is skipped and not made up.
    if (s.mixedUntil < now) s.mixedUntil = now;
    // With 0.05 s latency at 48000 Hz, a first mix at clock 10 wants 2400 frames and mixedUntil
    // becomes 10.05. At 10.016 it wants 0.016 * 48000 = 768; with 1700 frames still queued there
    // is room for 700, so 700 are mixed.
    const auto wanted = static_cast<long long>((now + latency - s.mixedUntil) * rate);
    const auto room = static_cast<long long>(latency * rate) - out.queuedFrames();
    const long long frames = std::min(wanted, room);
    if (frames <= 0) return;
    s.buffer.assign(static_cast<std::size_t>(frames * channels), 0.0f);
    // The device plays the mix a latency behind the clock, so that a sound started during this frame
    // (at a clock time the device has not yet reached) is heard from its first sample.
    const double sourceTime = s.mixedUntil - latency;
    for (const AudioSource* source : s.sources) source->MixInto(sourceTime, rate, channels, s.buffer);
    // Clipped only after the last source is added, since a sum may pass 1 and come back.
    for (float& v : s.buffer) v = std::clamp(v, -1.0f, 1.0f);
    out.Queue(s.buffer);
    // Advances by the frames really mixed, so what was cut off by rounding or lack of room is
    // wanted next time.
    s.mixedUntil += static_cast<double>(frames) / rate;
}

}  // namespace engine
