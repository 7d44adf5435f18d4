#pragma once
// The running battle: five records made once per run and refilled for every battle, which the
// controllers, the modes, the weapons, the bots and the HUD read and write directly; the settlement of a
// finished battle into the profile; the damage multiplier of a hit; and the check that a level's content
// can carry a battle at all.
//
//   Mode          which level of which mode, its level copy and the battle state
//   AI            bot strength for the level
//   Player        the player's loadout, buffs and flags
//   Settlement    scores and counters
//   BattleEndTask what the battle gives the tasks (the task engine's record of the run)
//
// A battle: CanStartLevel, then InitData when it starts from the menu or continues with the next tower
// floor; ResetData(true) on a replay, ResetData(false) on a revive or before the next elimination round;
// SettlementData once when the result is known or the player quits. Between battles the records keep the
// last battle's values.
//
// Hits are credited by who dealt them (vDamage::dealtByPlayer), never by the attacker's name: the player
// may take any name, a bot's or "Bot" among them.
//
// The battle is also the wallet's battle (WalletBattle): prop uses draw on the player's tower grants first.
// Static holder, reset with the runtime (engine::StaticReset); main thread only.
#include <cstdint>
#include <string>

#include "battle/data/AIData.h"
#include "battle/data/BattleEnums.h"
#include "battle/data/ModeData.h"
#include "battle/data/PlayerData.h"
#include "battle/data/SettlementData.h"
#include "data/task/BattleEndTaskData.h"

struct BattleData {
    static ModeData Mode;
    static AIData AI;
    static PlayerData Player;
    static ::SettlementData Settlement;
    static BattleEndTaskData& BattleEndTask;

    // Whether a battle of `mode` at `level` can be played with the installed content and, for the arena
    // modes, the match data; when not, the reason is logged as an error (and written to `why`). The
    // battle flow asks before InitData and refuses the battle instead of failing inside it.
    static bool CanStartLevel(LevelType mode, std::int32_t level, std::string* why = nullptr);
    // Fills every record for a new battle.
    static void InitData(LevelType mode, std::int32_t level);
    // Restarts the same battle: with resetData the scores and the task record too.
    static void ResetData(bool resetData);
    // Settles the finished battle into the profile: analytics, lifetime kills and tasks (a win or a
    // failure), stars and level or tower progress (a win), the tried weapons dropped. In the tower the
    // profile changes the battle deferred are written too, since a climb only returns to the menu at its
    // end.
    static void SettlementData(LogLevelResult res, std::int32_t starCount, bool getCrown);
    // The multiplier of one hit: the player's damage and head-shot bonus for a hit the player dealt, the
    // bots' head-shot bonus otherwise, plus the zombie mode's bonus.
    static float GetDamageScale(std::int32_t reactionID, bool dealtByPlayer);
    static bool IsHeadshotTarget(std::int32_t reactionID) { return reactionID == 3; }

    // Back to the state of a fresh run.
    static void Reset();
};
