#pragma once
// The data asset of the arena modes ("LocalData/Data/LevelInfoPVPModeData"): the maps of each mode with
// their bot spawn settings, the bot template lists and the weapons laid out on elimination maps.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/level/LevelInfo.h"
#include "engine/reflect/Reflect.h"

// The bots' faction. The player is always CT.
enum class FactionType : std::int32_t { T = 0, CT = 1, Zombie = 2, DeadT = 3, DeadCT = 4, DeadZombie = 5 };
ENGINE_ENUM(FactionType, T, CT, Zombie, DeadT, DeadCT, DeadZombie);

// One arena map.
// The map list an arena mode plays on: melee, sniper, elimination and zombie have their own; team
// deathmatch and every other mode use the shared list.
template <class List>
const List& SelectArenaMaps(LevelType mode, const List& pvp, const List& melee, const List& sniper,
                            const List& elimination, const List& zombie) {
    switch (mode) {
        case LevelType::PVPMelee:
            return melee;
        case LevelType::PVPSniper:
            return sniper;
        case LevelType::PVPElimination:
            return elimination;
        case LevelType::PVPZombie:
            return zombie;
        default:
            return pvp;
    }
}

struct LevelPVPData {
    SceneType sceneType = SceneType::Blood;
    LevelItem levelData;
    std::int32_t UnlcokGoldCount = 0;
    std::int32_t UnlcokMainTaskLevel = 0;
    float ctRotateY = 0;
    AISpecialAreaType ctArea = AISpecialAreaType::Area01;
    AIWayPoint ctWaypoint = AIWayPoint::None;
    AISpecialAreaType ctSpecialArea = AISpecialAreaType::Area01;
    float tRotateY = 0;
    AISpecialAreaType tArea = AISpecialAreaType::Area01;
    AIWayPoint tWaypoint = AIWayPoint::None;
    AISpecialAreaType tSpecialArea = AISpecialAreaType::Area01;
    float zombieRotateY = 0;
    AISpecialAreaType zombieArea = AISpecialAreaType::Area01;
    AIWayPoint zombieWaypoint = AIWayPoint::None;
    AISpecialAreaType zombieSpecialArea = AISpecialAreaType::Area01;
};
ENGINE_RECORD(LevelPVPData, sceneType, levelData, UnlcokGoldCount, UnlcokMainTaskLevel, ctRotateY, ctArea,
              ctWaypoint, ctSpecialArea, tRotateY, tArea, tWaypoint, tSpecialArea, zombieRotateY, zombieArea,
              zombieWaypoint, zombieSpecialArea);

struct LevelInfoPVPModeData {
    std::vector<LevelType> pvpTypes;    // the arena modes whose maps keep an unlock state in the profile
    std::vector<LevelPVPData> pvpMaps;  // team deathmatch and every mode without a list of its own
    std::vector<LevelPVPData> zombieMaps;
    std::vector<LevelPVPData> meleeMaps;
    std::vector<LevelPVPData> sniperMaps;
    std::vector<LevelPVPData> eliminationMaps;
    std::vector<LevelAIMoudleItem> pvpTMoudles, pvpCTMoudles, zombieTMoudles, zombieCTMoudles, zombieMoudles,
        meleeTMoudles, meleeCTMoudles, sniperTMoudles, sniperCTMoudles, eliminationTMoudles,
        eliminationCTMoudles;
    std::vector<AIWeaponType> eliminationWeapons;

    // The map list of the mode.
    const std::vector<LevelPVPData>& GetMaps(LevelType mode) const;
    // For GameMain any map of the mode's list; otherwise the first map on that scene; null when none.
    const LevelPVPData* GetPVPLevelInfo(SceneType scene, LevelType mode) const;

    // A new spawn entry with the map's spawn settings for the faction and a copy of a random template of the
    // list (a template list without entries gives the default template).
    AISingleTData GetAIData(const LevelPVPData& map, const std::vector<LevelAIMoudleItem>& moulds,
                            FactionType faction) const;
    AISingleTData GetTMoudleData(const LevelPVPData& map) const;
    AISingleTData GetCTMoudleData(const LevelPVPData& map) const;
    AISingleTData GetZombieMoudleData(const LevelPVPData& map) const;
    // A uniformly random template of the list; null for an empty list.
    static const AISingleBaseData* GetAIMoudleBaseData(const std::vector<LevelAIMoudleItem>& moulds);

    // The weapons for `count` elimination drop places: every place gets one (count of 0 or less: none).
    std::vector<AIWeaponType> GetRandomWeapons(std::int32_t count) const;
};
ENGINE_RECORD(LevelInfoPVPModeData, pvpTypes, pvpMaps, zombieMaps, meleeMaps, sniperMaps, eliminationMaps,
              pvpTMoudles, pvpCTMoudles, zombieTMoudles, zombieCTMoudles, zombieMoudles, meleeTMoudles,
              meleeCTMoudles, sniperTMoudles, sniperCTMoudles, eliminationTMoudles, eliminationCTMoudles,
              eliminationWeapons);
