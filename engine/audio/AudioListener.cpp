/*
 * Keeps the playback clock, which stands still while paused, and passes the listener's static
 * volume and pause through to that clock.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/internal/AudioClock.h"
#include "engine/content/Reflect.h"

namespace engine {

ENGINE_REFLECT(AudioListener, ENGINE_BASE(engine::Behaviour, engine::Component));

double AudioClock::Real() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->clock().realTime : 0.0;
}

double AudioClock::Now() const {
    // Paused from real time 4 to 7, the clock stays at 4, then reads 10 - 3 = 7 at real time 10.
    return (paused_ ? pausedAt_ : Real()) - pausedTotal_;
}

void AudioClock::SetPaused(bool paused) {
    // A repeated pause must not move pausedAt_, or the time already spent paused would count as
    // played.
    if (paused == paused_) return;
    if (paused)
        pausedAt_ = Real();
    else
        pausedTotal_ += Real() - pausedAt_;
    paused_ = paused;
}

AudioClock& AudioClock::Current() {
    if (Runtime* rt = Runtime::Current()) return rt->Service<AudioClock>();
    static AudioClock none;
    return none;
}

float AudioListener::volume() {
    return AudioClock::Current().volume;
}
void AudioListener::set_volume(float v) {
    AudioClock::Current().volume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return AudioClock::Current().paused();
}
void AudioListener::set_pause(bool paused) {
    AudioClock::Current().SetPaused(paused);
}

}  // namespace engine
