#pragma once
// Kill credit of the arena modes, by the attacker of the killing hit. A hit the player dealt counts as
// the player's (whatever the player's saved name, which the player can set to a bot's name); any other
// attacker counts through its kill and death record in the match (MatchData), and an attacker with no
// record (a trap, a barrel) credits nobody. The victim's record, when it has one, logs the death.
#include <string>

#include "battle/records/vDamage.h"

namespace arena_kills {

// A T bot died: a CT record's or the player's kill raises PvpCTKillCount (the player's also
// PvpPlayerKillCount).
void CreditKillOfT(const vDamage& damage, const std::string& victim);
// A CT bot died: a T record's kill raises PvpTKillCount.
void CreditKillOfCT(const vDamage& damage, const std::string& victim);
// The player died: a T record's kill raises PvpTKillCount.
void CreditKillOfPlayer(const vDamage& damage);
// A T bot of a deathmatch or an elimination round died: one T bot fewer alive, the kill credited, the
// victim queued to come back; CTDied likewise for a CT bot.
void TDied(const vDamage& damage, const std::string& victim);
void CTDied(const vDamage& damage, const std::string& victim);
// The infection's record of a kill, whatever the sides: the attacker's records (T and CT) log a kill,
// the victim's log a death, and the player's kill raises PvpPlayerKillCount. A zombie carries its
// human's name, so its kills and deaths count in that bot's record.
void LogKD(const vDamage& damage, const std::string& victim);

}  // namespace arena_kills
