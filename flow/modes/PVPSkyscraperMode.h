#pragma once
// One floor of the tower climb. Before the first fight on a floor the player picks the floor's buffs on
// the buff screen; the bots and the clock start only when it closes. The floor is cleared by killing the
// floor's kill target before the clock runs out (lost one second after it shows 0); the player's death
// is offered the advertisement revive, after which the battle goes on where it stood, without the buff
// screen. Spawning, kills and the revive request are the mission's, without trigger rounds and without the
// kill score.
#include "flow/modes/MissionMode.h"

class PVPSkyscraperMode : public MissionMode {
public:
    void InitLevel(std::shared_ptr<LevelSingleData> data) override;
    void EnabledLevel() override;
    void CheckCountdownOver() override;

    // The buff screen closed: the fight begins.
    void StartLevel();

protected:
    bool ScoresKills() const override { return false; }
};
