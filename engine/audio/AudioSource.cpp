#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/internal/AudioClock.h"
#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REFLECT(AudioSource, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(clip, volume, loop, playOnAwake, mute));

namespace {
double Now() {
    return AudioClock::Current().Now();
}
}  // namespace

double AudioSource::Position(double now) const {
    if (paused_) return pausedPosition_;
    return markPosition_ + (now - markClock_) * pitch_;
}

void AudioSource::Mark(double now, double position) const {
    markClock_ = now;
    markPosition_ = position;
}

void AudioSource::Fold(double now) const {
    if (!loop || !playing_ || paused_ || !clip || clip->length() <= 0) return;
    const double pos = Position(now);
    if (pos >= clip->length()) Mark(now, std::fmod(pos, clip->length()));
}

void AudioSource::set_pitch(float pitch) {
    const double now = Now();
    const double pos = Position(now);
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    Mark(now, pos);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source on '" + gameObject()->name() + "'");
        return;
    }
    playing_ = clip != nullptr;
    paused_ = false;
    Mark(Now(), 0);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    oneShotEnds_.clear();
    Mark(Now(), 0);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    pausedPosition_ = Position(Now());
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Mark(Now(), pausedPosition_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float /*volumeScale*/) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot on '" + gameObject()->name() + "' was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source on '" + gameObject()->name() + "'");
        return;
    }
    const double now = Now();
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    oneShotEnds_.push_back(pitch_ > 0 ? now + oneShot->length() / pitch_
                                      : std::numeric_limits<double>::infinity());
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    for (double end : oneShotEnds_)
        if (end > now) return true;
    if (!playing_ || paused_ || !clip) return false;
    Fold(now);
    return loop || Position(now) < clip->length();
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0.0f;
    Fold(Now());
    const double pos = Position(Now());
    const double length = clip->length();
    if (loop) return length > 0 ? static_cast<float>(std::fmod(pos, length)) : 0.0f;
    return pos < length ? static_cast<float>(pos) : 0.0f;
}

void AudioSource::set_time(float seconds) {
    const double pos = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    if (paused_)
        pausedPosition_ = pos;
    else
        Mark(Now(), pos);
}

float AudioSource::audibleVolume() const {
    if (mute) return 0.0f;
    float g = std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->gain();
    return g;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
