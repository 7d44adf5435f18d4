/*
 * Gathers what happens in a battle into one record and resolves the weapon of a kill to its slot.
 * A kill is stored with its weapon alone, and the slot is looked up in the tables on demand.
 */
#include "data/task/BattleEndTaskData.h"

#include <limits>

#include "data/task/TaskContext.h"

FPSWeaponEquipState KillEnemyData::EquipState() const {
    return EquipStateOf(killWeaponType, TaskContext::Get().Tables());
}

FPSWeaponEquipState KillEnemyData::EquipStateOf(KillWeaponType weapon, const Config& tables) {
    for (const KillWeaponTypeConfigDefine& row : tables.KillWeaponTypeConfig)
        if (row.KillType == weapon) return row.EquipType;
    // A weapon without a row ends here, and a task that asks for a specific slot will not match
    // it.
    return FPSWeaponEquipState::UnEquip;
}

void BattleEndTaskData::ResetData() {
    getCrown = false;
    isEndGame = false;
    isWin = false;
    starCount = 0;
    propUsedData.clear();
    killEnemyDatas.clear();
    isTaskCounted = false;
}

void BattleEndTaskData::AddPropUseInfo(FPSPropType type, std::int32_t count) {
    // try_emplace leaves an existing count alone, so 2 uses and then 3 of one type add up to 5.
    std::int32_t& used = propUsedData.try_emplace(type, 0).first->second;
    // A count that would pass the int range stays at its edge instead of wrapping.
    const std::int64_t sum = static_cast<std::int64_t>(used) + count;
    if (sum > std::numeric_limits<std::int32_t>::max())
        used = std::numeric_limits<std::int32_t>::max();
    else if (sum < std::numeric_limits<std::int32_t>::min())
        used = std::numeric_limits<std::int32_t>::min();
    else
        used = static_cast<std::int32_t>(sum);
}

void BattleEndTaskData::AddKillInfo(bool isHeadShot, KillWeaponType killWeaponType) {
    killEnemyDatas.emplace_back(isHeadShot, killWeaponType);
}
