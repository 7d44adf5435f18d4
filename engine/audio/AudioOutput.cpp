#include "engine/audio/AudioOutput.h"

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

}  // namespace engine
