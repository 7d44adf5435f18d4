#pragma once
// The wrappers that copy a level's trap values into a trap template's kit: the damage value and tick
// cooldown of its damage source, the reach (flame tower: of its damage source; laser: of the source and the
// beam), the trap's Sync and every mechanism's delay, and, only when the counts match the level record's,
// each animator's motion (then its Init) and each part's local pose. Templates whose lists differ in length
// keep their own motion and poses.
#include <vector>

#include "bots/level/DamageSource.h"
#include "bots/level/EffectHandlers.h"
#include "bots/level/Trap.h"
#include "bots/level/TrapAnimator.h"
#include "data/level/LevelSingleData.h"

class ObstacleTrap : public engine::Behaviour {
public:
    engine::Weak<Trap> trap;
    std::vector<engine::Weak<TrapAnimator>> animators;

    virtual void Init(const LevelObstacleData& obsData) = 0;
    // The reverse of Init, into `data`, for level authoring.
    virtual void GetData(LevelObstacleData& data) const = 0;

    // Level authoring: the motion of each animator and the local pose of each transform.
    std::vector<TrapAnimatorData> GetAniamtorData() const;
    static std::vector<TrapTransformData> GetTransformData(
        const std::vector<engine::Weak<engine::Transform>>& transforms);

protected:
    void InitSync(const LevelObstacleData& obsData);
    void InitAnimators(const LevelObstacleData& obsData);
    static void InitTransforms(const LevelObstacleData& obsData,
                               const std::vector<engine::Weak<engine::Transform>>& transforms);
    static void InitDamage(DamageSource* source, const LevelObstacleData& obsData);
    // Sync, the first element's delay and the animators, into `data`.
    void GetTrapData(LevelObstacleData& data) const;
};
ENGINE_REFLECT(ObstacleTrap, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(trap, animators));

class ObstacleTrapSawblade : public ObstacleTrap {
public:
    engine::Weak<DamageSource> damageSrouce;
    std::vector<engine::Weak<engine::Transform>> transforms;
    void Init(const LevelObstacleData& obsData) override;
    void GetData(LevelObstacleData& data) const override;
};
ENGINE_REFLECT(ObstacleTrapSawblade, ENGINE_BASE(ObstacleTrap, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damageSrouce, transforms));

class ObstacleFlametwr : public ObstacleTrap {
public:
    engine::Weak<DamageSource> damageSrouce;
    std::vector<engine::Weak<engine::Transform>> transforms;
    void Init(const LevelObstacleData& obsData) override;
    void GetData(LevelObstacleData& data) const override;
};
ENGINE_REFLECT(ObstacleFlametwr, ENGINE_BASE(ObstacleTrap, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damageSrouce, transforms));

class ObstacleLaser : public ObstacleTrap {
public:
    engine::Weak<RayHandler> ray;
    engine::Weak<DamageSource> damage;
    void Init(const LevelObstacleData& obsData) override;
    void GetData(LevelObstacleData& data) const override;
};
ENGINE_REFLECT(ObstacleLaser, ENGINE_BASE(ObstacleTrap, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(ray, damage));

class ObstacleSplike : public ObstacleTrap {
public:
    engine::Weak<DamageSource> damage;
    void Init(const LevelObstacleData& obsData) override;
    void GetData(LevelObstacleData& data) const override;
};
ENGINE_REFLECT(ObstacleSplike, ENGINE_BASE(ObstacleTrap, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damage));
