/*
 * Plays, stops and adjusts clips on a fixed set of audio sources addressed by channel number.
 * InitAudioSound must run first, because it loads the mixers and creates the sources; the volume
 * setters then switch the sound and music flags that gate playback. The play calls choose a
 * channel by mask and hand it to StartClip, while the stop, query and volume calls scan the
 * channels. Music uses channel 0 and effects use channels 1 to 7.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"

using engine::AudioSource;

void AudioManager::InitAudioSound() {
    audioEffMixer = engine::Resources::Load<engine::AudioMixer>(kEffectMixerPath);
    audioBgMixer = engine::Resources::Load<engine::AudioMixer>(kMusicMixerPath);
    // Cleared so that a mixer or group that cannot be found leaves null instead of a group from an
    // earlier run.
    soundMiserGroup.reset();
    bgMiserGroup.reset();
    if (audioEffMixer) {
        auto groups = audioEffMixer->FindMatchingGroups("Master");
        if (!groups.empty()) soundMiserGroup = groups.front();
    }
    if (audioBgMixer) {
        auto groups = audioBgMixer->FindMatchingGroups("Master");
        if (!groups.empty()) bgMiserGroup = groups.front();
    }
    // Each run adds another full set of sources to the object and repoints mSources at them, so
    // this belongs in startup and should run once.
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->outputAudioMixerGroup = soundMiserGroup;
        mSources[static_cast<size_t>(i)] = source;
    }
}

// Maps progress linearly onto decibels: 0 gives -60, 0.5 gives -60 + 60 * 0.5 = -30, and 1 or more
// gives 0.
float AudioManager::LevelDb(float progress) {
    if (progress < 0.0f) return MIXER_MIN;
    return MIXER_MIN + (MIXER_MAX - MIXER_MIN) * std::min(progress, 1.0f);
}

void AudioManager::SetSoundVolume(float progress) {
    // Returning before the flag is touched means sound stays off when the mixer did not load, and
    // the play calls keep returning -1.
    if (!audioEffMixer) return;
    isSoundOn_ = progress > 0.0f;
    audioEffMixer->SetFloat(EFFECT_MIXER, LevelDb(progress));
}

void AudioManager::SetMusicVolume(float progress) {
    if (!audioBgMixer) return;
    isMusicOn_ = progress > 0.0f;
    audioBgMixer->SetFloat(BG_MIXER, LevelDb(progress));
}

AudioSource* AudioManager::Channel(int i) const {
    if (i < 0 || i >= AUDIO_SOURCE_MAX_COUNT) return nullptr;
    return mSources[static_cast<size_t>(i)].Get();
}

void AudioManager::StartClip(AudioSource& source, const Clip& c, bool loop, float volume, bool restart) {
    source.clip = c;
    source.loop = loop;
    if (restart) source.Stop();
    source.Play();
    source.volume = isSoundOn_ ? volume : 0.0f;
}

// Scans upward for an idle channel. With mask 254 and channels 1 and 2 busy the clip goes to 3 and
// 3 is returned; with 1 to 7 busy it is dropped.
int AudioManager::PlayClip(const Clip& c, int32_t mask, bool loop, float volume) {
    if (!isSoundOn_) return -1;
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        if (!InMask(mask, i)) continue;
        AudioSource* source = Channel(i);
        if (source == nullptr || source->isPlaying()) continue;
        StartClip(*source, c, loop, volume, false);
        return i;
    }
    return -1;
}

int AudioManager::PlayClipForce(const Clip& c, int32_t mask, bool loop, float volume) {
    if (!isSoundOn_) return -1;
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        if (!InMask(mask, i)) continue;
        AudioSource* source = Channel(i);
        // Only the lowest channel of the mask is considered; if its source is gone the call gives
        // up rather than trying the next. Mask 254 therefore means channel 1, whatever is playing
        // there.
        if (source == nullptr) return -1;
        StartClip(*source, c, loop, volume, true);
        return i;
    }
    return -1;
}

// Compares clip pointers, so another clip object with the same name keeps playing; Stop compares
// names instead.
void AudioManager::StopClip(const Clip& c) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        AudioSource* source = Channel(i);
        if (source != nullptr && source->clip == c && source->isPlaying()) source->Stop();
    }
}

void AudioManager::Stop(const std::string& clipName) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        AudioSource* source = Channel(i);
        if (source != nullptr && source->clip && source->clip->name() == clipName && source->isPlaying())
            source->Stop();
    }
}

void AudioManager::StopChannel(int i) {
    if (AudioSource* source = Channel(i)) source->Stop();
}

void AudioManager::StopAllExcept(int32_t mask) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
        if (!InMask(mask, i)) StopChannel(i);
}

void AudioManager::StopAllSound() {
    // Spares channel 0 and stops 1 to 29.
    StopAllExcept(AUDIO_BGM_MUSK);
}

void AudioManager::StopMusic() {
    // Spares channels 1 to 7, so besides the music on channel 0 it also stops whatever plays on 8
    // to 29.
    StopAllExcept(AUDIO_FX_MUSK);
}

bool AudioManager::IsPlaying(const std::string& soundName, int32_t mask) const {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        if (!InMask(mask, i)) continue;
        AudioSource* source = Channel(i);
        // A finished channel still holds its clip, because nothing here clears it, so a name match
        // alone does not mean the clip is playing.
        if (source != nullptr && source->clip && source->clip->name() == soundName)
            return source->isPlaying();
    }
    return false;
}

bool AudioManager::IsSoundPlaying(const std::string& soundName) const {
    return IsPlaying(soundName, AUDIO_FX_MUSK);
}

void AudioManager::SetVolume(int i, float newVol) {
    // While sound is off the requested level is replaced by 0 and not remembered; turning sound on
    // again does not bring it back.
    if (AudioSource* source = Channel(i)) source->volume = isSoundOn_ ? newVol : 0.0f;
}

void AudioManager::SetVolume(const Clip& c, float newVol) {
    for (int i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
        AudioSource* source = Channel(i);
        if (source != nullptr && source->clip == c) SetVolume(i, newVol);
    }
}

void AudioManager::PlayMusic(const Clip& c, bool loop, float volume) {
    // PlayClipForce tests the sound flag, so music needs sound switched on too; PlayMusicByName
    // needs both flags.
    PlayClipForce(c, AUDIO_BGM_MUSK, loop, volume);
}

void AudioManager::PlayMusicByName(const std::string& soundName, bool loop, float volume) {
    if (soundName.empty() || !isMusicOn_) return;
    // A clip that fails to load leaves the current music running.
    if (auto clip = engine::Resources::Load<engine::AudioClip>(soundName))
        PlayClipForce(clip, AUDIO_BGM_MUSK, loop, volume);
}

void AudioManager::PlaySound(const Clip& c, bool loop) {
    PlayClipForce(c, AUDIO_FX_MUSK, loop, 1.0f);
}

void AudioManager::PlaySoundByName(const std::string& soundName, bool loop) {
    if (soundName.empty() || !isSoundOn_) return;
    if (auto clip = engine::Resources::Load<engine::AudioClip>(soundName))
        PlayClipForce(clip, AUDIO_FX_MUSK, loop, 1.0f);
}
