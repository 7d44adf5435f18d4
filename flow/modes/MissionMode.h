#pragma once
// The story missions' mode (and the mode of every level type without one of its own). It spawns enemy
// (T) and friendly (CT) bots from the level's two spawn lists, by weighted chance or in turn, keeps the
// live and total counts of each side, opens the obstacles of a trigger round when as many bots of that
// round have died as spawn records carry it, scores kills and head shots, and wins when the kill target is
// reached. The player's death asks the battle controller for the advertisement revive. The one-second clock
// runs but ends nothing: its time left decides the crown.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "data/config/Config.h"
#include "flow/modes/LevelModeBase.h"

namespace engine {
class SceneObject;
}

class MissionMode : public LevelModeBase {
public:
    // Trigger round -> spawn records (both lists) that carry it; removed once the round has opened.
    std::map<std::int32_t, std::int32_t> triggerActionMap;

    void InitLevel(std::shared_ptr<LevelSingleData> data) override;
    void EnabledLevel() override;
    void DisabledLevel() override;
    void OnPlayerGetDamage(vDamage& damage) override;
    void StartSpawnT() override;
    void StartSpawnCT() override;

    void AddToTriggerRound(std::int32_t round);
    void CheckTriggerRound(std::int32_t round);
    bool SpwanTCondition() const;
    bool SpwanCTCondition() const;
    void TAIDeath(vDamage& damage, engine::SceneObject* obj);
    void CTAIDeath(vDamage& damage, engine::SceneObject* obj);

protected:
    // Kills raise the kill score (KillTargetScore).
    virtual bool ScoresKills() const { return true; }

private:
    engine::Routine SpawnT();
    engine::Routine SpawnCT();
    const BotsDefine* NewBotRow();

    std::vector<float> tWeights_, ctWeights_;
    // The rows the mission's bots point at; they live as long as the mode, which outlives its bots.
    std::deque<BotsDefine> botRows_;
};
