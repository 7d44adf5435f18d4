#pragma once
// The root component of every obstacle template ("DynamicObstacle/" + its object type's name). The level
// builder creates each obstacle of the level data and calls Init with its record: the handle places it and
// sets up the component of its kind (doors, the barrel, the trap wrappers). Trigger(round) opens the doors
// of an Animator obstacle whose round is the cleared one.
#include <cstdint>

#include "data/level/LevelEnums.h"
#include "data/level/LevelSingleData.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "flow/level/LevelKit.h"

class ObstacleHandle : public engine::Behaviour, public IObstacleHandle {
public:
    static constexpr const char* LevelObstacleRoot = "LevelObstacleRoot";
    static constexpr const char* LevelObstaclePath = "/Game/Resources/DynamicObstacle/";

    ObstacleType type = ObstacleType::Normal;
    ObstacleObjectType objType = ObstacleObjectType::Barrier01;
    int32_t round = -1;
    int32_t mergeGroup = -1;

    void Init(const LevelObstacleData& obsData) override;
    void Trigger(int32_t triggerRound) override;
    LevelObstacleData GetData() const;
};
ENGINE_REFLECT(ObstacleHandle, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(type, objType, round, mergeGroup), ENGINE_METHODS(Trigger));
