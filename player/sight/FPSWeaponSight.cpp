/*
 * Drives a crosshair of four arms from one number, currentProgress, where 0 is closed and 1 fully
 * open. Each LateUpdate moves it according to movement, stance, ground contact and firing,
 * publishes the resulting accuracy to BattleData::Player, then places the arms, picks their
 * sprites and times the head-shot marker. The bus handler only stores a flag that this step picks
 * up. While the sight is inactive the step is skipped, so spread, accuracy and marker time stand
 * still.
 */
#include "player/sight/FPSWeaponSight.h"

#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "player/input/FPSInputData.h"

using engine::Mathf;
using engine::Vector3;

void FPSWeaponSight::Awake() {
    tempV3 = Vector3::zero;
    ResetData(0.15f, 0.6f, 30.0f, 2.0f);
    bz_GlobalEvent<bool>::Register(EventData::BATTLE_PlayerHeadShot,
                                   engine::Bind(this, &FPSWeaponSight::SetHeadShotState));
}

void FPSWeaponSight::OnDestroy() {
    bz_GlobalEvent<bool>::Unregister(EventData::BATTLE_PlayerHeadShot,
                                     engine::Bind(this, &FPSWeaponSight::SetHeadShotState));
}

void FPSWeaponSight::UpdateParam(float min, float max, float speed, float restore) {
    weaponShakeSpeed = speed;
    restoreSpeed = restore;
    distanceMin = min;
    distanceMax = max;
    // One pair of distances serves all four arms; left and bottom take it negated because they lie
    // on the negative side of the centre.
    rightMin = topMin = min;
    leftMin = bottomMin = -min;
    rightMax = topMax = max;
    leftMax = bottomMax = -max;
}

void FPSWeaponSight::ResetData(float min, float max, float speed, float restore) {
    currentProgress = 0.0f;
    currentAccuracy = 0.0f;
    UpdateParam(min, max, speed, restore);
    UpdateSprite(0.0f);
    // Published as is until the next frame's step: 0 in the frame of a reset.
    UpdateAimAccuracy(currentAccuracy);
    UpdateRender(false);
    SetMarkerShown(false);
    isHeadShot = false;
}

void FPSWeaponSight::UpdateAimAccuracy(float value) {
    accuracy = value;
    BattleData::Player.AimAccuracy = value;
}

void FPSWeaponSight::SetActive(bool able) {
    isActive = able;
    if (engine::SceneObject* r = root.Get()) r->SetActive(able);
}

void FPSWeaponSight::LateUpdate() {
    if (!isActive) return;
    const PlayerData& player = BattleData::Player;
    const float dt = engine::Time::deltaTime();
    const bool moving = FPSInputData::MovementX != 0.0f || FPSInputData::MovementY != 0.0f;
    const bool crouching = FPSInputData::GetButtonDown(ButtonInputType::Crouch);
    const bool onGround = player.IsOnGround;
    const bool shooting = player.IsShooting;

    float p = currentProgress;
    float inaccuracy = 0.0f;
    if (!moving && onGround && !shooting) {
        // At the restore speed of 2 set in Awake, a full spread of 1 needs half a second to close
        // to 0.
        p = currentProgress - dt * restoreSpeed;
        if (crouching) {
            p = Mathf::Clamp(p, 0.0f, 1.0f);
            inaccuracy = p;
        } else {
            // A standing player's arms close no further than crouchShakeFac, yet that floor counts
            // as perfect aim, so the rest is rescaled to 0..1. With a floor of 0.2, a spread of
            // 0.6 gives an inaccuracy of 0.5. The factor must stay below 1 to keep the divisor
            // positive.
            p = Mathf::Clamp(p, crouchShakeFac, 1.0f);
            inaccuracy = (p - crouchShakeFac) / (1.0f - crouchShakeFac);
        }
    } else {
        if (moving) {
            if (crouching)
                p -= dt * restoreSpeed;
            else
                p += dt * moveShakeSpeed;
            // This cap comes before the jump and firing terms, so they can push the spread above
            // moveShakeFac, but only by one frame's worth: the next moving frame cuts it back
            // first.
            p = Mathf::Clamp(p, 0.0f, moveShakeFac);
        }
        if (!onGround) p += dt * jumpShakeSpeed;
        // At the speed of 30 set in Awake and 60 frames a second this adds 0.5 a frame, so firing
        // while still opens a closed sight fully in two frames.
        if (shooting) p += dt * weaponShakeSpeed;
        p = Mathf::Clamp(p, 0.0f, 1.0f);
        inaccuracy = p;
    }
    currentProgress = p;
    currentAccuracy = inaccuracy;
    UpdateAimAccuracy(1.0f - inaccuracy);
    UpdateSprite(p);
    UpdateRender(player.IsAimTarget);
    UpdateHeadShot();
}

void FPSWeaponSight::UpdateSprite(float progress) {
    // With the distances 0.15 and 0.6, half progress puts the left arm at -0.375 and the right one
    // at 0.375.
    if (engine::Transform* t = left.Get())
        t->set_localPosition(Vector3(Mathf::Lerp(leftMin, leftMax, progress), 0.0f, 0.0f));
    if (engine::Transform* t = right.Get())
        t->set_localPosition(Vector3(Mathf::Lerp(rightMin, rightMax, progress), 0.0f, 0.0f));
    if (engine::Transform* t = top.Get())
        t->set_localPosition(Vector3(0.0f, Mathf::Lerp(topMin, topMax, progress), 0.0f));
    if (engine::Transform* t = bottom.Get())
        t->set_localPosition(Vector3(0.0f, Mathf::Lerp(bottomMin, bottomMax, progress), 0.0f));
}

void FPSWeaponSight::UpdateRender(bool aiming) {
    // Called every frame, so the sprites are assigned only when the aim state changes.
    if (aiming == sightIsAim) return;
    sightIsAim = aiming;
    const std::shared_ptr<engine::Sprite>& sprite = aiming ? redIcon : greenIcon;
    for (const auto* r : {&leftRender, &rightRender, &topRender, &bottomRender})
        if (engine::SpriteRenderer* renderer = r->Get()) renderer->sprite = sprite;
}

void FPSWeaponSight::UpdateHeadShot() {
    // A further head shot while the marker is up does not restart its time, and the flag is
    // dropped with the marker when headShotAimTime is reached.
    if (isHeadShot && !MarkerShown()) SetMarkerShown(true);
    if (!MarkerShown()) return;
    currentHeadShotTime += engine::Time::deltaTime();
    if (currentHeadShotTime >= headShotAimTime) {
        SetMarkerShown(false);
        isHeadShot = false;
        currentHeadShotTime = 0.0f;
    }
}

void FPSWeaponSight::SetHeadShotState(bool state) {
    isHeadShot = state;
}

void FPSWeaponSight::SetMarkerShown(bool shown) {
    for (const auto* piece : {&leftTop, &rightTop, &leftDown, &rightDown, &centerPoint})
        if (engine::SceneObject* o = piece->Get()) o->SetActive(shown);
}

bool FPSWeaponSight::MarkerShown() const {
    // The pieces are switched together, so the first one present answers for all; with none
    // present the marker counts as hidden.
    for (const auto* piece : {&leftTop, &rightTop, &leftDown, &rightDown, &centerPoint})
        if (const engine::SceneObject* o = piece->Get()) return o->activeSelf();
    return false;
}
