#pragma once
// What the task engine reads besides its own fields: the configuration tables, the saved profile, the last
// battle's task record, and the prop, weapon and interface assets whose names and icons the goods texts
// show. The boot fills one (its tables, profile and data assets, and the battle holder's record) and
// installs it with Set(); tests fill one by hand. Read-only once installed.
//
// Parts left unset fall back, so that no rule dereferences null: the tables to the profile content's
// tables (an empty set when none), the profile to LocalData::Current() (null when no profile was read; the
// task steps then do nothing), the battle record to the run's own (RunBattleEndTask), and the assets to
// none.
#include <memory>

#include "data/assets/PreCreatedInfo.h"
#include "data/assets/PropInfo.h"
#include "data/assets/WeaponInfo.h"
#include "data/config/Config.h"

class LocalData;
struct BattleEndTaskData;

struct TaskContext {
    std::shared_ptr<const Config> tables;
    LocalData* localData = nullptr;
    BattleEndTaskData* battleEndTask = nullptr;
    std::shared_ptr<const PropInfo> propData;
    std::shared_ptr<const WeaponInfo> weaponData;
    std::shared_ptr<const PreCreatedInfo> preCreatedData;

    const Config& Tables() const;
    LocalData* Profile() const;
    BattleEndTaskData& BattleEndTask() const;
    // The run's battle record: the one the battle holder fills (BattleData::BattleEndTask), read whenever
    // no other record is installed.
    static BattleEndTaskData& RunBattleEndTask();
    // Global.GetPropCfg / GetWeaponCfg: the asset record of a prop or gun, or null.
    const PropItemData* GetPropCfg(FPSPropType type) const;
    const ShooterWeaponItem* GetWeaponCfg(FPSShooterWeaponType type) const;
    // The single gold-coin icon of the interface assets; empty without them.
    SpriteLink GetSingleGoldIcon() const;

    static void Set(std::shared_ptr<const TaskContext> context);
    static const TaskContext& Get();
};
