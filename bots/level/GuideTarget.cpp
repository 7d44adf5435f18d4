/*
 * Takes practice targets through a pooled life: ResetTarget prepares one, ActiveTarget shows it, a
 * destroying hit ends it and DisposeTarget returns it to the pool. Awake subscribes OnTargetDead
 * to the health controller, and TakeHit separates ordinary hits from the destroying one. The
 * derived classes add their own fall, by animator trigger or physics impulse, and call ReportDeath
 * last. isDead blocks a second report until a reset or disposal clears it, and updateAble limits
 * turning to the time the target is up.
 */
#include "bots/level/GuideTarget.h"

#include <cmath>

#include "battle/records/vDamage.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "flow/player/FPSPlayerControl.h"

namespace {
void Show(const engine::Weak<engine::SceneObject>& part, bool show) {
    if (engine::SceneObject* o = part.Get()) o->SetActive(show);
}
}  // namespace

// Hashed once here, so the calls below pass a number instead of looking the trigger up by name.
const int GuideTarget::StandUp = engine::Animator::StringToHash("TriggerStandUp");
const int GuideTarget::FallDown = engine::Animator::StringToHash("TriggerFallDown");

// ---- Base

void GuideTargetBase::Awake() {
    updateAble = false;
    isDead = false;
    cacheTrans = transform();
    autoLockTarget = GetComponentInChildren<AutoLockTarget>(true);
    // OnTargetDead is virtual, so this one subscription reaches the override of a derived target.
    // healthCtrl has to be assigned before Awake, since nothing subscribes later.
    if (vHealthController* h = healthCtrl.Get())
        h->onReceiveDamage().Add(engine::Bind(this, &GuideTargetBase::OnTargetDead));
}

void GuideTargetBase::OnDestroy() {
    if (vHealthController* h = healthCtrl.Get())
        h->onReceiveDamage().Remove(engine::Bind(this, &GuideTargetBase::OnTargetDead));
}

void GuideTargetBase::Update() {
    if (!updateAble) return;
    updateDt += 1.0f;
    // Counts frames, not seconds: with updateFrame 5, counts 1 to 5 return here and the sixth
    // turns the target and starts again from 0.
    if (updateDt <= updateFrame) return;
    updateDt = 0.0f;
    LookAt();
}

void GuideTargetBase::LookAt() {
    engine::Transform* camera = cameraTrans.Get();
    if (camera == nullptr) return;
    engine::Vector3 to = camera->position() - transform()->position();
    to.y = 0.0f;
    // A camera straight above or below gives no heading, so the target keeps the one it has.
    if (to.sqrMagnitude() < 1e-12f) return;
    // x comes before z because yaw 0 faces +z: a camera along +x gives atan2(1, 0), about 1.5708
    // rad, which becomes 90 degrees.
    const float yaw = std::atan2(to.x, to.z) * 57.29578f;
    cacheV3 = engine::Vector3(0.0f, yaw, 0.0f);
    transform()->set_eulerAngles(cacheV3);
}

void GuideTargetBase::ResetTarget(std::int32_t triggerRound) {
    isDead = false;
    updateDt = 0.0f;
    // Requires the player control to exist already. The camera is fetched anew on each reset,
    // before LookAt uses it.
    cameraTrans = FPSPlayerControl::Instance()->playerCameraTrans;
    LookAt();
    round = triggerRound;
    if (vHealthController* h = healthCtrl.Get()) {
        h->ResetHealth();
        // Keeps the target from being hit between reset and ActiveTarget, which shows this part
        // again.
        h->gameObject()->SetActive(false);
    }
    if (HealthBar* bar = healthUI.Get()) bar->ResetData("Wood", CountryType::UN);
}

void GuideTargetBase::SetLockActive(bool on) {
    if (AutoLockTarget* lock = autoLockTarget.Get()) {
        lock->ResetData();
        lock->SetActive(on);
    }
}

void GuideTargetBase::ActiveTarget() {
    updateAble = true;
    if (vHealthController* h = healthCtrl.Get()) h->gameObject()->SetActive(true);
    SetLockActive(true);
}

void GuideTargetBase::DisposeTarget() {
    updateAble = false;
    isDead = false;
    // Both callbacks are dropped before the object goes back to the pool, so its next user does
    // not report to the previous owner.
    onDeadEvt = nullptr;
    onDamageEvt = nullptr;
    PoolManager::ReleaseObject(gameObject());
}

void GuideTargetBase::ReportDeath(vDamage& damage) {
    if (onDeadEvt) onDeadEvt(damage, gameObject(), round);
}

bool GuideTargetBase::TakeHit(vDamage& damage) {
    if (isDead) return false;
    vHealthController* h = healthCtrl.Get();
    if (h == nullptr || !h->isDead()) {
        if (onDamageEvt) onDamageEvt(damage);
        return false;
    }
    // Reached once per life: turning stops, and isDead makes any further hit return false above.
    updateAble = false;
    isDead = true;
    if (h != nullptr) h->gameObject()->SetActive(false);
    return true;
}

void GuideTargetBase::OnTargetDead(vDamage& damage) {
    if (TakeHit(damage)) ReportDeath(damage);
}

// ---- Animated figure

void GuideTarget::ResetTarget(std::int32_t triggerRound) {
    GuideTargetBase::ResetTarget(triggerRound);
    if (engine::Animator* a = targetAnimator.Get()) a->SetTrigger(FallDown);
    Show(targetRender, false);
    Show(arrowRoot, false);
}

void GuideTarget::ActiveTarget() {
    GuideTargetBase::ActiveTarget();
    if (engine::Animator* a = targetAnimator.Get()) {
        // A trigger stays set until the animator consumes it. Without this, the FallDown from
        // ResetTarget could still be pending and drop the figure just after it stands up.
        a->ResetTrigger(FallDown);
        a->SetTrigger(StandUp);
    }
    Show(targetRender, true);
    Show(arrowRoot, true);
}

void GuideTarget::DisposeTarget() {
    if (engine::Animator* a = targetAnimator.Get()) {
        // Clears both triggers so that none left over plays when the pooled figure is used again.
        a->ResetTrigger(StandUp);
        a->ResetTrigger(FallDown);
    }
    GuideTargetBase::DisposeTarget();
}

void GuideTarget::OnTargetDead(vDamage& damage) {
    if (!TakeHit(damage)) return;
    Show(arrowRoot, false);
    if (engine::Animator* a = targetAnimator.Get()) a->SetTrigger(FallDown);
    SetLockActive(false);
    // The owner hears of the destruction last, when the arrow is hidden, the fall is triggered and
    // the lock is off.
    ReportDeath(damage);
}

// ---- Physical figure

void GuideTargetPhy::Awake() {
    GuideTargetBase::Awake();
    if (engine::Rigidbody* body = woodenTarget.Get()) {
        // Remembers the pose the figure was built with, before any impulse has moved it;
        // ResetTarget restores it for each reuse.
        originPos = body->transform()->localPosition();
        originRot = body->transform()->localEulerAngles();
    }
}

void GuideTargetPhy::ResetTarget(std::int32_t triggerRound) {
    GuideTargetBase::ResetTarget(triggerRound);
    if (engine::Rigidbody* body = woodenTarget.Get()) {
        // Physics lets go of the body first, so that gravity or leftover motion does not pull it
        // from the pose restored below.
        body->set_isKinematic(true);
        body->set_useGravity(false);
        body->transform()->set_localPosition(originPos);
        body->transform()->set_localEulerAngles(originRot);
    }
    Show(targetRender, false);
    Show(arrowRoot, false);
}

void GuideTargetPhy::ActiveTarget() {
    GuideTargetBase::ActiveTarget();
    Show(targetRender, true);
    Show(arrowRoot, true);
}

void GuideTargetPhy::OnTargetDead(vDamage& damage) {
    if (!TakeHit(damage)) return;
    Show(arrowRoot, false);
    if (engine::Rigidbody* body = woodenTarget.Get()) {
        body->set_useGravity(true);
        // Has to come before AddForce, because a kinematic body ignores forces. The impulse is
        // mostly upward, 100 against 20 along the target's forward axis.
        body->set_isKinematic(false);
        body->AddForce(engine::Vector3::up * 100.0f + transform()->forward().normalized() * 20.0f,
                       engine::ForceMode::Impulse);
    }
    SetLockActive(false);
    ReportDeath(damage);
}
