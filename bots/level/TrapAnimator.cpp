/*
 * Moves a trap part between a start and an end pose, one leg at a time. Awake records the part's
 * own angles and scale, then Init prepares the poses for the chosen mode. Process advances `time`,
 * turns it into `position` and hands the curve's value there to Pose, which applies it as the mode
 * asks. `reverse` ties the steps together: Process flips it when a PingPong leg ends, and the loop
 * callbacks read it to tell the legs apart.
 */
#include "bots/level/TrapAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

void TrapAnimator::Awake() {
    // Captured before Init, which copies these into startAngle and startScale. A later Init thus
    // prepares the same start values, wherever the part has got to by then.
    initAngle = transform()->localEulerAngles();
    initScale = transform()->localScale();
    rb = GetComponent<engine::Rigidbody>();
    Init();
}

void TrapAnimator::Init() {
    time = 0;
    position = 0;
    switch (mode) {
        case AnimatorMode::Translate:
            InitTranslate();
            break;
        case AnimatorMode::Rotate:
            InitRotate();
            break;
        case AnimatorMode::Scale:
            InitScale();
            break;
        case AnimatorMode::All:
            InitTranslate();
            InitRotate();
            InitScale();
            break;
        case AnimatorMode::None:
            break;
    }
}

engine::Vector3 TrapAnimator::AnchorToWorld(const engine::Vector3& p) const {
    const engine::Transform* a = anchor.Get();
    return a != nullptr ? a->TransformPoint(p) : p;
}

void TrapAnimator::InitTranslate() {
    transform()->set_position(AnchorToWorld(start));
}

void TrapAnimator::InitRotate() {
    startAngle = initAngle;
    // The target is a set of absolute angles, not a turn added to the start: from y 30 to an
    // eulerAngles y of 90 the part turns by 60 degrees.
    endAngle = eulerAngles;
}

void TrapAnimator::InitScale() {
    startScale = initScale;
    endScale = targetScale;
}

void TrapAnimator::ProcessTranslate(float value) {
    const float v = engine::Mathf::Clamp01(value);
    // Blends in anchor space and converts on each call, so the path follows an anchor that moves.
    const engine::Vector3 world = AnchorToWorld(engine::Vector3::Lerp(start, end, v));
    if (engine::Rigidbody* body = rb.Get())
        body->MovePosition(world);
    else
        transform()->set_position(world);
}

void TrapAnimator::ProcessRotate(float value) {
    const float v = engine::Mathf::Clamp01(value);
    // Each angle is blended as a plain number, so the turn is not shortened: y from 0 to 270
    // passes 135 halfway.
    const engine::Vector3 angles{engine::Mathf::LerpUnclamped(startAngle.x, endAngle.x, v),
                                 engine::Mathf::LerpUnclamped(startAngle.y, endAngle.y, v),
                                 engine::Mathf::LerpUnclamped(startAngle.z, endAngle.z, v)};
    const engine::Quaternion q = engine::Quaternion::Euler(angles);
    if (engine::Rigidbody* body = rb.Get())
        body->MoveRotation(q);
    else
        transform()->set_localRotation(q);
}

void TrapAnimator::ProgressScale(float value) {
    transform()->set_localScale(engine::Vector3::Lerp(startScale, endScale, engine::Mathf::Clamp01(value)));
}

void TrapAnimator::Pose(float value) {
    switch (mode) {
        case AnimatorMode::Translate:
            ProcessTranslate(value);
            break;
        case AnimatorMode::Rotate:
            ProcessRotate(value);
            break;
        case AnimatorMode::Scale:
            ProgressScale(value);
            break;
        case AnimatorMode::All:
            ProcessTranslate(value);
            ProcessRotate(value);
            ProgressScale(value);
            break;
        case AnimatorMode::None:
            break;
    }
}

bool TrapAnimator::Process() {
    const bool backward = differentReverse && reverse;
    // Chosen before `reverse` can flip below, so the frame that finishes a leg still uses that
    // leg's own curve.
    const engine::AnimationCurve& legCurve = backward ? reverseCurve : curve;
    float legDuration = duration;
    if (backward && reverseDuration != 0) legDuration = reverseDuration;
    time += engine::Time::deltaTime();
    // Keeps the division valid when the duration is 0 or negative; such a leg lasts about 0.01
    // seconds.
    const float d = legDuration > 0 ? legDuration : 0.01f;
    bool finished = false;
    if (loopMode == LoopMode::PingPong) {
        if (!reverse) {
            position = time / d;
            if (position > 1) {
                time = 0;
                position = 1;
                reverse = true;
                finished = true;
            }
        } else {
            // The back leg counts down from 1, so its curve is read from right to left: 1 second
            // into a 4 second leg, position is 0.75.
            position = 1 - time / d;
            if (position < 0) {
                time = 0;
                position = 0;
                reverse = false;
                finished = true;
            }
        }
    } else {
        position = time / d;
        if (position > 1) {
            position -= 1;
            time = position;
            finished = true;
        }
    }
    Pose(legCurve.Evaluate(engine::Mathf::Clamp01(position)));
    return finished;
}

bool TrapAnimator::ValidateMechanicsmEvent(MechanismEvents e) const {
    switch (e) {
        case MechanismEvents::LoopReverseStart:
        case MechanismEvents::LoopReverseEnd:
            return playMode == PlayMode::Loop && loopMode == LoopMode::PingPong && differentReverse;
        default:
            return TrapMechanism::ValidateMechanicsmEvent(e);
    }
}

void TrapAnimator::OnLoopStart() {
    if (loopMode == LoopMode::PingPong && reverse)
        HandleEffect(MechanismEvents::LoopReverseStart);
    else
        HandleEffect(MechanismEvents::LoopStart);
}

// Must run after the Process call that finished the leg; before it, a forward PingPong leg would
// be reported as a reverse one.
void TrapAnimator::OnLoopEnd() {
    // `reverse` has already flipped: set after a forward leg.
    if (loopMode == LoopMode::Repeat || reverse)
        HandleEffect(MechanismEvents::LoopEnd);
    else
        HandleEffect(MechanismEvents::LoopReverseEnd);
}

void TrapAnimator::ResetMechanism() {
    // Blend 0 is passed directly, without the curve, so the part takes the start pose even if the
    // curve does not begin at 0.
    Pose(0);
    if (mode == AnimatorMode::All || mode == AnimatorMode::Scale) transform()->set_localScale(startScale);
}
