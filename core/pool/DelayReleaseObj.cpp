/*
 * Puts pooled objects back or hides them after a wait, and restores the poses of their physics
 * parts. A delayed release waits on the component itself, restores poses if asked, and ends in
 * Release, which hands the object to PoolManager. The timed hide waits on the Game host and ends
 * in its own SetActive, with isActive keeping the hide from running twice.
 */
#include "core/pool/DelayReleaseObj.h"

#include "core/pool/PoolManager.h"
#include "core/singleton/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

ENGINE_REFLECT(DelayReleaseObj, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS(delay, reset));
ENGINE_REFLECT(DelayHideObj, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS(waitTime));
ENGINE_REFLECT(ResetObjHandle, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS());

void DelayReleaseObj::Awake() {
    waitDelay = delay;
    waitRealDelay = std::make_unique<WaitForSecondsRealtime>(delay);
}

void DelayReleaseObj::DelayRelease(bool resetArg) {
    resetParent = resetArg;
    releaseCor = StartRoutine(ReleaseRoutine());
}

engine::Routine DelayReleaseObj::ReleaseRoutine() {
    if (engine::Time::timeScale() <= 0.0f) {
        // One waiter made in Awake serves each paused release, so it is rewound before it is
        // awaited.
        waitRealDelay->ResetDelayTime();
        co_await *waitRealDelay;
    } else {
        co_await engine::Seconds{waitDelay};
    }
    if (reset) {
        if (auto* handle = GetComponent<ResetObjHandle>()) handle->ResetObj();
    }
    Release(resetParent);
}

void DelayReleaseObj::Release(bool resetArg) {
    StopRoutine(releaseCor);
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    if (resetArg) {
        // The one-argument ReleaseObject leaves the parent alone, so the move under the pool root
        // is done here first.
        transform()->SetParent(ObjectPoolRoot::Root(), true);
        resetParent = false;
    }
    PoolManager::ReleaseObject(gameObject());
}

void DelayHideObj::Awake() {
    wait = waitTime;
}

void DelayHideObj::OnEnable() {
    isActive = true;
    hideCor = Game::Instance()->StartRoutine(HideRoutine());
}

void DelayHideObj::OnDisable() {
    SetActive(false);
}

engine::Routine DelayHideObj::HideRoutine() {
    // The routine can outlive this component on the Game host, so after the wait members are
    // reached only through the weak reference.
    engine::Weak<DelayHideObj> self(this);
    co_await engine::Seconds{wait};
    if (self) self->SetActive(false);
}

void DelayHideObj::SetActive(bool active) {
    if (active) {
        isActive = true;
        gameObject()->SetActive(true);
        return;
    }
    if (!isActive) return;
    // Cleared before the object is deactivated: that runs OnDisable, which calls SetActive(false)
    // again, and the nested call must return at the check above.
    isActive = false;
    if (hideCor) {
        Game::CancelCall(hideCor);
        hideCor = {};
    }
    gameObject()->SetActive(false);
}

void ResetObjHandle::Awake() {
    for (auto* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(false)) {
        objs.emplace_back(body->transform());
        objsPos.push_back(body->transform()->localPosition());
        objsRotate.push_back(body->transform()->localRotation());
    }
}

void ResetObjHandle::ResetObj() {
    for (std::size_t i = 0; i < objs.size(); ++i) {
        engine::Transform* t = objs[i].Get();
        // The three lists share one index; a part destroyed since Awake is skipped without
        // shifting the others.
        if (t == nullptr) continue;
        t->set_localPosition(objsPos[i]);
        t->set_localRotation(objsRotate[i]);
    }
}
