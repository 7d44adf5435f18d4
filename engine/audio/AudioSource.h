#pragma once
// A sound emitter on an object; an object may carry many.
//
// Playback runs on real time (not the scaled game clock), so a clip plays on and ends at time scale 0.
// The headless back end tracks playback by time alone: isPlaying is true from Play until the clip ends (not
// looping; a loop turned off plays its current pass to the end), Stop is called, or the source's object is
// deactivated or the source disabled; a one-shot keeps isPlaying true until it ends too.
// AudioListener::pause freezes every source's playback time without stopping it. Play and PlayOneShot on a
// source that is not active and enabled do nothing (logged). With playOnAwake set, the source plays its clip
// whenever it becomes active and enabled.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    const char* TypeName() const override { return "AudioSource"; }

    // Settings, read whenever they matter.
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0 to 1 (clamped when mixed)
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // 0 to 3: playback speed (1 is normal). A change applies from now on.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Playback position of the clip in seconds (wrapped when looping); 0 when not playing.
    float time() const;
    void set_time(float seconds);

    // What the mix hears: volume, mute, the output group's levels and the listener volume.
    float audibleVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this source's sound (its clip and one-shots, at its audible volume) to `out`: interleaved frames
    // of `channels` at `rate` per second, the first at audio-clock time `start`. A mono clip goes to every
    // channel; a clip of more channels than the output gives each output channel one of its own.
    void MixInto(double start, int rate, int channels, std::span<float> out) const;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double start = 0;
        double end = 0;
        float volumeScale = 1;
    };
    double Position(double now) const;
    void Mark(double now, double position) const;
    // While looping, keeps the position within one pass of the clip, so that turning loop off plays the
    // current pass to its end.
    void Fold(double now) const;

    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    mutable double markClock_ = 0;
    mutable double markPosition_ = 0;
    double pausedPosition_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
