/*
 * Resolves each part of the task engine's surroundings when it is asked for, so a fallback such as
 * the current profile is looked up afresh on every call and is not fixed at installation.
 */
#include "data/task/TaskContext.h"

#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/task/BattleEndTaskData.h"
#include "engine/base/StaticReset.h"

namespace {

std::shared_ptr<const TaskContext>& Installed() {
    static std::shared_ptr<const TaskContext> context;
    return context;
}

// Assigning a fresh record clears the counts in place, so references handed out by
// RunBattleEndTask stay valid.
engine::StaticReset kReset([] {
    Installed().reset();
    TaskContext::RunBattleEndTask() = BattleEndTaskData{};
});

}  // namespace

const Config& TaskContext::Tables() const {
    return tables ? *tables : ProfileContent::Get().Tables();
}

LocalData* TaskContext::Profile() const {
    return localData ? localData : LocalData::Current();
}

BattleEndTaskData& TaskContext::BattleEndTask() const {
    return battleEndTask ? *battleEndTask : RunBattleEndTask();
}

BattleEndTaskData& TaskContext::RunBattleEndTask() {
    static BattleEndTaskData record;
    return record;
}

const PropItemData* TaskContext::GetPropCfg(FPSPropType type) const {
    return propData ? propData->GetPropData(type) : nullptr;
}

const ShooterWeaponItem* TaskContext::GetWeaponCfg(FPSShooterWeaponType type) const {
    return weaponData ? weaponData->GetWeaponData(type) : nullptr;
}

SpriteLink TaskContext::GetSingleGoldIcon() const {
    return preCreatedData ? preCreatedData->uiAssets.sinlgeGoldIcon : SpriteLink{};
}

void TaskContext::Set(std::shared_ptr<const TaskContext> context) {
    Installed() = std::move(context);
}

// The reference does not keep the installed context alive: Set() can release it, so callers fetch
// it again for each use instead of storing it.
const TaskContext& TaskContext::Get() {
    static const TaskContext empty;
    const auto& installed = Installed();
    return installed ? *installed : empty;
}
