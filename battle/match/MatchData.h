#pragma once
// The arena match: its map, the weapons the player takes in, the two rosters of named bots drawn from
// the Bots table with their spawn templates, one kill and death record per bot, and the queues of bots
// waiting to (re)spawn. The matchmaking screen fills it before every arena battle (InitData); the battle
// data takes the map's level from it, the player's loadout its weapons, the arena modes spawn, score and
// respawn through it and the result screen ranks the records and pays GetRewardCoin. Nothing is saved.
//
// Side T has n bots, side CT n - 1 bots beside the player; every bot starts in its queue. A match needs
// 2n - 1 Bots rows with distinct names and an arena map: when the content cannot form one, InitData
// forms what it can without a second entry for any name and SetUpProblem() says why, so the battle start
// refuses the match (BattleData::CanStartLevel) instead of failing inside it.
//
// Static holder, reset with the runtime (engine::StaticReset); main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/match/RosterMap.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/ConfigSchema.h"

// Bots per side of a match.
enum class PVPMatchMode : std::int32_t { Match1V1 = 1, Match3V3 = 3, Match5V5 = 5, Match25V25 = 25 };

struct MatchKDData {
    std::int32_t killCount = 0;
    std::int32_t deathCount = 0;
    std::string name;
    bool isT = false;
    // Place in the result screen's ranking, 1 first; set by that screen.
    std::int32_t order = 0;

    void LogKill(std::int32_t count);
    void LogDeath(std::int32_t count);
};

struct AIInfoData {
    BotsDefine botsDefine;
    AISingleTData aISingleTData;

    AIInfoData() = default;
    AIInfoData(BotsDefine row, AISingleTData data)
        : botsDefine(std::move(row)), aISingleTData(std::move(data)) {}
};

struct MatchData {
    static constexpr std::int32_t SelectWepaponTime = 15;
    static constexpr float MatchBotTimeMin = 1.0f;
    static constexpr float MatchBotTimeMax = 6.0f;
    static constexpr float MatchCompleteWaitTime = 1.0f;

    // The player's weapons for the match: the game-wide defaults until the first match.
    static FPSShooterWeaponType CurrentMainWeapon;
    static FPSShooterWeaponType CurrentSniperWeapon;
    static FPSShooterWeaponType CurrentShotGunWeapon;
    static FPSMeleeWeaponType CurrentMeleeWeapon;
    // The arena map's record (a copy of the asset's); null until a match found its map.
    static std::shared_ptr<const LevelPVPData> PvpModeData;
    static float MatchBotTimeCurrent;
    static RosterMap<BotsDefine> tBotsInfo;
    static RosterMap<BotsDefine> ctBotsInfo;
    static RosterMap<MatchKDData> tKDDatas;
    static RosterMap<MatchKDData> ctKDDatas;
    static RosterMap<AIInfoData> matchTDatas;
    static RosterMap<AIInfoData> matchCTDatas;
    static RosterMap<AIInfoData> matchZombieDatas;
    static std::deque<std::string> deathT;
    static std::deque<std::string> deathCT;
    static std::deque<std::string> deathZombie;

    // A new match of `mode` bots a side on the map of scene `map` for the arena mode `modeType`.
    static void InitData(PVPMatchMode mode, SceneType map, LevelType modeType);
    // The four current weapons for a mode: None, then the profile's equipped weapon of every weapon slot
    // the mode enables.
    static void UpdateWeaponType(LevelType modeType);
    // `count` Bots rows in a shuffled order, none twice; fewer when the table holds fewer.
    static std::vector<BotsDefine> GetRandomBotsInfo(std::int32_t count);

    // The queue is not empty.
    static bool SpwanTCondition() { return !deathT.empty(); }
    static bool SpwanCTCondition() { return !deathCT.empty(); }
    static bool SpwanZombieCondition() { return !deathZombie.empty(); }

    // A zombie spawn entry for the map from a random zombie template; each call draws again.
    static AISingleTData GetRandomZombie();
    // Base + kills x kill reward + f x death reward x deaths (f 1 on a win, 2 on a loss); never below 0.
    static std::int32_t GetRewardCoin(const MatchKDData& data, bool isWin);
    // `count` copies of `rank`.
    static std::vector<std::int32_t> GetPVPTAIRanks(std::int32_t count, std::int32_t rank);

    // Why the last InitData could not form the match; empty when it could.
    static const std::string& SetUpProblem();

    // Back to the state of a fresh run.
    static void Reset();
};
