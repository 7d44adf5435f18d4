/*
 * Books a death in the settlement's totals and in the kill and death records of MatchData, where
 * damage.damageType is the key that finds the attacker. TDied and CTDied lower the side's alive
 * count, pass the hit to the matching credit function and queue the victim's name, which the
 * modes' spawn routine takes to bring the bot back.
 */
#include "flow/modes/ArenaKills.h"

#include "battle/data/BattleData.h"
#include "battle/match/MatchData.h"

namespace arena_kills {

namespace {
// The attacker's record in `table`; none for the player's hits.
MatchKDData* Attacker(RosterMap<MatchKDData>& table, const vDamage& damage) {
    return damage.dealtByPlayer ? nullptr : table.Find(damage.damageType);
}
void LogDeathOf(RosterMap<MatchKDData>& table, const std::string& victim) {
    if (MatchKDData* dead = table.Find(victim)) dead->LogDeath(1);
}
}  // namespace

void CreditKillOfT(const vDamage& damage, const std::string& victim) {
    auto& s = BattleData::Settlement;
    // Attacker gives null for the player's hit, so this branch and the player's below exclude each
    // other and one death raises PvpCTKillCount by at most 1.
    if (MatchKDData* killer = Attacker(MatchData::ctKDDatas, damage)) {
        ++s.PvpCTKillCount;
        killer->LogKill(1);
    }
    LogDeathOf(MatchData::tKDDatas, victim);
    if (damage.dealtByPlayer) {
        ++s.PvpCTKillCount;
        ++s.PvpPlayerKillCount;
    }
}

void CreditKillOfCT(const vDamage& damage, const std::string& victim) {
    if (MatchKDData* killer = Attacker(MatchData::tKDDatas, damage)) {
        ++BattleData::Settlement.PvpTKillCount;
        killer->LogKill(1);
    }
    LogDeathOf(MatchData::ctKDDatas, victim);
}

void CreditKillOfPlayer(const vDamage& damage) {
    CreditKillOfCT(damage, std::string());
}

void TDied(const vDamage& damage, const std::string& victim) {
    --BattleData::Settlement.TCount;
    CreditKillOfT(damage, victim);
    MatchData::deathT.push_back(victim);
}

void CTDied(const vDamage& damage, const std::string& victim) {
    --BattleData::Settlement.CTCount;
    CreditKillOfCT(damage, victim);
    MatchData::deathCT.push_back(victim);
}

void LogKD(const vDamage& damage, const std::string& victim) {
    // Both tables are searched for killer and victim alike; the side totals PvpTKillCount and
    // PvpCTKillCount are left alone.
    for (RosterMap<MatchKDData>* table : {&MatchData::tKDDatas, &MatchData::ctKDDatas}) {
        if (MatchKDData* killer = Attacker(*table, damage)) killer->LogKill(1);
        LogDeathOf(*table, victim);
    }
    if (damage.dealtByPlayer) ++BattleData::Settlement.PvpPlayerKillCount;
}

}  // namespace arena_kills
