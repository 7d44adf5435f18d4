/*
 * Opens an SDL audio device and feeds it by queueing samples rather than by callback. Open reads
 * back the rate and channel count the device settled on, and the queue arithmetic depends on them.
 */
#include "engine/platform/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& why, int rate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(std::clamp(channels, 1, 8));
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    // Rate and channels may differ from the request, but the format may not, so samples are float
    // throughout.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        why = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->device_ = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    out->name_ = std::string("sdl:") + (driver ? driver : "?");
    out->rate_ = have.freq;
    out->channels_ = have.channels;
    // Three buffers of 1024 at 48000 Hz last 0.064 s; smaller buffers are held to at least 0.05 s.
    out->latency_ = std::max(0.05f, 3.0f * static_cast<float>(have.samples) / static_cast<float>(have.freq));
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Shuts SDL down only when no other subsystem is still in use.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

int SdlAudioOutput::queuedFrames() const {
    // With two channels a frame is 8 bytes, so 8192 queued bytes are 1024 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) /
                            (sizeof(float) * static_cast<unsigned>(channels_)));
}

void SdlAudioOutput::Queue(std::span<const float> samples) {
    if (samples.empty()) return;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace engine
