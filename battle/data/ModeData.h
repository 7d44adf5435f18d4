#pragma once
// Which level of which mode the battle plays, its own copy of the level definition, the level's Levels
// row and the battle state. Held as BattleData::Mode; modes and controllers read and change the level copy
// freely. `LevelData` is never null after InitData: content that gives no level leaves an empty one, which
// the battle start refuses (BattleData::CanStartLevel).
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/data/BattleEnums.h"
#include "data/config/ConfigSchema.h"
#include "data/level/LevelSingleData.h"

struct ModeData {
    // The mission level, the tower floor, or in arena modes the clamped mission level the menu passes.
    std::int32_t playLevel = 0;
    LevelType playMode = LevelType::None;
    SceneType playScene = SceneType::Blood;
    std::shared_ptr<LevelSingleData> LevelData = std::make_shared<LevelSingleData>();
    // The Levels row of playLevel; none when the table has no such row.
    std::optional<LevelsDefine> LevelDef;
    bool IsMissionMode = false;
    bool IsPVPTeamMode = false;
    bool IsPVPMeleeMode = false;
    bool IsPVPZombieMode = false;
    bool IsPVPSniperMode = false;
    bool IsPVPEliminationMode = false;
    bool IsPVPMode = false;
    GameOverState state = GameOverState::None;

    // Mission levels are clamped to the Levels rows; the tower plays the saved floor, unclamped; arena
    // modes copy the match's map. With the boot's debug-level switch the level data comes from the save
    // store and the level is used as asked.
    void InitData(LevelType mode, std::int32_t level);
    // The arena modes: 1, 3, 5, 6 and 8.
    static bool IsPVP(LevelType checkMode);
    bool BattleIsActive() const { return state == GameOverState::Gameing; }
    // What the player's weapons may hit (a mask): a zombie player's from a fresh random zombie template.
    AIDamageTarget GetDamageTarget() const;
    // The zombie mode's bonus: 0.2 for each of the 8 places not held by a living human.
    float GetDamageScale() const;
    void ResetData() { state = GameOverState::Gameing; }
};
