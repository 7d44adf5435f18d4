#pragma once
// The task engine: moves the saved daily, weekly and permanent tasks forward and describes them.
//
// An evaluation pass (SetTaskProgress) walks the three lists in order and evaluates every unfinished task
// by its type against the last battle's record; gold spent and talent upgrades move their tasks through
// their own steps. A task completes when its progress reaches its requirement (progress is then held at
// the requirement, except that kill tasks keep counting the kills of the battle that completed them) and
// stays complete. The first task still open in a pass becomes the menu's tip. After a pass the saved red
// point is on when a task completed in it or any completed task is still unclaimed.
//
// The battle record is counted by the settlement's pass only (see BattleEndTaskData): a pass counts plays,
// wins, kills, props, stars, crowns and tower floors only from a settled record that no pass has counted
// yet. Mission level tasks follow the saved level after every won mission, and rank tasks follow the
// saved kill count on every pass.
//
// A pass saves nothing; the gold and talent steps save the task state at their end. With no profile read
// every step does nothing. The texts (FPSTaskControlTexts.cpp) read the tables and assets of TaskContext
// and the language of MultiLanguage; they change nothing.
//
// A persistent singleton ("__FPSTASKCONTROL__"); main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/PersistentSingleton.h"
#include "data/assets/AssetLink.h"
#include "data/config/ConfigEnums.h"
#include "data/config/ConfigSchema.h"
#include "data/profile/TaskState.h"
#include "data/task/TaskUItipsData.h"
#include "engine/math/Color.h"

class FPSTaskControl : public PersistentSingleton<FPSTaskControl> {
public:
    static constexpr const char* kTypeName = "FPSTaskControl";

    // The menu tip; none until InitTaskUITipsData.
    std::optional<TaskUItipsData> taskUItipsData;
    // A task completed in the current pass.
    bool isShowRedPoint = false;
    // The result of the task evaluated last in the current pass.
    bool taskStateCompleted = false;
    // The tip was filled in the current pass.
    bool isInitData = false;
    // The highlight colour of the task texts.
    std::string clorHex = "F1810D";

    // --- Progress
    // Creates the tip and runs a pass, the first time only.
    void InitTaskUITipsData();
    void SetTaskProgress();
    void SetTaskProgress(std::vector<TaskStateData>& datas, TaskTimeEnum taskTimeEnum);

    // Each evaluates one task of its type and returns whether it is complete afterwards.
    bool SetPlayModeProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetWinModeProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetKillEnemyProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetUsePropProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetGetStarAndCrownProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetMainTaskRechLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetTowerModeRechLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine);
    bool SetMilitaryRankLevelProgress(TaskStateData& taskState, const TaskDefine& taskDefine);

    // Gold spent: moves every unfinished gold task, then saves the task state. The wallet calls it with
    // every spend.
    void SetUseGoldProgress(std::int32_t num);
    void SetUseGoldProgress(std::vector<TaskStateData>& datas, std::int32_t num, TaskTimeEnum taskTimeEnum);
    // One talent upgrade of `type`: moves the permanent talent tasks of that attribute, then saves.
    void SetTalentRechLevelProgress(PlayerAttributeType type);

    // --- Texts
    std::string GetTaskDes(const TaskDefine& taskDefine) const;
    std::string GetTaskSingParamleDes(std::int32_t languageID, std::int32_t targetCount,
                                      const engine::Color& color, LevelType levelType) const;
    std::string GetKillEnemyDes(std::int32_t targetCount, bool isHeadShot,
                                FPSWeaponEquipState fPSWeaponEquipState, const engine::Color& color,
                                LevelType levelType) const;
    std::string GetTaskDoubleParamDes(std::int32_t languageID, std::int32_t targetCount,
                                      const engine::Color& color, GoodsType goodsType,
                                      PlayerAttributeType attributeType) const;
    // "<color=#RRGGBBAA>name</color>: " for a mode with a name, else "".
    std::string GetLevelTypeString(LevelType levelType, const engine::Color& color) const;
    std::string GetModeTypeString(FPSWeaponEquipState state) const;
    std::string GetTaskTypeDes(TaskTimeEnum taskTimeEnum) const;
    // The localised name of a good, for descriptions; "" for goods without one.
    std::string GetGoodsTypeString(GoodsType goodsType) const;
    // The display name of a good; none for goods without one.
    std::optional<std::string> GetGoodsNameByGoodsType(GoodsType goodsType) const;
    // The icon of a good; an empty link for goods without one.
    SpriteLink GetSpriteByGoodsType(GoodsType goodsType) const;

private:
    void FillTip(const TaskStateData& taskState, const TaskDefine& taskDefine, TaskTimeEnum taskTimeEnum);
    void UpdateTipProgress(const TaskStateData& taskState, const TaskDefine& taskDefine);
};
