/*
 * Tracks playback as a mark, a clip position at a clock time, and works out the current position
 * from it on demand, so a source needs no update per frame. Starting, stopping, seeking and
 * changing pitch set a new mark; a pause stores the position instead, and resuming marks from it.
 * One-shots are kept apart, each with its own start and end time. MixInto reads this same state to
 * produce samples.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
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
    // Marked at clock 10 with position 2 and pitch 1.5, clock 12 gives 2 + 2 * 1.5 = 5. The result
    // may lie past the clip's end; callers wrap or compare it.
    return markPosition_ + (now - markClock_) * pitch_;
}

void AudioSource::Mark(double now, double position) const {
    markClock_ = now;
    markPosition_ = position;
}

void AudioSource::Fold(double now) const {
    if (!loop || !playing_ || paused_ || !clip || clip->length() <= 0) return;
    const double pos = Position(now);
    // Position 5 in a 2 s loop is marked anew as 1, the same place in the sound.
    if (pos >= clip->length()) Mark(now, std::fmod(pos, clip->length()));
}

void AudioSource::set_pitch(float pitch) {
    const double now = Now();
    // Read before pitch_ changes: Position applies the pitch to all the time since the mark, so
    // without a new mark the position would jump.
    const double pos = Position(now);
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    Mark(now, pos);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source on '" + gameObject()->name() + "'");
        return;
    }
    // A source already playing starts again from 0, while its one-shots run on. Without a clip it
    // ends up not playing.
    playing_ = clip != nullptr;
    paused_ = false;
    Mark(Now(), 0);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
    Mark(Now(), 0);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Must come before paused_ is set, as Position returns pausedPosition_ from then on.
    pausedPosition_ = Position(Now());
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Without a new mark the time spent paused would count as played: 5 s paused at position 3
    // would resume at 8.
    Mark(Now(), pausedPosition_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot on '" + gameObject()->name() + "' was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source on '" + gameObject()->name() + "'");
        return;
    }
    const double now = Now();
    // Drops finished shots, so the list does not grow with every call.
    std::erase_if(oneShots_, [now](const OneShot& o) { return o.end <= now; });
    // At pitch 2 a 3 s clip ends 1.5 s from now. Pitch 0 makes no progress, so the shot gets no
    // end.
    const double end =
        pitch_ > 0 ? now + oneShot->length() / pitch_ : std::numeric_limits<double>::infinity();
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    oneShots_.push_back({oneShot, now, end, scale});
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    // Checked first, so a running one-shot counts even when the clip is paused or missing.
    for (const OneShot& o : oneShots_)
        if (o.end > now) return true;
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
    // UnPause marks from pausedPosition_, so a mark set during the pause would be lost.
    if (paused_)
        pausedPosition_ = pos;
    else
        Mark(Now(), pos);
}

float AudioSource::audibleVolume() const {
    if (mute) return 0.0f;
    // Volume 0.5, listener 0.8 and a group gain of 0.1 give 0.04.
    float g = std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
    if (outputAudioMixerGroup) g *= outputAudioMixerGroup->gain();
    return g;
}

void AudioSource::OnEnable() {
    AudioMix::Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // The position and the one-shots are lost here; enabling again does not resume them.
    Stop();
    AudioMix::Remove(*this);
}

namespace {
// Adds `clip` from clip position `from` (seconds, advancing `step` per output frame) into `out`, scaled by
// `gain`; positions past the end wrap when `loop`, else are silent. Linear between the clip's samples.
void AddClip(const AudioClip& clip, double from, double step, bool loop, float gain, int channels,
             std::span<float> out) {
    const std::vector<float>& data = clip.data();
    const int clipChannels = clip.channels();
    const auto frames = static_cast<long long>(data.size() / static_cast<std::size_t>(clipChannels));
    if (frames == 0 || gain <= 0) return;
    const double rate = clip.frequency();
    const std::size_t outFrames = out.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // A 22050 Hz clip at pitch 1 on a 44100 Hz output moves f by 0.5 per frame, so every
        // second frame is blended from two samples.
        double f = (from + step * static_cast<double>(i)) * rate;
        // Before the sound's start. Later frames of the block may reach it, so this skips on,
        // while running past the end below can stop the loop.
        if (f < 0) continue;
        if (loop) f = std::fmod(f, static_cast<double>(frames));
        const auto i0 = static_cast<long long>(f);
        if (i0 >= frames) break;
        long long i1 = i0 + 1;
        // After the last frame a loop blends into the first, so the seam is smooth; otherwise the
        // last frame is held.
        if (i1 >= frames) i1 = loop ? 0 : i0;
        const auto frac = static_cast<float>(f - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            // A stereo clip on four channels is spread as 0, 1, 0, 1.
            const int k = clipChannels == 1 ? 0 : c % clipChannels;
            const float a = data[static_cast<std::size_t>(i0 * clipChannels + k)];
            const float b = data[static_cast<std::size_t>(i1 * clipChannels + k)];
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
                gain * (a + (b - a) * frac);
        }
    }
}
}  // namespace

void AudioSource::MixInto(double start, int rate, int channels, std::span<float> out) const {
    if (rate <= 0 || channels <= 0) return;
    const float gain = audibleVolume();
    if (gain <= 0) return;
    const double step = static_cast<double>(pitch_) / rate;
    if (playing_ && !paused_ && clip) AddClip(*clip, Position(start), step, loop, gain, channels, out);
    for (const OneShot& o : oneShots_) {
        if (o.end <= start) continue;
        // A shot that starts inside the block has a negative position at first: 0.02 s late at
        // 48000 Hz and pitch 1 leaves 960 silent frames before its first sample.
        AddClip(*o.clip, (start - o.start) * pitch_, step, false, gain * o.volumeScale, channels, out);
    }
}

}  // namespace engine
