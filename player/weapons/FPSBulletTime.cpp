/*
 * Takes a bullet through a chain of phases that slow and restore the game's time scale. Launch
 * enters Fire; each Update first lets UpdateBulletTime advance the phase and then, while isActive
 * holds, lets Fly move the bullet and test for a hit. ReleaseBullet only ends the flight and
 * enters Reset; the copy goes back to the pool later, in End. The time scale is shared by the
 * whole game, so a flight must run on to Reset to be sure of restoring normal speed.
 */
#include "player/weapons/FPSBulletTime.h"

#include "core/pool/PoolManager.h"
#include "core/tween/AnimationUtils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "player/decals/DecalManager.h"

using engine::Vector3;

void FPSBulletTime::Launch(const Vector3& direction) {
    bulletTimeDir = direction;
    releaseDt = 0.0f;
    ApplyBulletTime(BulletTimeStep::Fire);
}

void FPSBulletTime::ApplyBulletTime(BulletTimeStep step) {
    // Each phase counts from zero, so a duration is measured from the moment its phase was
    // entered.
    bulletTimeDt = 0.0f;
    bulletTimeStep = step;
    switch (step) {
        case BulletTimeStep::Fire:
            if (engine::SceneObject* render = bulletRender.Get()) render->SetActive(true);
            // A reused copy may still hold the trail of its last flight, which would be drawn
            // across to the new start.
            if (engine::TrailRenderer* trail = bulletTrail.Get()) trail->Clear();
            PlayAnimation("BulletTimeCameraFireAni");
            engine::Time::set_timeScale(fireTimeSpeed);
            break;
        case BulletTimeStep::Fly:
            PlayAnimation("BulletTimeCameraFlyAni");
            engine::Time::set_timeScale(flyTimeSpeed);
            break;
        case BulletTimeStep::Near:
            engine::Time::set_timeScale(hitTimeSpeed);
            break;
        case BulletTimeStep::Hit:
            engine::Time::set_timeScale(1.0f);
            break;
        case BulletTimeStep::Reset:
            PlayAnimation("BulletTimeCameraEndAni");
            // Only bulletRender is switched off; this component must keep updating to count down
            // to End.
            if (engine::SceneObject* render = bulletRender.Get()) render->SetActive(false);
            engine::Time::set_timeScale(1.0f);
            break;
        case BulletTimeStep::End: {
            StopAnimation();
            bulletTimeDt = 0.0f;
            bulletTimeStep = BulletTimeStep::None;
            PoolManager::ReleaseObject(gameObject());
            // The callback is moved out and cleared before it runs, so it fires once, and a new
            // callback set from inside it is not wiped afterwards.
            auto released = std::move(onReleaseBullet);
            onReleaseBullet = nullptr;
            if (released) released();
            break;
        }
        case BulletTimeStep::None:
            break;
    }
}

void FPSBulletTime::UpdateBulletTime() {
    const engine::Transform* t = transform();
    switch (bulletTimeStep) {
        case BulletTimeStep::Fire:
            // The wait is a number of frames: with a physics step of 0.02, a fireTimeDuration of
            // 2.0 takes about 100 of them, however slow the time scale is.
            bulletTimeDt += engine::Time::fixedDeltaTime();
            if (bulletTimeDt > fireTimeDuration) ApplyBulletTime(BulletTimeStep::Fly);
            break;
        case BulletTimeStep::Fly:
            AutoRelease();
            // AutoRelease may just have entered Reset; without the isActive test a surface ahead
            // would pull the bullet back into Near.
            if (isActive &&
                engine::Physics::Linecast(previousPosition, t->position() + t->forward() * 0.5f, hitLayer))
                ApplyBulletTime(BulletTimeStep::Near);
            break;
        case BulletTimeStep::Near:
            AutoRelease();
            bulletTimeDt += engine::Time::fixedDeltaTime();
            if (bulletTimeDt > nearTimeDuration) engine::Time::set_timeScale(1.0f);
            if (isActive &&
                engine::Physics::Linecast(previousPosition, t->position() + t->forward() * 0.1f, hitLayer))
                ApplyBulletTime(BulletTimeStep::Hit);
            break;
        case BulletTimeStep::Reset:
            bulletTimeDt += engine::Time::fixedDeltaTime();
            if (bulletTimeDt > overTimeDuration) ApplyBulletTime(BulletTimeStep::End);
            break;
        case BulletTimeStep::None:
        case BulletTimeStep::Hit:
        case BulletTimeStep::End:
            break;
    }
}

void FPSBulletTime::Update() {
    // This runs before the isActive test because Reset counts down after the flight has ended.
    UpdateBulletTime();
    if (!isActive) return;
    Fly();
}

void FPSBulletTime::Fly() {
    engine::Transform* t = transform();
    // With the default values a frame covers 0.03 * 0.7 = 0.021 units in Fly, but only 0.03 *
    // 0.005 = 0.00015 in Fire.
    t->set_position(t->position() + bulletTimeDir * (bulletForce * engine::Time::timeScale()));
    if (engine::Physics::Linecast(previousPosition, t->position(), hitInfo, hitLayer) &&
        hitInfo.collider != nullptr) {
        engine::SceneObject* obj = hitInfo.collider->gameObject();
        if (!PassesThrough(*obj)) {
            Strike(*hitInfo.collider, maxDamage);
            t->set_position(hitInfo.point);
            DecalManager::Instance()->CreateDecal(hitInfo);
            if (destroyOnCast) ReleaseBullet();
        } else {
            t->set_position(hitInfo.point);
        }
    }
    // The next cast starts a tenth of a unit behind the bullet, so successive casts overlap and
    // leave no gap between frames.
    previousPosition = t->position() - t->forward() * 0.1f;
}

void FPSBulletTime::ReleaseBullet() {
    // A second release would enter Reset again and restart its clock and clip.
    if (!isActive) return;
    isActive = false;
    releaseDt = 0.0f;
    ApplyBulletTime(BulletTimeStep::Reset);
}

void FPSBulletTime::PlayAnimation(const std::string& clipName) {
    StopAnimation();
    if (!bulletTimeAni) return;
    aniCor = StartRoutine(AnimationUtils::PlayAnimation(bulletTimeAni, clipName, nullptr));
}

void FPSBulletTime::StopAnimation() {
    // Both are stopped: the routine that drives the clip and the clip itself. The handle is
    // emptied so that a later stop does not refer to the old routine.
    StopRoutine(aniCor);
    aniCor = {};
    if (engine::Animation* ani = bulletTimeAni.Get()) ani->Stop();
}
