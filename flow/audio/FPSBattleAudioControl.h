#pragma once
// The fixed sound cues of the battle and of the interface, played from the catalogue's audio record on
// the audio manager's effects channels (a cue finds no idle channel and is dropped when all are busy). It
// also owns an audio listener of its own, off while a battle's player is spawned and on otherwise.
// Persistent singleton; main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/data/BattleEnums.h"
#include "core/singleton/PersistentSingleton.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/config/ConfigEnums.h"

namespace engine {
class AudioListener;
}

enum class UIAudioClipType : std::int32_t {
    Btn = 0,
    BtnTap = 1,
    BtnEquip = 2,
    UIReward = 3,
    Star = 4,
    Score = 5
};

class FPSBattleAudioControl : public PersistentSingleton<FPSBattleAudioControl> {
public:
    static constexpr const char* kTypeName = "FPSBattleAudioControl";

    engine::Weak<engine::AudioListener> audioListener;
    // Null until InitData: every cue is silent then.
    std::shared_ptr<const PreCreatedAudioAssets> audioAssets;

    // Keeps the record and adds the listener to this controller's object (once).
    void InitData(std::shared_ptr<const PreCreatedAudioAssets> assets);
    void SetAudioListenerEnable(bool able);
    void PlayStart();
    void PlayCounter(std::int32_t num);
    void PlayHaedShotAudio();
    void PlayGameOver(GameOverState state);
    void PlayPlayerDead();
    void PlayPlayerGetDamage();
    void PlayKillClip(KillWeaponType type);
    void PlayUISound(UIAudioClipType type);
    static std::int32_t GetRandomIndex(std::int32_t count);

    // The clip each cue plays through, for tests.
    static void Play(const AudioClipLink& clip);

private:
    static void PlayAt(const std::vector<AudioClipLink>& clips, std::int64_t index);
    static void PlayRandom(const std::vector<AudioClipLink>& clips);
};
