#pragma once
// A trap part moved, turned and scaled along curves: forwards and back (PingPong) or again from the start
// (Repeat). Each processed frame advances the leg by the frame time; the leg's curve maps its progress to a
// blend between the start and end poses. A part with a rigid body is moved through the physics step.
//
// A Repeat loop that overshoots its end starts the next one at `time` = the overshoot as a fraction of the
// duration (not in seconds). A PingPong animator in OnlyOnce mode plays one leg per activation.
#include <vector>

#include "bots/level/Trap.h"
#include "data/level/LevelEnums.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

class TrapAnimator : public TrapMechanism {
public:
    using LoopMode = ::LoopMode;
    using AnimatorMode = ::AnimatorMode;

    LoopMode loopMode = LoopMode::PingPong;
    AnimatorMode mode = AnimatorMode::Translate;
    float duration = 1.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool differentReverse = false;
    float reverseDuration = 0.0f;
    engine::AnimationCurve reverseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::vector<ParticleElement> ReverseParticles;
    std::vector<AudioElement> ReverseSounds;
    bool reverse = false;
    float time = 0.0f;
    float position = 0.0f;
    engine::Weak<engine::Rigidbody> rb;
    engine::Vector3 initAngle;
    engine::Vector3 initScale{1, 1, 1};
    engine::Weak<engine::Transform> anchor;
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Vector3 eulerAngles{0, 90, 0};
    engine::Vector3 startAngle;
    engine::Vector3 endAngle;
    engine::Vector3 targetScale{1, 1, 1};
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};

    // Back to the start of the first leg, the mode's poses prepared.
    void Init();
    void InitTranslate();
    void InitRotate();
    void InitScale();
    void ProcessTranslate(float value);
    void ProcessRotate(float value);
    void ProgressScale(float value);

    void Awake() override;
    bool ValidateMechanicsmEvent(MechanismEvents e) const override;
    bool Process() override;
    void OnLoopStart() override;
    void OnLoopEnd() override;
    void ResetMechanism() override;

private:
    void Pose(float value);
    // The anchor-space point in world space (world space itself without an anchor).
    engine::Vector3 AnchorToWorld(const engine::Vector3& p) const;
};
ENGINE_REFLECT(TrapAnimator, ENGINE_BASE(TrapMechanism, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(loopMode, mode, duration, curve, differentReverse, reverseDuration, reverseCurve,
                             ReverseParticles, ReverseSounds, anchor, start, end, eulerAngles, targetScale),
               ENGINE_METHODS(Init));
