/*
 * Copies trap settings from a level record into a trap's components, and back into a record for
 * authoring. The base class holds the shared steps for damage, timing, animators and part poses;
 * each wrapper's Init and GetData pick the steps its kind has and add the reach where there is
 * one. References are weak and checked at use, so a missing component is skipped and the rest is
 * still set. Lists are matched by index, so their order in the template has to agree with the
 * order in the record.
 */
#include "bots/level/ObstacleTraps.h"

#include "engine/core/Transform.h"

void ObstacleTrap::InitDamage(DamageSource* source, const LevelObstacleData& obsData) {
    if (source == nullptr) return;
    source->damage.damageValue = obsData.explodDamage;
    source->tickCooldown = obsData.cooldownDamage;
}

void ObstacleTrap::InitSync(const LevelObstacleData& obsData) {
    Trap* t = trap.Get();
    if (t == nullptr) return;
    t->Sync = obsData.sync;
    // The record has one delay for the trap, so each mechanism gets the same. Trap::RunActivation
    // reads it as it starts the mechanisms, so a change made later counts only from the next
    // activation.
    for (TrapMechanismElement& e : t->Mechanisms) e.Delay = obsData.delay;
}

void ObstacleTrap::InitAnimators(const LevelObstacleData& obsData) {
    // Entry i of the record belongs to entry i of the template. With two animators and three
    // records, neither animator is touched.
    if (animators.size() != obsData.animators.size()) return;
    for (std::size_t i = 0; i < animators.size(); ++i) {
        TrapAnimator* a = animators[i].Get();
        // A dead entry still uses up its index, so the entries after it keep their own records.
        if (a == nullptr) continue;
        const TrapAnimatorData& d = obsData.animators[i];
        a->nextActivate = obsData.delay;
        a->mode = d.mode;
        a->loopMode = d.loopMode;
        a->Cooldown = d.cooldown;
        a->duration = d.duration;
        a->start = d.start;
        a->end = d.end;
        a->eulerAngles = d.targetAngle;
        a->targetScale = d.targetScale;
        // Called last, when the fields above hold their new values.
        a->Init();
    }
}

void ObstacleTrap::InitTransforms(const LevelObstacleData& obsData,
                                  const std::vector<engine::Weak<engine::Transform>>& transforms) {
    if (transforms.size() != obsData.transforms.size()) return;
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        engine::Transform* t = transforms[i].Get();
        if (t == nullptr) continue;
        const TrapTransformData& d = obsData.transforms[i];
        t->set_localPosition(d.localPos);
        t->set_localEulerAngles(d.localAngle);
        t->set_localScale(d.localScale);
    }
}

std::vector<TrapAnimatorData> ObstacleTrap::GetAniamtorData() const {
    std::vector<TrapAnimatorData> out;
    for (const auto& w : animators) {
        const TrapAnimator* a = w.Get();
        if (a == nullptr) continue;
        TrapAnimatorData d;
        d.cooldown = a->Cooldown;
        d.duration = a->duration;
        d.start = a->start;
        d.end = a->end;
        d.targetAngle = a->eulerAngles;
        d.targetScale = a->targetScale;
        d.mode = a->mode;
        d.loopMode = a->loopMode;
        out.push_back(d);
    }
    return out;
}

std::vector<TrapTransformData> ObstacleTrap::GetTransformData(
    const std::vector<engine::Weak<engine::Transform>>& transforms) {
    std::vector<TrapTransformData> out;
    for (const auto& w : transforms) {
        const engine::Transform* t = w.Get();
        if (t == nullptr) continue;
        out.push_back({t->localPosition(), t->localEulerAngles(), t->localScale()});
    }
    return out;
}

void ObstacleTrap::GetTrapData(LevelObstacleData& data) const {
    if (const Trap* t = trap.Get()) {
        data.sync = t->Sync;
        // InitSync writes one delay to all mechanisms, so the first stands for the rest; an empty
        // list gives 0.
        data.delay = t->Mechanisms.empty() ? 0.0f : t->Mechanisms.front().Delay;
    }
    data.animators = GetAniamtorData();
}

namespace {
void GetDamage(const DamageSource* source, LevelObstacleData& data) {
    // Without a source the record keeps the values it came with.
    if (source == nullptr) return;
    data.explodDamage = source->damage.damageValue;
    data.cooldownDamage = source->tickCooldown;
}
}  // namespace

void ObstacleTrapSawblade::Init(const LevelObstacleData& obsData) {
    InitDamage(damageSrouce.Get(), obsData);
    InitSync(obsData);
    InitAnimators(obsData);
    InitTransforms(obsData, transforms);
}

void ObstacleTrapSawblade::GetData(LevelObstacleData& data) const {
    GetDamage(damageSrouce.Get(), data);
    GetTrapData(data);
    data.transforms = GetTransformData(transforms);
}

void ObstacleFlametwr::Init(const LevelObstacleData& obsData) {
    InitDamage(damageSrouce.Get(), obsData);
    if (DamageSource* s = damageSrouce.Get()) s->maxDistance = obsData.maxDistance;
    InitSync(obsData);
    InitAnimators(obsData);
    InitTransforms(obsData, transforms);
}

void ObstacleFlametwr::GetData(LevelObstacleData& data) const {
    GetDamage(damageSrouce.Get(), data);
    if (const DamageSource* s = damageSrouce.Get()) data.maxDistance = s->maxDistance;
    GetTrapData(data);
    data.transforms = GetTransformData(transforms);
}

void ObstacleLaser::Init(const LevelObstacleData& obsData) {
    InitDamage(damage.Get(), obsData);
    if (DamageSource* s = damage.Get()) s->maxDistance = obsData.maxDistance;
    if (RayHandler* r = ray.Get()) r->maxDistance = obsData.maxDistance;
    InitSync(obsData);
    InitAnimators(obsData);
}

void ObstacleLaser::GetData(LevelObstacleData& data) const {
    GetDamage(damage.Get(), data);
    // Init gives the source and the ray the same maxDistance, so the ray alone is enough to read
    // it back.
    if (const RayHandler* r = ray.Get()) data.maxDistance = r->maxDistance;
    GetTrapData(data);
}

// Spikes have no reach or part poses to set, so maxDistance and transforms in the record are not
// used.
void ObstacleSplike::Init(const LevelObstacleData& obsData) {
    InitSync(obsData);
    InitAnimators(obsData);
    // The tick cooldown last, as the spikes' template expects.
    if (DamageSource* s = damage.Get()) s->damage.damageValue = obsData.explodDamage;
    if (DamageSource* s = damage.Get()) s->tickCooldown = obsData.cooldownDamage;
}

void ObstacleSplike::GetData(LevelObstacleData& data) const {
    GetDamage(damage.Get(), data);
    GetTrapData(data);
}
