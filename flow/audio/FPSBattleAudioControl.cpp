/*
 * Picks a clip from the shared audio record for each cue and sends it through Play, which skips an
 * empty link. Cues held as lists go through PlayAt, so a list too short for the wanted position
 * gives silence instead of a failure. Who the player is and which mode runs are read from
 * BattleData at the moment of the call, so that data must be current before a cue is asked for.
 */
#include "flow/audio/FPSBattleAudioControl.h"

#include "battle/data/BattleData.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

void FPSBattleAudioControl::InitData(std::shared_ptr<const PreCreatedAudioAssets> assets) {
    audioAssets = std::move(assets);
    if (audioListener.Get() == nullptr) audioListener = gameObject()->AddComponent<engine::AudioListener>();
}

void FPSBattleAudioControl::SetAudioListenerEnable(bool able) {
    if (engine::AudioListener* listener = audioListener.Get()) listener->set_enabled(able);
}

void FPSBattleAudioControl::Play(const AudioClipLink& clip) {
    if (clip.empty()) return;
    AudioManager::Instance()->PlayClip(clip.Get(), AudioManager::AUDIO_FX_MUSK, false, 1.0f);
}

void FPSBattleAudioControl::PlayAt(const std::vector<AudioClipLink>& clips, std::int64_t index) {
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // one. PlayCounter passes its number straight in: with three clips, 0 to 2 sound and 3 is
    // silent.
    if (index < 0 || index >= static_cast<std::int64_t>(clips.size())) return;
    Play(clips[static_cast<std::size_t>(index)]);
}

void FPSBattleAudioControl::PlayRandom(const std::vector<AudioClipLink>& clips) {
    if (clips.empty()) return;
    PlayAt(clips, GetRandomIndex(static_cast<std::int32_t>(clips.size())));
}

std::int32_t FPSBattleAudioControl::GetRandomIndex(std::int32_t count) {
    // Callers rely on the count itself never being drawn: it would lie one past the end of a list,
    // or on the zombie's clip in PlayPlayerDead.
    return engine::Random::Range(0, count);
}

void FPSBattleAudioControl::PlayStart() {
    if (!audioAssets) return;
    if (BattleData::Settlement.PlayerIsZombie) {
        Play(audioAssets->zombieReviveClip);
    } else {
        PlayRandom(audioAssets->gameStartClip);
    }
}

void FPSBattleAudioControl::PlayCounter(std::int32_t num) {
    if (audioAssets) PlayAt(audioAssets->counterClip, num);
}

void FPSBattleAudioControl::PlayHaedShotAudio() {
    if (audioAssets) Play(audioAssets->headShotAudio);
}

void FPSBattleAudioControl::PlayGameOver(GameOverState state) {
    if (!audioAssets) return;
    // The list's order is fixed: 0 and 1 are the CT and TER wins of ordinary modes, 2 and 3 the
    // same wins in zombie mode. Other end states have no sound.
    const bool zombie = BattleData::Mode.IsPVPZombieMode;
    if (state == GameOverState::CTWin) {
        PlayAt(audioAssets->gameOverClip, zombie ? 2 : 0);
    } else if (state == GameOverState::TERWin) {
        PlayAt(audioAssets->gameOverClip, zombie ? 3 : 1);
    }
}

void FPSBattleAudioControl::PlayPlayerDead() {
    if (!audioAssets) return;
    const auto& clips = audioAssets->playerDeadClip;
    if (clips.empty()) return;
    // With four clips last is 3: a zombie gets clip 3, a human one of 0 to 2.
    const auto last = static_cast<std::int32_t>(clips.size()) - 1;
    if (BattleData::Settlement.PlayerIsZombie) {
        PlayAt(clips, last);
    } else {
        // The last clip is the zombie's; a single clip serves both.
        PlayAt(clips, last == 0 ? 0 : GetRandomIndex(last));
    }
}

void FPSBattleAudioControl::PlayPlayerGetDamage() {
    if (audioAssets) PlayRandom(audioAssets->playerGetDamgeClip);
}

void FPSBattleAudioControl::PlayKillClip(KillWeaponType /*type*/) {
    if (audioAssets) PlayAt(audioAssets->killTargetSpecialClip, 0);
}

void FPSBattleAudioControl::PlayUISound(UIAudioClipType type) {
    if (!audioAssets) return;
    switch (type) {
        case UIAudioClipType::BtnTap:
            Play(audioAssets->btnTap);
            break;
        case UIAudioClipType::BtnEquip:
            Play(audioAssets->btnEquip);
            break;
        case UIAudioClipType::UIReward:
            Play(audioAssets->UIReward);
            break;
        case UIAudioClipType::Star:
            Play(audioAssets->Star);
            break;
        case UIAudioClipType::Score:
            Play(audioAssets->Score);
            break;
        case UIAudioClipType::Btn:
        default:
            Play(audioAssets->btn);
            break;
    }
}
