/*
 * Holds the battle's static records and takes them through a battle: a start check that tries the
 * level on a throwaway ModeData, the fill, the restart, and the settlement that writes the result
 * into the profile. Mode is filled before the player's reset, which reads BattleData::Mode to
 * choose weapons and buffs. A small wallet adapter shares the player's TempPropState map with the
 * prop wallet, so both work on the same grants. Settlement reads Mode and BattleEndTask as the
 * battle left them, so it has to run before either is filled again.
 */
#include "battle/data/BattleData.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/match/MatchData.h"
#include "data/assets/PlayerInfo.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/FunctionState.h"
#include "data/profile/LocalData.h"
#include "data/task/FPSTaskControl.h"
#include "data/task/TaskContext.h"
#include "data/wallet/WalletBattle.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "services/analytics/RUQ.h"

ModeData BattleData::Mode;
AIData BattleData::AI;
PlayerData BattleData::Player;
::SettlementData BattleData::Settlement;
BattleEndTaskData& BattleData::BattleEndTask = TaskContext::RunBattleEndTask();

namespace {

engine::StaticReset kReset([] { BattleData::Reset(); });

// The wallet's view of the battle: the player's tower grants.
class BattleWallet : public WalletBattle {
public:
    std::int32_t GetBuffPropState(FPSPropType prop) const override {
        return BattleData::Player.GetBuffPropState(prop);
    }
    void SetBuffPropState(FPSPropType prop, std::int32_t count) override {
        // Replaces the count and does not add to it, so the value passed has to be the total that
        // remains.
        BattleData::Player.TempPropState[prop] = count;
    }
};

BattleWallet gWallet;
// The comma expression runs the registration during static initialisation, and the bool only gives
// it a place to run. gWallet is declared above it, so it is constructed before its address is
// handed over.
[[maybe_unused]] const bool kWalletRegistered = (WalletBattle::Register(&gWallet), true);

std::string ModeName(LevelType mode) {
    const std::string_view name = ConfigEnumName(mode);
    // A value without a configured name is shown as its number, so the log line still tells which
    // mode was refused.
    return name.empty() ? std::to_string(static_cast<std::int32_t>(mode)) : std::string(name);
}

// Why content cannot carry the battle; empty when it can.
std::string StartProblem(LevelType mode, std::int32_t level) {
    const BattleContent& content = BattleContent::Get();
    if (ModeData::IsPVP(mode)) {
        if (!MatchData::SetUpProblem().empty()) return MatchData::SetUpProblem();
        if (!MatchData::PvpModeData) return "no arena match was set up";
    }
    // The level as the battle would play it.
    ModeData probe;
    // InitData may clamp the level or swap in the saved tower floor, so the checks below read
    // probe.playLevel and not `level`. The probe is local, so a refused start leaves
    // BattleData::Mode as it was.
    probe.InitData(mode, level);
    if (!content.DebugLevel()) {
        if (mode == LevelType::Skyscraper) {
            const LevelInfo* levels = content.Levels();
            // Floors count from 1: with 50 floor items, floors 1 to 50 pass and 51 is refused. The
            // profile's floor arrives unclamped, so both ends are tested here.
            if (!levels || probe.playLevel < 1 ||
                probe.playLevel > static_cast<std::int32_t>(levels->floorItems.size()))
                return "the level asset has no tower floor " + std::to_string(probe.playLevel);
        } else if (!ModeData::IsPVP(mode) && (!content.Levels() || content.Levels()->items.empty())) {
            return "the level asset has no mission levels";
        }
    }
    if (!probe.LevelDef) return "the Levels table has no row for level " + std::to_string(probe.playLevel);
    // LevelData needs no null test, because InitData puts an empty level there when the content
    // gives none.
    if (probe.LevelData->areas.empty()) return "the level has no spawn areas";
    if (mode == LevelType::PVPZombie) {
        if (!LocalData::Current()) return "no profile to take the zombie arms from";
        // The same lookup PlayerData::ResetWeaponData makes for a zombie player, whose health
        // PlayerData::GetHealth then takes from this item.
        const FPSMeleeWeaponType arms =
            FPSWeaponState::GetDefaultEquipMeleeWeapon(FPSWeaponEquipState::Equip2ZombieSlot);
        const WeaponInfo* weapons = content.Weapons();
        if (!weapons || !weapons->GetWeaponData(arms))
            return "the weapon asset has no melee item for the zombie arms " +
                   std::string(ConfigEnumName(arms));
    }
    return {};
}

}  // namespace

bool BattleData::CanStartLevel(LevelType mode, std::int32_t level, std::string* why) {
    const std::string problem = StartProblem(mode, level);
    // Written on success too, as an empty text, so a reused string does not keep an older reason.
    if (why) *why = problem;
    if (problem.empty()) return true;
    engine::Debug::LogError("The battle " + ModeName(mode) + " " + std::to_string(level) +
                            " cannot start: " + problem);
    return false;
}

void BattleData::InitData(LevelType mode, std::int32_t level) {
    // The callback reads Mode when it is called, so it follows later changes of the mode by
    // itself.
    PlayerInfo::RunningBattleMode = [] { return BattleData::Mode.playMode; };
    Mode.InitData(mode, level);
    Player.InitData();
    AI.InitData();
    BattleEndTask.levelType = mode;
    // Comes last: the player's reset reads the mode and level filled above, and in the tower it
    // draws the floor's buffs over the values Player.InitData has set.
    ResetData(true);
}

void BattleData::ResetData(bool resetData) {
    Mode.ResetData();
    if (resetData) {
        // Reset before the player, whose weapon choice in zombie mode depends on
        // Settlement.PlayerIsZombie. With resetData false the flag and the scores carry over.
        Settlement.ResetData();
        BattleEndTask.ResetData();
    }
    Player.ResetData(resetData);
}

void BattleData::SettlementData(LogLevelResult res, std::int32_t starCount, bool getCrown) {
    // Logged before the profile check, so the end of the battle is reported even when there is no
    // profile to settle into.
    RUQ::Instance()->LogBattleEnd(Mode.playMode, res, Mode.playLevel);
    LocalData* profile = BattleContent::Get().Profile();
    if (!profile) return;
    if (res == LogLevelResult::win || res == LogLevelResult::failure) {
        // The size is capped before it is narrowed, so a huge count cannot turn negative. An
        // interrupted battle adds neither kills nor task progress.
        profile->AddKillCount(
            static_cast<std::int32_t>(std::min<std::size_t>(BattleEndTask.killEnemyDatas.size(), INT32_MAX)));
        if (FunctionState::IsUnlockFunction(FunctionType::TaskFun)) {
            // The outcome is put into the shared record before SetTaskProgress, which gets no
            // arguments of its own.
            BattleEndTask.isEndGame = true;
            BattleEndTask.isWin = res == LogLevelResult::win;
            BattleEndTask.starCount = starCount;
            BattleEndTask.getCrown = getCrown;
            FPSTaskControl::Instance()->SetTaskProgress();
            profile->SaveTaskState();
        }
    }
    if (res == LogLevelResult::win) {
        const LevelInfo* levels = BattleContent::Get().Levels();
        if (Mode.playMode == LevelType::Mission) {
            profile->SaveLevelStarState(Mode.playLevel, starCount, getCrown);
            Settlement.IsPopUpStarReward = profile->SaveStarRewardCurrentStar();
            Settlement.IsGetStarReward = starCount > 0;
            Settlement.StarCount = starCount;
            // Progress moves only from the current level or beyond: with currLevel 7, winning
            // level 5 saves nothing and winning 7 saves 8. The minimum holds the last level at
            // levelMax, and without the level asset the played level itself is saved.
            if (Mode.playLevel >= profile->currLevel)
                profile->SaveLevel(std::min(Mode.playLevel + 1, levels ? levels->levelMax : Mode.playLevel));
        } else if (Mode.playMode == LevelType::Skyscraper) {
            if (Mode.playLevel >= profile->currFloor)
                profile->SaveFloor(
                    std::min(Mode.playLevel + 1, levels ? levels->SkyscraperLevelMax : Mode.playLevel));
        }
    }
    // Reached for a win, a loss or a quit, so a tried weapon lasts one battle. The lists are
    // emptied first, so CheckWeaponState runs with the tried weapons already gone.
    Player.ClearAdTyrWeaponState();
    FPSWeaponState::CheckWeaponState();
    if (Mode.playMode == LevelType::Skyscraper) profile->SaveDeferredChanges();
}

float BattleData::GetDamageScale(std::int32_t reactionID, bool dealtByPlayer) {
    const bool head = IsHeadshotTarget(reactionID);
    // The bonuses are added, not multiplied: with DamageScale 0.2 and HeadshotDamageScale 1.0 the
    // player's head shot gives 1 + 0.2 + 1.0 = 2.2 and a body shot 1.2. The mode's bonus is added
    // last, for both sides alike.
    float scale = 1.0f;
    if (dealtByPlayer) {
        scale += Player.DamageScale;
        if (head) scale += Player.HeadshotDamageScale;
    } else if (head) {
        scale += AI.HeadshotDamageScale;
    }
    return scale + Mode.GetDamageScale();
}

void BattleData::Reset() {
    Mode = ModeData{};
    AI = AIData{};
    Player = PlayerData{};
    Settlement = ::SettlementData{};
    // BattleEndTask is a reference, so this assignment overwrites the record TaskContext handed
    // out and does not bind a new one.
    BattleEndTask = BattleEndTaskData{};
}
