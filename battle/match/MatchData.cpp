/*
 * Forms an arena match in static state and answers questions about it. InitData copies the map
 * record, picks the weapons, empties the previous match and then deals randomly drawn rows to the
 * two sides. The robot name is the key that joins a bot's spawn data, table row, score record and
 * queue entry, so all four are added together. A setup problem is kept as text rather than thrown,
 * and InitData has to run before that text or the rosters describe the new match.
 */
#include "battle/match/MatchData.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "battle/content/BattleContent.h"
#include "core/utils/Utils.h"
#include "data/global/GameData.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileMath.h"
#include "engine/base/StaticReset.h"

FPSShooterWeaponType MatchData::CurrentMainWeapon = GameData::DefaultShotWeapon;
FPSShooterWeaponType MatchData::CurrentSniperWeapon = GameData::DefaultSniperWeapon;
FPSShooterWeaponType MatchData::CurrentShotGunWeapon = GameData::DefaultShotgunWeapon;
FPSMeleeWeaponType MatchData::CurrentMeleeWeapon = GameData::DefaultMeleeWeapon;
std::shared_ptr<const LevelPVPData> MatchData::PvpModeData;
float MatchData::MatchBotTimeCurrent = 1.0f;
RosterMap<BotsDefine> MatchData::tBotsInfo;
RosterMap<BotsDefine> MatchData::ctBotsInfo;
RosterMap<MatchKDData> MatchData::tKDDatas;
RosterMap<MatchKDData> MatchData::ctKDDatas;
RosterMap<AIInfoData> MatchData::matchTDatas;
RosterMap<AIInfoData> MatchData::matchCTDatas;
RosterMap<AIInfoData> MatchData::matchZombieDatas;
std::deque<std::string> MatchData::deathT;
std::deque<std::string> MatchData::deathCT;
std::deque<std::string> MatchData::deathZombie;

namespace {

std::string gProblem;

engine::StaticReset kReset([] { MatchData::Reset(); });

// Falls back to the number when the enum value has no name, so the problem text still identifies
// the mode.
std::string Describe(LevelType mode) {
    const std::string_view name = ConfigEnumName(mode);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(mode)) : std::string(name);
}

}  // namespace

void MatchKDData::LogKill(std::int32_t count) {
    killCount = profile_detail::AddInt32(killCount, count);
}

void MatchKDData::LogDeath(std::int32_t count) {
    deathCount = profile_detail::AddInt32(deathCount, count);
}

// The weapons are set even when no map is found, because UpdateWeaponType runs before that check.
void MatchData::InitData(PVPMatchMode mode, SceneType map, LevelType modeType) {
    const std::int32_t n = static_cast<std::int32_t>(mode);
    const LevelInfoPVPModeData* arena = BattleContent::Get().Arena();
    const LevelPVPData* record = arena ? arena->GetPVPLevelInfo(map, modeType) : nullptr;
    // The match owns a copy, so it does not depend on the asset's record staying in place. A
    // holder of the old pointer keeps the old map after the next call.
    PvpModeData = record ? std::make_shared<const LevelPVPData>(*record) : nullptr;
    MatchBotTimeCurrent = 1.0f;
    UpdateWeaponType(modeType);
    // All of this is emptied before the early return below, so a match without a map cannot show
    // bots, scores or a problem left from the previous one.
    deathT.clear();
    deathCT.clear();
    deathZombie.clear();
    matchTDatas.clear();
    matchCTDatas.clear();
    matchZombieDatas.clear();
    tBotsInfo.clear();
    ctBotsInfo.clear();
    tKDDatas.clear();
    ctKDDatas.clear();
    gProblem.clear();

    if (!PvpModeData) {
        gProblem = "no arena map on scene " + std::to_string(static_cast<std::int32_t>(map)) + " for mode " +
                   Describe(modeType);
        return;
    }
    // The player fills one place on side CT. For 5 a side this is 9 rows: indices 0 to 4 go to T
    // and 5 to 8 to CT.
    const std::int32_t wanted = 2 * n - 1;
    const std::vector<BotsDefine> list = GetRandomBotsInfo(wanted);
    // A short table is reported but still dealt, T first: with 6 rows and 5 a side, T gets 5 bots
    // and CT gets 1.
    if (static_cast<std::int32_t>(list.size()) < wanted)
        gProblem = "the Bots table has " + std::to_string(list.size()) + " rows; a match of " +
                   std::to_string(n) + " a side needs " + std::to_string(wanted);

    // A name is one bot: a repeated name would give one record two places in the queues.
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BotsDefine& row = list[i];
        // A repeated row is skipped but still uses up its index, so its side ends up one bot
        // short. An earlier problem text is kept, since the first cause is the one reported.
        if (!names.insert(row.RobotName).second) {
            if (gProblem.empty())
                gProblem = "the Bots table repeats the robot name \"" + row.RobotName + "\"";
            continue;
        }
        const bool isT = static_cast<std::int32_t>(i) < n;
        // The arena pointer is valid here because PvpModeData is only set from a record found in
        // it. The spawn data is requested separately for each bot.
        AISingleTData data = isT ? arena->GetTMoudleData(*PvpModeData) : arena->GetCTMoudleData(*PvpModeData);
        (isT ? matchTDatas : matchCTDatas).Set(row.RobotName, AIInfoData(row, std::move(data)));
        (isT ? tBotsInfo : ctBotsInfo).Set(row.RobotName, row);
        MatchKDData record;
        record.name = row.RobotName;
        record.isT = isT;
        (isT ? tKDDatas : ctKDDatas).Set(row.RobotName, std::move(record));
        (isT ? deathT : deathCT).push_back(row.RobotName);
    }
}

// Every slot is emptied first, so a weapon from an earlier mode cannot remain in a slot this mode
// disables or when the early return is taken.
void MatchData::UpdateWeaponType(LevelType modeType) {
    CurrentMainWeapon = FPSShooterWeaponType::None;
    CurrentSniperWeapon = FPSShooterWeaponType::None;
    CurrentShotGunWeapon = FPSShooterWeaponType::None;
    CurrentMeleeWeapon = FPSMeleeWeaponType::None;
    const PlayerInfo* player = BattleContent::Get().Player();
    // The equipped weapons live in the profile; without one every slot stays empty.
    if (!player || !LocalData::Current()) return;
    if (player->IsEnableFun(ModeFunctionType::WeaponRifie, modeType))
        CurrentMainWeapon = FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState::Equip2MainSlot);
    if (player->IsEnableFun(ModeFunctionType::WeaponSniper, modeType))
        CurrentSniperWeapon =
            FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState::Equip2SniperSlot);
    if (player->IsEnableFun(ModeFunctionType::WeaponShotgun, modeType))
        CurrentShotGunWeapon =
            FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState::Equip2ShotgunSlot);
    if (player->IsEnableFun(ModeFunctionType::WeaponMelee, modeType))
        CurrentMeleeWeapon = FPSWeaponState::GetDefaultEquipMeleeWeapon(FPSWeaponEquipState::Equip2MeleeSlot);
}

// Shuffles row indices instead of rows, which leaves the table untouched and makes it impossible
// to draw one row twice.
std::vector<BotsDefine> MatchData::GetRandomBotsInfo(std::int32_t count) {
    const std::vector<BotsDefine>& rows = BattleContent::Get().Tables().Bots;
    std::vector<std::int32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    Utils::Shuffle(order);
    std::vector<BotsDefine> result;
    // The sign is tested before the cast, because a negative count would turn into a huge unsigned
    // one. Asking for 9 from 6 rows takes 6.
    const std::size_t take = count <= 0 ? 0 : std::min(order.size(), static_cast<std::size_t>(count));
    result.reserve(take);
    for (std::size_t i = 0; i < take; ++i) result.push_back(rows[static_cast<std::size_t>(order[i])]);
    return result;
}

AISingleTData MatchData::GetRandomZombie() {
    const LevelInfoPVPModeData* arena = BattleContent::Get().Arena();
    if (!arena) return AISingleTData{};
    // Without a match map the draw uses a default-made record; without an arena the result above
    // is an empty entry.
    const LevelPVPData map = PvpModeData ? *PvpModeData : LevelPVPData{};
    return arena->GetZombieMoudleData(map);
}

// For example, with a base of 100, 10 per kill and -5 per death, 4 kills and 3 deaths pay 100 + 40
// - 15 = 125 on a win and 100 + 40 - 30 = 110 on a loss.
std::int32_t MatchData::GetRewardCoin(const MatchKDData& data, bool isWin) {
    const GameConstDefine& c = BattleContent::Get().constData();
    const std::int64_t f = isWin ? 1 : 2;
    const std::int64_t total = static_cast<std::int64_t>(c.PVPRewardBase) +
                               static_cast<std::int64_t>(data.killCount) * c.PVPKillReward +
                               f * c.PVPDeadthReward * static_cast<std::int64_t>(data.deathCount);
    return total < 0 ? 0 : profile_detail::ClampToInt32(total);
}

// A count of zero or less gives an empty list.
std::vector<std::int32_t> MatchData::GetPVPTAIRanks(std::int32_t count, std::int32_t rank) {
    return std::vector<std::int32_t>(count > 0 ? static_cast<std::size_t>(count) : 0, rank);
}

// The reference is to the shared text, which the next InitData or Reset changes; copy it to keep
// it longer.
const std::string& MatchData::SetUpProblem() {
    return gProblem;
}

// Unlike InitData, this puts the default weapons back instead of reading the profile, and leaves
// no map selected.
void MatchData::Reset() {
    CurrentMainWeapon = GameData::DefaultShotWeapon;
    CurrentSniperWeapon = GameData::DefaultSniperWeapon;
    CurrentShotGunWeapon = GameData::DefaultShotgunWeapon;
    CurrentMeleeWeapon = GameData::DefaultMeleeWeapon;
    PvpModeData.reset();
    MatchBotTimeCurrent = 1.0f;
    tBotsInfo.clear();
    ctBotsInfo.clear();
    tKDDatas.clear();
    ctKDDatas.clear();
    matchTDatas.clear();
    matchCTDatas.clear();
    matchZombieDatas.clear();
    deathT.clear();
    deathCT.clear();
    deathZombie.clear();
    gProblem.clear();
}
