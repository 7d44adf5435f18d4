/*
 * Works out where a pellet goes and how the aim is kicked and brought back. ShotOne applies recoil
 * first, then casts the ray along the shoot point, damages what it hit and hands the aim point to
 * the weapon's Shoot, which spends the round. HandleGunRecoil sums the reverse of its kicks in
 * temp4 and copies it to tempRot3, the target that StopShoot later eases towards. StopShoot does
 * one step per call, so it has to be called repeatedly while the gun is not firing.
 */
#include "player/weapons/FPSShooterRecoil.h"

#include <algorithm>
#include <cmath>

#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vIDamageReceiver.h"
#include "core/utils/Utils.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/body/FPSController.h"
#include "player/decals/DecalManager.h"
#include "player/weapons/FPSShooterWeapon.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Quartic ease-out from 0 by `change` over `duration`.
float Ease(float time, float change, float duration) {
    return Utils::ChangeQuartOut(time, 0.0f, change, duration);
}

// The comparison follows the sign of the target. For a target of -2, a value of -0.5 has not
// arrived but -2.1 has; a plain >= would already be true at the start value 0.
bool Reached(float value, float target, bool positive) {
    return positive ? value >= target : value <= target;
}

}  // namespace

void FPSShooterRecoil::Awake() {
    shooterWeapon = GetComponent<FPSShooterWeapon>();
    FindController();
    ResetData();
}

// With no body among the parents the earlier links stay as they are. The weapon calls this again
// after it has been moved to another holder.
void FPSShooterRecoil::FindController() {
    if (FPSController* body = GetComponentInParent<FPSController>(true)) {
        controller = body;
        shootPoint = body->shootPoint.Get();
    }
}

void FPSShooterRecoil::ResetData() {
    damage = vDamage();
    damage.dealtByPlayer = true;
    lastTimeShot = 0.0f;
    currentRecoilIndex = 0;
    tempFactor = Vector3::zero;
    tempRot = Vector3::zero;
    tempRot2 = Vector3::zero;
    tempRot3 = Vector3::zero;
    t = 0.0f;
    value1 = value2 = 0.0f;
    totalValue1 = lastValue1 = totalValue2 = lastValue2 = 0.0f;
    isDivisioned = false;
    isPositiveX = isPositiveY = isZeroX = isZeroY = false;
    hasAmmoCurrentShot = false;
    recoilDuration = 0.0f;
}

void FPSShooterRecoil::ShotOne() {
    FPSShooterWeapon* gun = shooterWeapon;
    engine::Transform* point = shootPoint.Get();
    if (gun == nullptr || point == nullptr) return;
    // Read before Shoot below, which takes a round: after the last round ammo is 0, yet that
    // pellet must still count as loaded.
    hasAmmoCurrentShot = gun->ammo > 0;
    if (hasAmmoCurrentShot) {
        // Recoil runs before the ray is cast, so a rotation it gives the shoot point already bends
        // this pellet. Multi-pellet guns take the random branch here, as WeaponShoot steps their
        // pattern once for the whole pull.
        if (gun->isRecoilSetting && gun->projectilesPerShot <= 1) {
            HandleGunRecoil();
        } else {
            RandomGunRecoil();
        }
    }
    float farClip = 1000.0f;
    if (FPSController* body = controller.Get())
        if (body->worldCamera) farClip = body->worldCamera->farClipPlane;
    const Vector3 origin = point->position();
    const Vector3 forward = point->forward();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, hit, farClip, gun->hitLayer)) {
        hitObject = hit.collider ? hit.collider->transform() : nullptr;
        // Guns with isEntity deal no damage here, since Shoot launches a bullet that carries it.
        if (!gun->isEntity && hasAmmoCurrentShot && gun->ShotIsLetThrough())
            CheckHitInfo(hit.collider ? hit.collider->transform() : nullptr, hit.point, hit.normal, point);
        // Reached with an empty clip too; Shoot then asks for a reload instead of firing.
        gun->Shoot(hit.point, point);
    } else {
        // A miss still needs an aim point for bullets and effects, so the far end of the ray is
        // used.
        gun->Shoot(origin + forward * farClip, point);
    }
}

void FPSShooterRecoil::CheckHitInfo(engine::Transform* hitTrans, const Vector3& hitPos,
                                    const Vector3& hitNormal, engine::Transform* startTrans) {
    FPSShooterWeapon* gun = shooterWeapon;
    if (hitTrans == nullptr || gun == nullptr) return;
    engine::SceneObject* hitObj = hitTrans->gameObject();
    if (std::find(gun->ignoreTags.begin(), gun->ignoreTags.end(), hitObj->tag()) != gun->ignoreTags.end())
        return;
    // Keeps a shot from hurting anything below its own sender. With no sender the test is skipped.
    engine::Transform* origin = gun->Sender();
    if (origin != nullptr && hitTrans->IsChildOf(origin)) return;

    // The record is reused from hit to hit, so the fields set here must be rewritten before
    // ApplyDamage sees them. damageForward holds the surface normal, not the direction of the
    // shot.
    damage.hitPosition = hitPos;
    damage.receiver = hitTrans;
    damage.hitReaction = true;
    damage.sender = startTrans;
    damage.damageForward = hitNormal;
    damage.damageType = gun->DamageType();
    damage.killWeapon = gun->killType;
    damage.armorCoefficient = gun->armorCoefficient;
    damage.bigHitReaction = gun->isBeatBack;
    damage.damageValue = gun->maxDamage;
    damage.dealtByPlayer = true;

    if (damage.damageValue > 0) {
        vIMeeleFighter* fighter = nullptr;
        if (startTrans != nullptr) fighter = startTrans->GetComponent<vIMeeleFighter>();
        vIMeeleFighterHelper::ApplyDamage(hitObj, &damage, fighter);
    }
    // The damage just applied may have destroyed the target, hence the check here and again before
    // the decal. applyFouceLayer holds one bit per layer: for layer 9 it is shifted right by 9 and
    // its lowest bit tested. The & 31 keeps the shift inside 32 bits.
    if (!hitObj->IsDestroyed() && ((gun->applyFouceLayer >> (hitObj->layer() & 31)) & 1) != 0) {
        engine::Rigidbody* body = hitObj->GetComponent<engine::Rigidbody>();
        if (body != nullptr && !hitObj->isStatic() && startTrans != nullptr)
            body->AddForce(startTrans->forward() * gun->hitForce, engine::ForceMode::Impulse);
    }
    if (!hitObj->IsDestroyed()) DecalManager::Instance()->CreateDecal(hitObj, hitPos, hitNormal);
}

void FPSShooterRecoil::RandomGunRecoil() {
    engine::Transform* point = shootPoint.Get();
    if (point == nullptr || shooterWeapon == nullptr) return;
    // The components of p lie between -1 and 1 and r is at most half the dispersion, so with
    // dispersion 6 pitch and yaw each stay within 3 degrees. The result replaces the local
    // rotation, so pellets do not add up.
    const Vector3 p = engine::Random::insideUnitSphere();
    const float r = engine::Random::Range(0.0f, static_cast<float>(shooterWeapon->dispersion) * 0.5f);
    point->set_localRotation(Quaternion::Euler(p.x * r, p.y * r, 0.0f));
}

void FPSShooterRecoil::HandleGunRecoil() {
    FPSShooterWeapon* gun = shooterWeapon;
    if (gun == nullptr) return;
    const float now = engine::Time::time();
    if (!gun->isRandomWave) {
        // Without the wave a leftover wobble must not enter the sum below. With it, a new wobble
        // is drawn only once the index has passed randomWaveStartIndex.
        tempFactor = Vector3::zero;
    } else if (currentRecoilIndex > gun->randomWaveStartIndex) {
        GetNormalDistribution();
    }
    // When the shoot point drifts, tempRot holds the earlier kicks and this adds to them. When the
    // camera turns, tempRot is not written back, so tempRot2 stays the kick of this pull.
    tempRot2 = tempRot + tempFactor;

    const auto& pattern = gun->recoilPattern;
    const auto count = static_cast<std::int32_t>(pattern.size());
    if (count > 0) {
        // A long enough gap restarts the pattern: entry 0 is used without recoilPatternFactor and
        // entry 1 comes next. Pattern y goes to pitch with its sign flipped, pattern x goes to
        // yaw.
        if (now - lastTimeShot >= gun->recoilTimeSeconds) {
            tempRot2.x -= pattern[0].y;
            tempRot2.y += pattern[0].x;
            currentRecoilIndex = 1;
        } else if (currentRecoilIndex >= 0 && currentRecoilIndex < count) {
            const Vector3& entry = pattern[static_cast<std::size_t>(currentRecoilIndex)];
            const float f = gun->recoilPatternFactor;
            if (gun->dispersion == 0) {
                tempRot2.x -= entry.y * f;
                tempRot2.y += entry.x * f;
            } else {
                // Dispersion scales the kick in tenths: at 10 it equals the branch above, at 20 it
                // is doubled. With entry.y 0.5, factor 1 and dispersion 20, pitch changes by -1.
                const auto d = static_cast<float>(gun->dispersion);
                tempRot2.x += entry.y * f * d / -10.0f;
                tempRot2.y += entry.x * f * d / 10.0f;
            }
            // With 30 entries and repeatIndex 10, entry 29 is followed by entry 10, so long bursts
            // loop over 10 to 29. An index outside the pattern adds no kick.
            const std::int32_t next = currentRecoilIndex + 1;
            currentRecoilIndex = next >= count ? gun->repeatIndex : next;
        }
        // temp4 gathers the way back. From zero, kicks of (-1, 0.5) and (-1, 0) leave (2, -0.5),
        // which becomes the recovery target. The timer and totals restart because the target has
        // changed.
        temp4 = temp4 - tempRot2;
        tempRot3 = temp4;
        t = 0.0f;
        totalValue1 = 0.0f;
        totalValue2 = 0.0f;
    }

    if (gun->isRotateCamera) {
        if (FPSController* body = controller.Get()) body->gunOffset = tempRot2;
    } else {
        tempRot = tempRot2;
        if (engine::Transform* point = shootPoint.Get())
            point->set_localRotation(Quaternion::Euler(tempRot2));
    }
    recoilDuration = 0.0f;
    lastTimeShot = now;
}

void FPSShooterRecoil::GetNormalDistribution() {
    float u = 0.0f;
    float v = 0.0f;
    float s = 0.0f;
    do {
        u = engine::Random::Range(-1.0f, 1.0f);
        v = engine::Random::Range(-1.0f, 1.0f);
        s = u * u + v * v;
    } while (s == 0.0f || s > 1.0f);
    // The loop keeps s above 0, where the logarithm exists, and at most 1, where the root is real.
    // For u = 0.6 and v = 0, s is 0.36 and m about 2.38, so x is about 1.43 before scaling.
    const float m = std::sqrt(-2.0f * std::log(s) / s);
    const float factor = shooterWeapon ? shooterWeapon->randomWaveFactor : 0.0f;
    tempFactor.x = u * m * factor;
    tempFactor.y = v * m * factor;
    tempFactor.z = 0.0f;
}

void FPSShooterRecoil::ClearWayBack() {
    t = 0.0f;
    totalValue1 = lastValue1 = totalValue2 = lastValue2 = 0.0f;
}

// Zeroing tempRot3 sends the next StopShoot into its near-zero branch, which clears the timers and
// arms the axis flags for the next recovery.
void FPSShooterRecoil::FinishWayBack() {
    tempRot3 = Vector3::zero;
    temp5 = Vector3::zero;
    if (FPSController* body = controller.Get()) body->gunOffset = Vector3::zero;
}

void FPSShooterRecoil::StopShoot() {
    FPSShooterWeapon* gun = shooterWeapon;
    if (gun == nullptr || !gun->isRecoilSetting) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* point = shootPoint.Get();

    if (tempRot.sqrMagnitude() >= 1e-10f) {
        const float cycle = gun->FireCycle();
        // Each call removes the share dt / cycle of what is left: 0.02 s with a cycle of 0.1 s
        // takes off 20 percent. A cycle of zero snaps straight back.
        const float s = cycle > 0.0f ? engine::Mathf::Clamp01(dt / cycle) : 1.0f;
        tempRot = Vector3::Lerp(tempRot, Vector3::zero, s);
        if (point != nullptr) point->set_localRotation(Quaternion::Euler(tempRot));
    }
    if (!gun->isRotateCamera) return;

    if (tempRot3.sqrMagnitude() < 1e-10f) {
        isDivisioned = true;
        tempRot3 = Vector3::zero;
        ClearWayBack();
        if (point != nullptr) point->set_localRotation(Quaternion::identity);
        return;
    }

    recoilDuration += dt;
    // Still inside the pause after a shot: the camera holds and the easing is kept at its start.
    if (recoilDuration <= gun->recoilTimeSeconds) {
        ClearWayBack();
        return;
    }

    // Signs and zero axes are read once, when a recovery begins, and kept for its later steps.
    if (isDivisioned) {
        isDivisioned = false;
        isPositiveX = tempRot3.x > 0.0f;
        isZeroY = tempRot3.y == 0.0f;
        isZeroX = tempRot3.x == 0.0f;
        isPositiveY = tempRot3.y > 0.0f;
    }

    t += dt;
    const float d = gun->recoilRecoverTimeSpeed;
    FPSController* body = controller.Get();
    if (isZeroY) {
        // Only pitch has to be undone. The curve gives the total so far, while the camera needs
        // the change since the last call: going from 0.5 to 0.8 sends 0.3. The same amount leaves
        // temp4, so a shot fired midway builds on what remains. The time limit ends the recovery
        // even if rounding stops the curve short.
        value1 = Ease(t, tempRot3.x, d);
        if (Reached(value1, tempRot3.x, isPositiveX) || t > d) {
            FinishWayBack();
            return;
        }
        const float step = value1 - lastValue1;
        temp5 = Vector3(step, 0.0f, 0.0f);
        temp4.x -= step;
        if (body != nullptr) body->gunOffset = temp5;
        lastValue1 = value1;
    } else if (isZeroX) {
        value2 = Ease(t, tempRot3.y, d);
        if (Reached(value2, tempRot3.y, isPositiveY) || t > d) {
            FinishWayBack();
            return;
        }
        const float step = value2 - lastValue2;
        temp5 = Vector3(0.0f, step, 0.0f);
        temp4.y -= step;
        if (body != nullptr) body->gunOffset = temp5;
        lastValue2 = value2;
    } else {
        value1 = Ease(t, tempRot3.x, d);
        value2 = Ease(t, tempRot3.y, d);
        // With both axes in play the eased values themselves are the steps, and the totals sum
        // them. The recovery ends once either total reaches its target.
        totalValue1 += value1;
        totalValue2 += value2;
        if (Reached(totalValue1, tempRot3.x, isPositiveX) || Reached(totalValue2, tempRot3.y, isPositiveY)) {
            FinishWayBack();
            return;
        }
        temp4.x -= value1;
        temp4.y -= value2;
        temp5 = Vector3(value1, value2, 0.0f);
        if (body != nullptr) body->gunOffset = temp5;
    }
}

// Stores the rotation in tempRot as well, so StopShoot eases back from it and the next kick adds
// to it.
void FPSShooterRecoil::SetShootPointRot(const Vector3& gunRotation) {
    tempRot = gunRotation;
    if (engine::Transform* point = shootPoint.Get()) point->set_localRotation(Quaternion::Euler(gunRotation));
}

// Moves the shot clock without firing: the pattern carries on instead of restarting, and the pause
// before camera recovery begins again.
void FPSShooterRecoil::LogLastShotTime() {
    lastTimeShot = engine::Time::time();
    recoilDuration = 0.0f;
}
