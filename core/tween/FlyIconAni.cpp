/*
 * Flies icons as a list of records, one per spawned copy. Play appends records and raises
 * IsUpdate; Update moves the icons frame by frame, first outwards and then towards the end marker,
 * and drops those that arrive; Stop empties the list and reports completion. ItemCall runs in the
 * middle of Update's loop and may start or stop a flight, so the loop checks the flag and the list
 * size again on each pass.
 */
#include "core/tween/FlyIconAni.h"

#include <cmath>
#include <numbers>

#include "core/audio/AudioManager.h"
#include "core/pool/PoolManager.h"
#include "engine/base/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"

namespace {
const engine::StaticReset kReset([] { FlyIconAni::BootRenderCamera = nullptr; });
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void FlyIconAni::Awake() {
    if (engine::Canvas* canvas = renderCanvas.Get(); canvas != nullptr && BootRenderCamera)
        canvas->worldCamera = BootRenderCamera();
    // Play turns Rotate from burst to burst; Stop puts this configured angle back. If it is 0, the
    // next flight draws a new random one.
    BaseRotate = Rotate;
    TempVec3 = engine::Vector3::zero;
    IsUpdate = false;
    DataList.clear();
}

void FlyIconAni::SetLocalPosStart(const engine::Transform* trans) {
    if (trans != nullptr && LocalPosStart) LocalPosStart->set_position(trans->position());
}

void FlyIconAni::SetLocalPosEnd(const engine::Transform* trans) {
    if (trans != nullptr && GoldPosEnd) GoldPosEnd->set_position(trans->position());
}

void FlyIconAni::Play(const std::shared_ptr<const engine::Template>& flyItem) {
    if (Rotate == 0.0f) Rotate = engine::Random::Range(0.0f, 1.0f) * kPi;
    engine::SceneObject* container = Container.Get();
    if (container != nullptr && !container->activeSelf()) container->SetActive(true);
    const float c = Count;
    if (c <= 0.0f) {
        // An empty burst would leave an idle flight that never ends.
        if (DataList.empty()) Stop();
        return;
    }
    const engine::Vector3 start = LocalPosStart ? LocalPosStart->localPosition() : engine::Vector3::zero;
    const engine::Vector3 end = GoldPosEnd ? GoldPosEnd->localPosition() : engine::Vector3::zero;
    for (int i = 0; static_cast<float>(i) < c; ++i) {
        engine::SceneObject* icon = PoolManager::SpawnObject(flyItem);
        engine::Transform* t = icon->transform();
        if (container != nullptr) t->SetParent(container->transform(), false);
        t->set_localPosition(start);
        t->set_localScale(engine::Vector3::one);
        icon->SetActive(true);

        FlyIconData data;
        data.ImgPrefab = icon;
        data.speed = engine::Random::Range(0.0f, 10.0f);
        data.endX = end.x;
        data.endY = end.y;
        data.ySpeed = engine::Random::Range(0.0f, 10.0f) + 30.0f;
        // Each axis gets the burst angle's cosine or sine plus a random 0 to about 1.05, then
        // halved. At angle 0, x lies between 0.5 and about 1.02 and y between 0 and about 0.52, so
        // icons of one burst spread out.
        data.xDir = (std::cos(Rotate) + engine::Random::Range(0.0f, 1.0f) * kPi / 3.0f) * 0.5f;
        data.yDir = (std::sin(Rotate) + engine::Random::Range(0.0f, 1.0f) * kPi / 3.0f) * 0.5f;
        DataList.push_back(data);
    }
    // Turns the next burst of the same flight: with 10 icons by a tenth of pi, or 18 degrees.
    Rotate += kPi / c;
    IsUpdate = true;
}

void FlyIconAni::Update() {
    if (!IsUpdate) return;
    // Runs backwards so that erasing entry i does not shift the entries still to be visited.
    for (std::size_t n = DataList.size(); n > 0 && IsUpdate; --n) {
        const std::size_t i = n - 1;
        if (i >= DataList.size()) continue;  // a callback changed the list
        FlyIconData& d = DataList[i];
        engine::SceneObject* icon = d.ImgPrefab.Get();
        if (icon == nullptr) {
            // Taken away from outside: nothing left to fly.
            DataList.erase(DataList.begin() + static_cast<std::ptrdiff_t>(i));
            if (DataList.empty()) Stop();
            continue;
        }
        engine::Transform* t = icon->transform();
        engine::Vector3 p = t->localPosition();
        // Burst phase. With the default SpeedDown, a start of 35 moves the icon by 28, 21, 14 and
        // 7 over four frames, and then homing begins. The remaining 7 is no longer reduced and
        // stays as a drift in the homing step.
        if (d.ySpeed > 10.0f) {
            d.ySpeed -= SpeedDown;
            t->set_localPosition({p.x + d.xDir * d.ySpeed, p.y + d.yDir * d.ySpeed, 1.0f});
            continue;
        }
        if (d.speed < SpeedMax) d.speed += SpeedUp;
        // The distance is the sum of both axis distances, not the straight line. A positive
        // CheckMax also keeps the division by dist below away from zero.
        const float dist = std::fabs(d.endX - p.x) + std::fabs(d.endY - p.y);
        if (dist < CheckMax) {
            PoolManager::ReleaseObject(icon);
            AudioManager::Instance()->PlayClip(clip, AudioManager::AUDIO_FX_MUSK, false, 1.0f);
            // The record goes before ItemCall runs, so the callback sees a list without this icon.
            // The reference d must not be used after this.
            DataList.erase(DataList.begin() + static_cast<std::ptrdiff_t>(i));
            if (ItemCall) ItemCall();
            if (DataList.empty()) Stop();
            continue;
        }
        // Shares the speed between the axes by their part of dist: 300 and 100 to go at speed 20
        // gives 15 and 5, plus the drift.
        t->set_localPosition({p.x + (d.endX - p.x) * d.speed / dist + d.xDir * d.ySpeed,
                              p.y + (d.endY - p.y) * d.speed / dist + d.yDir * d.ySpeed, 1.0f});
    }
}

void FlyIconAni::Stop() {
    IsUpdate = false;
    Rotate = BaseRotate;
    std::vector<FlyIconData> remaining;
    // Icons still in flight go back to the pool without an ItemCall; the member list is already
    // empty by then.
    remaining.swap(DataList);
    for (auto& d : remaining) PoolManager::ReleaseObject(d.ImgPrefab.Get());
    if (playEndRlease) PoolManager::ReleaseObject(gameObject());
    // Taken out first: a completion may start the next flight with new callbacks.
    auto complete = std::move(Complete);
    Complete = nullptr;
    // Callbacks last for one flight only, so a reused component does not call those of its former
    // user.
    ItemCall = nullptr;
    if (complete) complete();
}
