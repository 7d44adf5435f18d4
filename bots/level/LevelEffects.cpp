/*
 * Holds independent behaviours that the engine's hooks drive, most of them keeping a little state
 * between frames. Two work as a pair: UpdateShadowHandle makes a material copy at Start and hands
 * it to ImmortalEffect, which then recolours that same copy in LateUpdate. FxAddForce and
 * PathIndication deal with pooled objects, so what one use leaves behind has to be cleared or
 * given back before the next. HitDamageParticle reacts to a health controller's damage event, and
 * LookAtCamera turns at the physics step.
 */
#include "bots/level/LevelEffects.h"

#include <algorithm>

#include "battle/records/vDamage.h"
#include "bots/framework/vHealthController.h"
#include "core/pool/DelayReleaseObj.h"
#include "core/pool/PoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

// ---- FxAddForce

void FxAddForce::Awake() {
    rigs.clear();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        // A body on this object itself is left out and gets no push.
        if (body->gameObject() != gameObject()) rigs.emplace_back(body);
    }
}

void FxAddForce::OnEnable() {
    pushPending = true;
}

void FxAddForce::FixedUpdate() {
    if (!pushPending) return;
    // Cleared at once, so one showing gives one push. forceDir is not normalised: a direction of
    // (0, 2, 0) with a forceValue of 5 pushes with 10.
    pushPending = false;
    for (const auto& weak : rigs)
        if (engine::Rigidbody* body = weak.Get()) body->AddForce(forceDir * forceValue, forceType);
}

// Motion left from this showing would add to the next push, so it is zeroed here. A push still
// waiting for its physics step is dropped as well.
void FxAddForce::OnDisable() {
    pushPending = false;
    for (const auto& weak : rigs) {
        engine::Rigidbody* body = weak.Get();
        if (body == nullptr) continue;
        body->set_velocity(engine::Vector3::zero);
        body->set_angularVelocity(engine::Vector3::zero);
        body->Sleep();
    }
}

// ---- HitDamageParticle

void HitDamageParticle::Start() {
    cacheTrans = transform();
    StartRoutine(SubscribeAtEndOfFrame());
}

engine::Routine HitDamageParticle::SubscribeAtEndOfFrame() {
    // Waiting for the end of the frame lets a health controller added during this frame still be
    // found.
    co_await engine::EndOfFrame{};
    if (subscribed_) co_return;
    if (auto* health = GetComponent<vHealthController>()) {
        health->onReceiveDamage().Add(engine::Bind(this, &HitDamageParticle::OnReceiveDamage));
        subscribed_ = true;
    }
}

void HitDamageParticle::OnDestroy() {
    if (!subscribed_) return;
    if (auto* health = GetComponent<vHealthController>())
        health->onReceiveDamage().Remove(engine::Bind(this, &HitDamageParticle::OnReceiveDamage));
}

void HitDamageParticle::OnReceiveDamage(vDamage& damage) {
    const engine::Vector3 own = transform()->position();
    // The spark sits on the prop's vertical axis at the height of the hit. For a prop at (2, 0, 3)
    // hit at (2.4, 1.5, 3) it appears at (2, 1.5, 3) and faces along +x. A hit on the axis itself
    // gives no direction, so the prop's own rotation is used.
    tempV3 = engine::Vector3(own.x, damage.hitPosition.y, own.z);
    engine::Vector3 toHit = damage.hitPosition - tempV3;
    toHit.y = 0.0f;
    const engine::Quaternion facing =
        toHit.sqrMagnitude() > 1e-12f ? engine::Quaternion::LookRotation(toHit) : transform()->rotation();
    if (damage.damageValue <= 0 || !defaultFx) return;
    engine::SceneObject* fx = PoolManager::SpawnObject(defaultFx, tempV3, facing);
    if (fx == nullptr) return;
    if (auto* release = fx->GetComponent<DelayReleaseObj>()) release->DelayRelease(true);
}

// ---- ImmortalEffect

void ImmortalEffect::Write(const engine::Color& c) {
    currentColor = c;
    if (updateMat) updateMat->SetColor(surfaceName, c);
}

// Switches blinking off, so a SetImmortal(true) made before UpdateShadowHandle::Start is cancelled
// when Start calls this.
void ImmortalEffect::Init(std::shared_ptr<engine::Material> mat) {
    updateMat = std::move(mat);
    immortalAble = false;
    Write(defaultColor);
}

void ImmortalEffect::SetImmortal(bool able) {
    immortalAble = able;
    fadeIn = true;
    immortalDt = 0.0f;
    // Written for switching off too, or the material would keep the tint of a half-finished fade.
    Write(defaultColor);
}

void ImmortalEffect::LateUpdate() {
    if (!immortalAble) return;
    immortalDt += engine::Time::deltaTime();
    if (immortalDt >= immortalDuration) {
        // The direction flips as the timer restarts, so the new fade begins at the colour the old
        // one ended on. With 0.5 s per fade, a full cycle takes about 1 s.
        immortalDt = 0.0f;
        fadeIn = !fadeIn;
    }
    // A duration of zero would divide by zero; t is then 1 and the colour swaps between the two
    // each frame.
    const float t = immortalDuration > 0.0f ? std::clamp(immortalDt / immortalDuration, 0.0f, 1.0f) : 1.0f;
    Write(fadeIn ? engine::Color::Lerp(defaultColor, balckColor, t)
                 : engine::Color::Lerp(balckColor, defaultColor, t));
}

// ---- UpdateShadowHandle

void UpdateShadowHandle::Start() {
    cacheTrans = transform();
    if (!targetMat) return;
    // The renderer and the tint must share this one copy: colours written by the effect then show
    // on this renderer and leave targetMat unchanged.
    updateMat = engine::Material::Copy(*targetMat);
    if (engine::Renderer* r = renderMesh.Get()) r->set_sharedMaterial(updateMat);
    if (ImmortalEffect* e = immortalEff.Get()) e->Init(updateMat);
}

void UpdateShadowHandle::SetImmortal(bool able) {
    if (ImmortalEffect* e = immortalEff.Get()) e->SetImmortal(able);
}

// ---- LookAtCamera

void LookAtCamera::Start() {
    cacheTrans = transform();
    // The main camera is looked up once. If there is none at this point, updateAble stays false
    // and the billboard never turns.
    engine::Camera* main = engine::Camera::main();
    cameraMain = main;
    cameraTrans = main != nullptr ? main->transform() : nullptr;
    updateAble = main != nullptr;
}

void LookAtCamera::FixedUpdate() {
    if (!updateAble) return;
    engine::Transform* camera = cameraTrans.Get();
    if (camera == nullptr) return;
    engine::Vector3 to = camera->position() - transform()->position();
    to.y = 0.0f;
    if (to.sqrMagnitude() < 1e-12f) return;
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(to);
    // Smoothing covers a share of the remaining angle per step: with a deltaTime of 0.02 the share
    // is 0.08, so a 90 degree gap closes by 7.2 degrees, then by about 6.6. The target has no
    // pitch, so justY matters just here, where pitch in the current rotation would otherwise fade
    // out gradually.
    if (useSmothRotation) {
        const engine::Quaternion now =
            engine::Quaternion::Slerp(transform()->rotation(), wanted, engine::Time::deltaTime() * 4.0f);
        const engine::Vector3 e = now.eulerAngles();
        cacheV3 = engine::Vector3(justY ? 0.0f : e.x, e.y, 0.0f);
    } else {
        const engine::Vector3 e = wanted.eulerAngles();
        cacheV3 = engine::Vector3(justY ? 0.0f : e.x, e.y, 0.0f);
    }
    transform()->set_eulerAngles(cacheV3);
}

// ---- PathIndication

void PathIndication::InitPath() {
    // The list is emptied without giving arrows back, so call ReleasePath before a second
    // InitPath.
    fxs.clear();
    if (!arrowPrefab) return;
    for (int i = 0; i < arrowMax; ++i) {
        engine::SceneObject* arrow = PoolManager::SpawnObject(arrowPrefab);
        // A failed spawn still takes a slot, which keeps arrow i matched to corner i.
        fxs.emplace_back(arrow != nullptr ? arrow->GetComponent<engine::ParticleSystem>() : nullptr);
    }
}

void PathIndication::ReleasePath() {
    for (const auto& weak : fxs)
        if (engine::ParticleSystem* fx = weak.Get()) PoolManager::ReleaseObject(fx->gameObject());
    fxs.clear();
}

void PathIndication::UpdatePath(const std::vector<engine::Vector3>& corners) {
    for (int i = 0; i < arrowMax && i < static_cast<int>(fxs.size()); ++i) {
        engine::ParticleSystem* fx = fxs[static_cast<std::size_t>(i)].Get();
        if (fx == nullptr) continue;
        // Adding 1 to the index rather than subtracting from the unsigned size keeps an empty path
        // correct. With 4 arrows and 3 corners, arrows 0 and 1 play and 2 and 3 stop; segments
        // beyond arrowMax are not drawn.
        if (static_cast<std::size_t>(i) + 1 < corners.size())
            SetFxParam(fx, corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i) + 1]);
        else
            fx->Stop();
    }
}

void PathIndication::SetFxParam(engine::ParticleSystem* fx, const engine::Vector3& start,
                                const engine::Vector3& end) {
    if (fx == nullptr) return;
    engine::Transform* t = fx->transform();
    t->set_position(start);
    const engine::Vector3 segment = end - start;
    if (segment.sqrMagnitude() > 1e-12f) t->set_rotation(engine::Quaternion::LookRotation(segment));
    fx->Stop();
    const float length = segment.magnitude();
    if (length < 0.5f || fx->startSpeed <= 0.0f) return;
    // A segment of length 3 at speed 2 gives a lifetime of 1.5 s. The check above also keeps a
    // zero speed out of this division.
    fx->startLifetime = length / fx->startSpeed;
    fx->Play();
}
