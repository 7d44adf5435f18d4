#pragma once
// What one battle contributes to task progress: the player's kills and props used while it runs, and the
// result flags the settlement sets just before it runs the task pass. The battle holder keeps one record for
// the whole run and refills it for every battle; the task engine reads it through TaskContext.
//
// The settlement's pass is the one pass that counts this record: afterwards `isTaskCounted` is set, and the
// passes the menu starts later (task, rank and tower screens, gold and talent steps) leave its plays, wins,
// kills, props, stars and crowns alone, so one battle never counts twice. ResetData clears the mark with the
// rest, when the next battle starts.
#include <cstdint>
#include <map>
#include <vector>

#include "data/config/Config.h"
#include "data/config/ConfigEnums.h"

struct KillEnemyData {
    bool isHeadShot = false;
    KillWeaponType killWeaponType = KillWeaponType::None;

    KillEnemyData(bool headShot, KillWeaponType weapon) : isHeadShot(headShot), killWeaponType(weapon) {}

    // The weapon slot of the kill: the EquipType of the first KillWeaponTypeConfig row (table order) whose
    // KillType is the kill's weapon, else UnEquip. Reads the task context's tables.
    FPSWeaponEquipState EquipState() const;
    static FPSWeaponEquipState EquipStateOf(KillWeaponType weapon, const Config& tables);
};

struct BattleEndTaskData {
    bool isEndGame = false;  // ended with a win or a failure while the task function is unlocked
    bool isWin = false;
    LevelType levelType = LevelType::Mission;  // set when the battle is started, kept by ResetData
    std::int32_t starCount = 0;
    bool getCrown = false;
    std::map<FPSPropType, std::int32_t> propUsedData;
    std::vector<KillEnemyData> killEnemyDatas;
    // The settlement's task pass has counted this record.
    bool isTaskCounted = false;

    // Everything but levelType back to empty.
    void ResetData();
    // Adds `count` to the type's entry (created at 0 first).
    void AddPropUseInfo(FPSPropType type, std::int32_t count);
    void AddKillInfo(bool isHeadShot, KillWeaponType killWeaponType);
};
