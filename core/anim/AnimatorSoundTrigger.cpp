/*
 * Plays clips when a state's time within its pass reaches a mark. Each mark has a latch, cleared
 * on state entry, set when the mark is reached and cleared again once the time is seen below the
 * mark. One behaviour picks a clip from a list for a single mark, the other keeps a clip, mark and
 * latch per entry; both play through AudioManager.
 */
#include "core/anim/AnimatorSoundTrigger.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/base/Debug.h"

namespace {
// The time within the current pass; the remainder keeps the sign of the time.
float PassTime(float normalizedTime) {
    return std::fmod(normalizedTime, 1.0f);
}

void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioManager::Instance()->PlayClip(clip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
}
}  // namespace

void AnimatorSoundTrigger::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    isTrigger = false;
}

void AnimatorSoundTrigger::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
    const float f = PassTime(stateInfo.normalizedTime);
    // With mark 0.5, time 0.6 plays, 0.9 is held by the latch, 1.1 gives 0.1 and clears it, and
    // 1.6 plays again.
    if (f >= triggerTime && !isTrigger)
        Play();
    else if (f < triggerTime && isTrigger)
        isTrigger = false;
}

void AnimatorSoundTrigger::Play() {
    // Latched before the empty check, so a missing list logs once per trigger rather than on each
    // update.
    isTrigger = true;
    if (sounds.empty()) {
        engine::Debug::LogError("AnimatorSoundTrigger has no sounds");
        return;
    }
    std::size_t index = 0;
    if (sounds.size() > 1) {
        // The generator is created on first need and kept, since its picks depend on earlier ones.
        if (!_random) _random.emplace();
        index = static_cast<std::size_t>(_random->Next(static_cast<int32_t>(sounds.size())));
    }
    PlayEffect(sounds[index]);
}

void AnimatorSoundTriggerExtencion::TriggerSound(const std::shared_ptr<engine::AudioClip>& clip) {
    PlayEffect(clip);
}

void AnimatorSoundTriggerExtencion::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    soundCount = static_cast<int>(soundDatas.size());
    for (auto& d : soundDatas) d.isTrigger = false;
}

void AnimatorSoundTriggerExtencion::OnStateUpdate(engine::Animator&,
                                                  const engine::AnimatorStateInfo& stateInfo, int) {
    const float f = PassTime(stateInfo.normalizedTime);
    for (auto& d : soundDatas) {
        audioData = &d;
        if (f >= d.triggerTime && !d.isTrigger) {
            d.isTrigger = true;
            TriggerSound(d.sound);
        } else if (f < d.triggerTime && d.isTrigger) {
            d.isTrigger = false;
        }
    }
    // The pointer refers into soundDatas and is valid only during the loop.
    audioData = nullptr;
}
