#pragma once
// A slow-motion bullet: it flies bulletForce units a frame at time scale 1 (scaled by the current time
// scale) along its launch direction, and steps the game's time scale with its phases while a camera clip
// plays: Fire (fireTimeSpeed, "BulletTimeCameraFireAni") for fireTimeDuration, Fly (flyTimeSpeed,
// "BulletTimeCameraFlyAni") until something lies within half a unit ahead, Near (hitTimeSpeed, back to 1
// after nearTimeDuration) until it is a tenth of a unit ahead, Hit (1). A release plays
// "BulletTimeCameraEndAni" with the time scale at 1 (Reset) and after overTimeDuration the copy returns to
// its pool (End) and onReleaseBullet is called once. The phase clocks count the physics step once per frame.
// Hits deal maxDamage and leave a decal each; the push is given once per flight.
#include <functional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "player/weapons/FPSBullet.h"

enum class BulletTimeStep : std::int32_t {
    None = 0,
    Fire = 1,
    Fly = 2,
    Near = 3,
    Hit = 4,
    Reset = 5,
    End = 6
};

class FPSBulletTime : public FPSBullet {
public:
    const char* TypeName() const override { return "FPSBulletTime"; }

    // Distance per frame at time scale 1.
    float bulletForce = 0.03f;
    float fireTimeSpeed = 0.005f;
    float flyTimeSpeed = 0.7f;
    float hitTimeSpeed = 0.01f;
    float fireTimeDuration = 2.0f;
    float overTimeDuration = 2.0f;
    float nearTimeDuration = 3.0f;
    engine::Weak<engine::SceneObject> bulletRender;
    engine::Weak<engine::TrailRenderer> bulletTrail;
    engine::Weak<engine::Animation> bulletTimeAni;

    // --- State
    engine::Vector3 bulletTimeDir;
    float bulletTimeDt = 0.0f;
    BulletTimeStep bulletTimeStep = BulletTimeStep::None;
    std::function<void()> onReleaseBullet;
    engine::RoutineHandle aniCor;

    void Launch(const engine::Vector3& direction);
    virtual void ApplyBulletTime(BulletTimeStep step);
    virtual void UpdateBulletTime();
    void PlayAnimation(const std::string& clipName);
    void StopAnimation();
    void Update() override;
    void ReleaseBullet() override;

private:
    void Fly();
};
ENGINE_REFLECT(FPSBulletTime, ENGINE_BASE(FPSBullet, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(bulletForce, fireTimeSpeed, flyTimeSpeed, hitTimeSpeed, fireTimeDuration,
                             overTimeDuration, nearTimeDuration, bulletRender, bulletTrail, bulletTimeAni));
