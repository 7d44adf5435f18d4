/*
 * Three volumes that react to arrivals, each with a latch so that one visit counts once. The
 * escort checkpoint hangs a lambda on a TriggerAction and switches that on and off. The grenade
 * and bomb volumes take the enter and exit calls themselves and latch with enterActive. The bomb
 * also drives a ring borrowed from PoolManager, whose completion callback leads to OnClearEnd and
 * on to the owner; ResetTrigger borrows the ring and ReleaseTrigger gives it back.
 */
#include "bots/level/TriggerObjectives.h"

#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

// ---- Escort checkpoint

void TriggerEscort::Awake() {
    if (TriggerAction* t = trigger.Get()) {
        t->set_enabled(false);
        t->triggerEvent = [this](engine::SceneObject* obj) { TriggerEvent(obj); };
    }
    SetFxAble(false);
}

void TriggerEscort::SetFxAble(bool able) {
    if (engine::SceneObject* fx = beamFx.Get()) fx->SetActive(able);
}

void TriggerEscort::ResetTrigger() {
    SetFxAble(true);
    if (TriggerAction* t = trigger.Get()) {
        t->set_enabled(true);
        t->ResetTrigger();
    }
}

void TriggerEscort::TriggerEvent(engine::SceneObject* obj) {
    SetFxAble(false);
    if (TriggerAction* t = trigger.Get()) t->set_enabled(false);
    // The owner is called last, so a ResetTrigger made from inside the callback leaves the
    // checkpoint armed instead of being switched off again.
    if (onEnterTrigger) onEnterTrigger(obj);
}

// ---- Grenade volume

void TriggerGrenade::InitDropWeapon(int, FPSThrowWeaponType weapon, int, int) {
    enterActive = true;
    throwWeapon = weapon;
}

void TriggerGrenade::ReleaseDropWeapon() {
    enterPlayer = nullptr;
    throwWeapon = FPSThrowWeaponType::None;
    enterActive = false;
}

void TriggerGrenade::OnTriggerEnter(engine::Collider& other) {
    if (!enterActive) return;
    engine::SceneObject* obj = other.gameObject();
    if (!TriggerAccepts(obj, triggerMask, triggerTags)) return;
    IWeaponPickUpOffer* player = FindPickUpOffer(obj);
    if (player == nullptr) return;
    enterPlayer = dynamic_cast<engine::Component*>(player);
    // Latched until an exit, so a second player walking in does not replace the first.
    enterActive = false;
}

void TriggerGrenade::OnTriggerExit(engine::Collider&) {
    enterActive = true;
    enterPlayer = nullptr;
}

// ---- Bomb defusal

IMineClearRing* TriggerMineClear::Ring() const {
    engine::SceneObject* ring = mineClearUI.Get();
    return ring != nullptr ? ring->GetComponent<IMineClearRing>() : nullptr;
}

void TriggerMineClear::InitData(float time) {
    clearTime = time;
    // Marked complete so that entries and exits both return early until ResetTrigger clears it.
    clearComplete = true;
}

void TriggerMineClear::ResetTrigger() {
    enterActive = true;
    clearComplete = false;
    if (engine::SceneObject* c4 = c4Obj.Get()) c4->SetActive(true);
    // A ring still held from an earlier reset is used again, so repeated resets do not draw more
    // from the pool.
    if (mineClearUI.Get() == nullptr && mineClearUIObj)
        mineClearUI = PoolManager::SpawnObject(mineClearUIObj);
    if (IMineClearRing* ring = Ring()) {
        ring->SetAble(false, 1);
        ring->SetCompleteCallback([this] { OnClearEnd(); });
    }
}

void TriggerMineClear::ReleaseTrigger() {
    enterActive = false;
    clearComplete = true;
    if (engine::SceneObject* obj = mineClearUI.Get()) {
        if (IMineClearRing* ring = Ring()) {
            ring->SetAble(false, 1);
            // The callback captures this bomb, so it is dropped before the ring goes back to the
            // pool; otherwise the ring's next use could complete this defusal.
            ring->SetCompleteCallback(nullptr);
        }
        PoolManager::ReleaseObject(obj);
    }
    mineClearUI = nullptr;
}

void TriggerMineClear::OnClearEnd() {
    clearComplete = true;
    if (engine::SceneObject* c4 = c4Obj.Get()) c4->SetActive(false);
    if (onClearMine) onClearMine(this);
}

void TriggerMineClear::OnTriggerEnter(engine::Collider& other) {
    if (!enterActive || clearComplete) return;
    if (!TriggerAccepts(other.gameObject(), triggerMask, triggerTags)) return;
    enterActive = false;
    if (IMineClearRing* ring = Ring()) ring->SetAble(true, clearTime);
}

void TriggerMineClear::OnTriggerExit(engine::Collider& other) {
    if (clearComplete) return;
    if (!TriggerAccepts(other.gameObject(), triggerMask, triggerTags)) return;
    enterActive = true;
    IMineClearRing* ring = Ring();
    // With a clearTime of 5, leaving after 3 seconds cancels the fill, and coming back starts it
    // with the full 5.
    if (ring != nullptr && ring->IsFilling()) ring->SetAble(false, 1);
}
