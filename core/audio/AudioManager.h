#pragma once
// The game's sound channels: 30 audio sources on one persistent object, picked by a 32-bit mask (bit i
// admits channel i). PlayClip takes the first idle channel of the mask or drops the clip; PlayClipForce
// always restarts the lowest channel of the mask. Every channel plays through the "Master" group of the
// effects mixer; the music mixer only follows SetMusicVolume.
//
// Sound is off until InitAudioSound has loaded the mixers and SetSoundVolume has set a positive level, so
// the play calls return -1 before that. The stop, query and volume calls expect InitAudioSound to have
// run; before it they find no channel and do nothing. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/singleton/PersistentSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

class AudioManager : public PersistentSingleton<AudioManager> {
public:
    static constexpr const char* kTypeName = "AudioManager";

    static constexpr int AUDIO_SOURCE_MAX_COUNT = 30;
    static constexpr int32_t AUDIO_BGM_MUSK = 1;
    static constexpr int32_t AUDIO_FX_MUSK = 254;
    static constexpr const char* EFFECT_MIXER = "AudioEffectVolume";
    static constexpr const char* BG_MIXER = "BackgroundVolume";
    static constexpr float MIXER_MAX = 0.0f;
    static constexpr float MIXER_MIN = -60.0f;

    static constexpr const char* kEffectMixerPath = "Sound/AudioEffectControll";
    static constexpr const char* kMusicMixerPath = "Sound/BackgroundControll";

    using Clip = std::shared_ptr<engine::AudioClip>;

    void InitAudioSound();

    // progress 0..1 (values outside are clamped to the ends); 0 or less turns the flag off.
    void SetSoundVolume(float progress);
    void SetMusicVolume(float progress);
    bool IsSoundOn() const { return isSoundOn_; }
    bool IsMusicOn() const { return isMusicOn_; }

    // The channel that plays the clip, or -1 (sound off, or no idle channel in the mask).
    int PlayClip(const Clip& c, int32_t mask, bool loop = false, float volume = 1.0f);
    // Restarts the lowest channel of the mask; -1 when sound is off or the mask holds no channel.
    int PlayClipForce(const Clip& c, int32_t mask, bool loop = false, float volume = 1.0f);

    void StopClip(const Clip& c);
    void Stop(const std::string& clipName);
    void StopChannel(int i);
    void StopAllExcept(int32_t mask);
    void StopAllSound();
    void StopMusic();

    // The first channel of the mask holding a clip of that name decides.
    bool IsPlaying(const std::string& soundName, int32_t mask) const;
    bool IsSoundPlaying(const std::string& soundName) const;

    void SetVolume(int i, float newVol);
    void SetVolume(const Clip& c, float newVol);

    void PlayMusic(const Clip& c, bool loop, float volume);
    void PlayMusicByName(const std::string& soundName, bool loop, float volume);
    void PlaySound(const Clip& c, bool loop);
    void PlaySoundByName(const std::string& soundName, bool loop);

    // Channel i (null outside 0..29 or before InitAudioSound).
    engine::AudioSource* Channel(int i) const;

    std::shared_ptr<engine::AudioMixer> audioEffMixer;
    std::shared_ptr<engine::AudioMixer> audioBgMixer;
    std::shared_ptr<engine::AudioMixerGroup> soundMiserGroup;
    std::shared_ptr<engine::AudioMixerGroup> bgMiserGroup;

private:
    static bool InMask(int32_t mask, int i) { return ((static_cast<uint32_t>(mask) >> i) & 1u) != 0; }
    static float LevelDb(float progress);
    void StartClip(engine::AudioSource& source, const Clip& c, bool loop, float volume, bool restart);

    std::array<engine::Weak<engine::AudioSource>, AUDIO_SOURCE_MAX_COUNT> mSources{};
    bool isSoundOn_ = false;
    bool isMusicOn_ = false;
};
