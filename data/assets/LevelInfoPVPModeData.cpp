/*
 * Picks an arena map for a scene and mode, and builds bot spawn entries for it. A caller first
 * gets a map from GetPVPLevelInfo, then passes it to the T, CT or zombie method, which chooses a
 * template list and leaves the assembly to GetAIData. Map lookups return pointers into this
 * asset's own lists, while spawn entries and weapon lists are returned by value. Templates,
 * GameMain maps and weapon orders are drawn at random, so repeated calls can differ.
 */
#include "data/assets/LevelInfoPVPModeData.h"

#include "core/utils/Utils.h"
#include "engine/math/Random.h"

const std::vector<LevelPVPData>& LevelInfoPVPModeData::GetMaps(LevelType mode) const {
    // The lists share one type, so a swapped argument would still compile; keep the order of
    // SelectArenaMaps' parameters.
    return SelectArenaMaps(mode, pvpMaps, meleeMaps, sniperMaps, eliminationMaps, zombieMaps);
}

const LevelPVPData* LevelInfoPVPModeData::GetPVPLevelInfo(SceneType scene, LevelType mode) const {
    const auto& maps = GetMaps(mode);
    // GameMain here means no particular arena, so it is not searched for among the maps.
    if (scene == SceneType::GameMain) {
        if (maps.empty()) return nullptr;
        // The size is passed as the upper bound, so the index relies on Range leaving that bound
        // out: 3 maps give 0, 1 or 2.
        return &maps[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(maps.size())))];
    }
    for (const auto& map : maps)
        if (map.sceneType == scene) return &map;
    return nullptr;
}

const AISingleBaseData* LevelInfoPVPModeData::GetAIMoudleBaseData(
    const std::vector<LevelAIMoudleItem>& moulds) {
    if (moulds.empty()) return nullptr;
    return &moulds[static_cast<std::size_t>(
                       engine::Random::Range(0, static_cast<std::int32_t>(moulds.size())))]
                .data;
}

AISingleTData LevelInfoPVPModeData::GetAIData(const LevelPVPData& map,
                                              const std::vector<LevelAIMoudleItem>& moulds,
                                              FactionType faction) const {
    // These neutral values remain for a faction without a case below, such as DeadT; such an entry
    // still gets a template.
    AISingleTData entry;
    entry.weight = 1;
    entry.sortIndex = -1;
    entry.triggerRound = -1;
    entry.rotateY = 0;
    entry.area = AISpecialAreaType::Area01;
    entry.waypoint = AIWayPoint::None;
    entry.specialArea = AISpecialAreaType::Area01;
    switch (faction) {
        case FactionType::T:
            entry.rotateY = map.tRotateY;
            entry.area = map.tArea;
            entry.waypoint = map.tWaypoint;
            entry.specialArea = map.tSpecialArea;
            break;
        case FactionType::CT:
            entry.rotateY = map.ctRotateY;
            entry.area = map.ctArea;
            entry.waypoint = map.ctWaypoint;
            entry.specialArea = map.ctSpecialArea;
            break;
        case FactionType::Zombie:
            entry.rotateY = map.zombieRotateY;
            entry.area = map.zombieArea;
            entry.waypoint = map.zombieWaypoint;
            entry.specialArea = map.zombieSpecialArea;
            break;
        default:
            break;
    }
    // With no template to draw, mouldData keeps its default value.
    if (const AISingleBaseData* mould = GetAIMoudleBaseData(moulds))
        entry.mouldData = LevelInfo::CopyAIData(*mould);
    return entry;
}

AISingleTData LevelInfoPVPModeData::GetTMoudleData(const LevelPVPData& map) const {
    // The mode is read from the map's own level data, not from the list the map was found in, so
    // the two must agree for bots to fit the arena.
    switch (map.levelData.data.mode) {
        case LevelType::PVPMelee:
            return GetAIData(map, meleeTMoudles, FactionType::T);
        case LevelType::PVPSniper:
            return GetAIData(map, sniperTMoudles, FactionType::T);
        case LevelType::PVPElimination:
            return GetAIData(map, eliminationTMoudles, FactionType::T);
        case LevelType::PVPZombie:
            return GetAIData(map, zombieTMoudles, FactionType::T);
        default:
            return GetAIData(map, pvpTMoudles, FactionType::T);
    }
}

AISingleTData LevelInfoPVPModeData::GetCTMoudleData(const LevelPVPData& map) const {
    switch (map.levelData.data.mode) {
        case LevelType::PVPMelee:
            return GetAIData(map, meleeCTMoudles, FactionType::CT);
        case LevelType::PVPSniper:
            return GetAIData(map, sniperCTMoudles, FactionType::CT);
        case LevelType::PVPElimination:
            return GetAIData(map, eliminationCTMoudles, FactionType::CT);
        case LevelType::PVPZombie:
            return GetAIData(map, zombieCTMoudles, FactionType::CT);
        default:
            return GetAIData(map, pvpCTMoudles, FactionType::CT);
    }
}

AISingleTData LevelInfoPVPModeData::GetZombieMoudleData(const LevelPVPData& map) const {
    // One zombie list serves every mode, so the map supplies only the spawn settings.
    return GetAIData(map, zombieMoudles, FactionType::Zombie);
}

std::vector<AIWeaponType> LevelInfoPVPModeData::GetRandomWeapons(std::int32_t count) const {
    std::vector<AIWeaponType> list = eliminationWeapons;
    Utils::Shuffle(list);
    const auto n = static_cast<std::int64_t>(list.size());
    // This must come before the erase: a negative count would make n - count larger than the list.
    if (count <= 0) return {};
    if (n >= count) {
        // Dropping the front of a shuffled list leaves a random choice without reusing an entry: 5
        // weapons for 2 places erase 3.
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n - count));
        return list;
    }
    if (list.empty()) return list;
    // Every drop place gets a weapon: repeat the shuffled list until there is one per place.
    const std::int64_t missing = count - n;
    // The list grows by one each pass, so i stays below its size and later passes read entries
    // already appended. With A, B, C and 7 places, indices 0 to 3 add A, B, C, A.
    for (std::int64_t i = 0; i < missing; ++i)
        list.push_back(list[static_cast<std::size_t>(i % static_cast<std::int64_t>(list.size()))]);
    Utils::Shuffle(list);
    return list;
}
