/*
 * Chooses the level data and table row a battle runs on, and answers questions that depend on the
 * mode. InitData picks the source by mode, fixes the final level number and derives the flags from
 * the mode. The damage methods also read BattleData::Settlement, so their answers can change while
 * the battle runs.
 */
#include "battle/data/ModeData.h"

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"
#include "data/global/GameData.h"
#include "data/profile/LocalData.h"
#include "engine/save/SaveStore.h"

void ModeData::InitData(LevelType mode, std::int32_t level) {
    const BattleContent& content = BattleContent::Get();
    const LevelInfo* levels = content.Levels();
    std::shared_ptr<LevelSingleData> data;
    if (content.DebugLevel()) {
        data = std::make_shared<LevelSingleData>(
            engine::SaveStore::Default().Load<LevelSingleData>(GameData::DebugLevelData));
    } else {
        const std::int32_t rows = content.LevelsCount();
        // Clamps to the table's range: with 40 rows, level 0 becomes 1 and level 55 becomes 40.
        if (level < 1)
            level = 1;
        else if (level > rows)
            level = rows;
        if (IsPVP(mode)) {
            if (MatchData::PvpModeData) data = LevelInfo::CopyData(MatchData::PvpModeData->levelData.data);
        } else if (mode == LevelType::Skyscraper) {
            const LocalData* profile = content.Profile();
            // The saved floor replaces the clamped argument; without a profile the clamped value
            // stays.
            level = profile ? profile->currFloor : level;
            if (levels) data = levels->GetFloorData(level);
        } else if (levels) {
            data = levels->GetLevelData(level);
        }
    }
    LevelData = data ? std::move(data) : std::make_shared<LevelSingleData>();
    // Looked up only now, when `level` has its final value, so the row and playLevel belong
    // together.
    const LevelsDefine* row = content.Tables().GetLevelsByID(level);
    LevelDef = row ? std::optional<LevelsDefine>(*row) : std::nullopt;
    playLevel = level;
    playMode = mode;
    playScene = LevelData->scene;
    IsMissionMode = mode == LevelType::Mission;
    IsPVPTeamMode = mode == LevelType::PVPTeam;
    IsPVPMeleeMode = mode == LevelType::PVPMelee;
    IsPVPZombieMode = mode == LevelType::PVPZombie;
    IsPVPSniperMode = mode == LevelType::PVPSniper;
    IsPVPEliminationMode = mode == LevelType::PVPElimination;
    IsPVPMode = IsPVP(mode);
}

bool ModeData::IsPVP(LevelType checkMode) {
    switch (checkMode) {
        case LevelType::PVPMelee:
        case LevelType::PVPSniper:
        case LevelType::PVPTeam:
        case LevelType::PVPElimination:
        case LevelType::PVPZombie:
            return true;
        default:
            return false;
    }
}

AIDamageTarget ModeData::GetDamageTarget() const {
    // The template is drawn anew on each call, so two calls may return different masks. A player
    // who is still human takes the level's own target.
    if (playMode == LevelType::PVPZombie && BattleData::Settlement.PlayerIsZombie)
        return MatchData::GetRandomZombie().mouldData.damageTargets;
    return LevelData->playerTarget;
}

float ModeData::GetDamageScale() const {
    if (!IsPVPZombieMode) return 0.0f;
    // With all 8 places counted the bonus is 0; with 5 left it is 3 x 0.2 = 0.6, which
    // BattleData::GetDamageScale adds to the multiplier of a hit.
    return static_cast<float>(8 - BattleData::Settlement.ZombieModePersonCount) * 0.2f;
}
