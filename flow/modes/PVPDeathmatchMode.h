#pragma once
// The arena deathmatches: melee (melee bots), sniper and team deathmatch. The player fights on side CT
// with four named team-mates against five named enemies (side T); rosters, templates, respawn queues and
// kill records are the arena match's (MatchData). Each side's spawner brings one bot per interval from
// its queue, and the dead join the back of their queue, so bots come back in the order they fell. Kills
// count for the side of the attacker's record (or the player); a kill by anyone else credits no side.
// The match ends when a side reaches the kill target or the clock runs out: more kills wins, a tie goes
// to CT. The player respawns after each death (the battle's counted revive) until the match is over.
//
// The three differ only in the bot component read at a death, the moment the clock ends the match (the
// tick that shows 0, or one tick later in the team mode) and the team mode's guns left by the dead.
#include "flow/modes/LevelModeBase.h"

namespace engine {
class SceneObject;
}
class vControlAI;

class PVPDeathmatchMode : public LevelModeBase {
public:
    void EnabledLevel() override;
    void DisabledLevel() override;
    void OnPlayerGetDamage(vDamage& damage) override;
    void StartSpawnT() override;
    void StartSpawnCT() override;

    // Death callbacks handed to the bot controller with each bot.
    void TAIDead(vDamage& damage, engine::SceneObject* obj);
    void CTAIDead(vDamage& damage, engine::SceneObject* obj);
    // Ends the match: TERWin when T has more kills, else CTWin.
    void CheckWinOrLose();

protected:
    // The dead bot's component of the kind this mode fights with; null for any other object.
    virtual vControlAI* DeadBot(engine::SceneObject* obj) const = 0;
    // The dead leave their gun on the ground.
    virtual bool DropsGuns() const { return false; }

private:
    engine::Routine SpawnT();
    engine::Routine SpawnCT();
    void DropGun(engine::SceneObject* obj);
};

class PVPMeleeMode : public PVPDeathmatchMode {
public:
    // The match ends on the tick that brings the clock to 0.
    void CheckCountdown() override;

protected:
    vControlAI* DeadBot(engine::SceneObject* obj) const override;
};

class PVPSniperMode : public PVPDeathmatchMode {
public:
    void CheckCountdown() override;

protected:
    vControlAI* DeadBot(engine::SceneObject* obj) const override;
};

class PVPTeamMode : public PVPDeathmatchMode {
public:
    // The match ends one tick after the clock shows 0.
    void CheckCountdownOver() override;

    // Guns lying on the ground at most; the oldest goes first.
    static constexpr std::int32_t kMaxDrops = 4;

protected:
    vControlAI* DeadBot(engine::SceneObject* obj) const override;
    bool DropsGuns() const override { return true; }
};
