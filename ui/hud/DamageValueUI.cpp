/*
 * Shows one damage number and returns it to the pool. ResetUI places, colours and animates it and
 * starts the wait; ReleaseUI ends the showing, whether reached from the wait or from OnDisable.
 */
#include "ui/hud/DamageValueUI.h"

#include "core/pool/PoolManager.h"
#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

std::int32_t DamageValueUI::AniIndex = 0;

namespace {
const engine::StaticReset kResetAniIndex([] { DamageValueUI::AniIndex = 0; });
}

void DamageValueUI::Awake() {
    cacheTrans = dynamic_cast<engine::RectTransform*>(transform());
}

void DamageValueUI::ResetUI(std::int32_t damage, bool headshot) {
    isRelease = false;
    isInited = true;
    // The offset falls within 10 units of the point (1, 1), so numbers from quick hits seldom
    // cover each other exactly.
    if (engine::RectTransform* rect = cacheTrans.Get())
        rect->set_anchoredPosition(engine::Vector2(1.0f, 1.0f) + engine::Random::insideUnitCircle() * 10.0f);
    if (engine::Text* t = txt.Get()) {
        t->set_text(std::to_string(damage));
        t->color = headshot ? headshotColor : normalColor;
    }
    if (engine::Animation* a = ani.Get()) a->Play(anis[static_cast<std::size_t>(AniIndex % 3)]);
    // Kept within the three clips: the order is the same as counting on, and the count never overflows.
    AniIndex = (AniIndex % 3 + 1) % 3;
    StopRoutine(cor);
    cor = StartRoutine(ReleaseAfterWait());
}

engine::Routine DamageValueUI::ReleaseAfterWait() {
    co_await engine::Seconds{1.0f};
    ReleaseUI();
}

void DamageValueUI::ReleaseUI() {
    if (isRelease) return;
    // Set before the object is handed back, so that an OnDisable during the hand-over does not
    // release it twice.
    isRelease = true;
    isInited = false;
    if (engine::Animation* a = ani.Get()) a->Stop();
    StopRoutine(cor);
    PoolManager::ReleaseObject(gameObject());
}

void DamageValueUI::OnDisable() {
    // isRelease starts out false, so isInited is what keeps a copy that was never shown from being
    // released.
    if (isInited && !isRelease) ReleaseUI();
}
