#pragma once
// State behaviours that play a sound once per pass of their state, when the time within the pass reaches
// a mark (0..1). Sounds go through AudioManager::PlayClip on the effects channels 1 to 7, so a sound is
// dropped while all of them are busy.
#include <memory>
#include <optional>
#include <vector>

#include "core/random/FisherYatesRandom.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"

// One of several clips (a shuffled pick without immediate repeats) at one mark.
class AnimatorSoundTrigger : public engine::StateMachineBehaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    float triggerTime = 0.0f;
    bool isTrigger = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

private:
    void Play();
    std::optional<FisherYatesRandom> _random;
};
ENGINE_REFLECT(AnimatorSoundTrigger, ENGINE_BASE(engine::StateMachineBehaviour),
               ENGINE_FIELDS(sounds, triggerTime));

struct SoundTriggerData {
    std::shared_ptr<engine::AudioClip> sound;
    float triggerTime = 0.0f;
    // Starts set, so nothing sounds before the state has been entered once.
    bool isTrigger = true;
};
ENGINE_RECORD(SoundTriggerData, sound, triggerTime);

// Each entry plays its own clip at its own mark.
class AnimatorSoundTriggerExtencion : public engine::StateMachineBehaviour {
public:
    std::vector<SoundTriggerData> soundDatas;
    int soundCount = 0;
    SoundTriggerData* audioData = nullptr;

    void TriggerSound(const std::shared_ptr<engine::AudioClip>& clip);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};
ENGINE_REFLECT(AnimatorSoundTriggerExtencion, ENGINE_BASE(engine::StateMachineBehaviour),
               ENGINE_FIELDS(soundDatas));
