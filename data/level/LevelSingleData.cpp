/*
 * Brings level and bot records into usable ranges and makes the random choices that depend on
 * them: areas, waypoint groups, weapons and spawn points. Masks are read bit by bit, the set bits
 * become a candidate list, and one candidate is drawn from it. Clamping changes the record in
 * place, so it belongs on a battle's copy.
 */
#include "data/level/LevelSingleData.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"

namespace {

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// The unsigned cast makes bit 31 of a negative mask an ordinary bit.
bool BitSet(std::int32_t mask, std::int32_t bit) {
    if (bit < 0 || bit > 31) return false;
    return ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
}

// The list must not be empty. A single candidate is returned without drawing a random number.
template <class T>
T PickOne(const std::vector<T>& candidates) {
    if (candidates.size() == 1) return candidates.front();
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
}

constexpr std::int32_t kWaypointGroupMax = static_cast<std::int32_t>(AIWayPoint::WayPoint020);

}  // namespace

void AISingleBaseData::ClampData() {
    detectDistance = std::clamp(detectDistance, 1.0f, 200.0f);
    attackDistance = std::clamp(attackDistance, 1.0f, 200.0f);
    if (fieldOfView <= 0) fieldOfView = 1;
    // The draw comes before the model switch, so a bomber or shield bearer set to Random still
    // ends up with its fixed weapon.
    if (weapon == AIWeaponType::Random) weapon = LevelSingleData::RandomWeapon();
    switch (modelType) {
        case AIModelType::CrazyBlaster:
            weapon = AIWeaponType::Bom;
            break;
        case AIModelType::ShieldBearer:
        case AIModelType::ShieldTerrorist:
            weapon = AIWeaponType::None;
            break;
        default:
            break;
    }
}

engine::Vector3 LevelAreaData::GetRandomPos() {
    // The picker keeps the x, z and size it was built with, so later changes to those have no
    // effect until it is reset. The height is read afresh on each call.
    if (!random2d) random2d.emplace(engine::Vector2(position.x, position.z), 0.5f, areaWidth, areaLength);
    const engine::Vector2 p = random2d->GetRandomPoint();
    tempV3 = engine::Vector3(p.x, position.y, p.y);
    return tempV3;
}

void LevelSingleData::ClampData() {
    if (killCount < 1) killCount = 1;
    if (tCount < -1) tCount = -1;
    if (ctCount < -1) ctCount = -1;
    // A tCount of -1 sets no cap here. A tCount of 0 lowers the limit to 0, which the next line
    // raises to 1.
    if (tCount >= 0 && tCountMax > tCount) tCountMax = tCount;
    tCountMax = std::clamp(tCountMax, 1, 10);
    ctCountMax = std::clamp(ctCountMax, 1, 10);
    // NaN durations compare false both ways and would survive std::clamp's ordering; treat them as 0.
    auto clampDuration = [](float d) { return d > 0 ? std::min(d, 10.0f) : 0.0f; };
    tSpawnDuration = clampDuration(tSpawnDuration);
    ctSpawnDuration = clampDuration(ctSpawnDuration);
    if (mode == LevelType::Mission) {
        // With tCount 3 and killCount 5, tCount becomes 5 and the battle time 5 * 15 = 75.
        if (tCount >= 1 && tCount < killCount) tCount = killCount;
        // tCount is at most the int32 kill count here; the product is taken wide so it cannot overflow.
        const std::int64_t time = static_cast<std::int64_t>(tCount) * 15;
        pvpGameTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(time, INT32_MIN, INT32_MAX));
    }
}

std::string LevelSingleData::GetTargetTxt() const {
    return mode == LevelType::Mission ? std::to_string(killCount) : std::string();
}

AISpecialAreaType LevelSingleData::GetArea(std::int32_t mask) {
    if (mask <= 0) return RandomArea();
    // Mask 5 has bits 0 and 2 set, so the draw is between Area01 and Area03.
    std::vector<AISpecialAreaType> areas;
    for (std::int32_t a = 0; a < kAISpecialAreaCount; ++a)
        if (BitSet(mask, a)) areas.push_back(static_cast<AISpecialAreaType>(a));
    if (areas.empty()) return AISpecialAreaType::Area01;
    return PickOne(areas);
}

AISpecialAreaType LevelSingleData::RandomArea() {
    return static_cast<AISpecialAreaType>(engine::Random::Range(0, kAISpecialAreaCount));
}

// A plain bit test without GetArea's special cases: mask 0 selects no area here, though GetArea(0)
// may return any.
bool LevelSingleData::IsSelectAreaType(AISpecialAreaType area, std::int32_t mask) {
    return BitSet(mask, static_cast<std::int32_t>(area));
}

AIWayPoint LevelSingleData::GetWaypoint(std::int32_t mask) {
    if (mask == 0) return AIWayPoint::None;
    if (mask == -1) return RandomWaypoint();
    // Bit 0 stands for None, so mask 3 can give None or WayPoint01, whereas the draw for -1 leaves
    // None out.
    std::vector<AIWayPoint> groups;
    for (std::int32_t g = 0; g <= kWaypointGroupMax; ++g)
        if (BitSet(mask, g)) groups.push_back(static_cast<AIWayPoint>(g));
    if (groups.empty()) return AIWayPoint::None;
    return PickOne(groups);
}

AIWayPoint LevelSingleData::RandomWaypoint() {
    return static_cast<AIWayPoint>(
        engine::Random::Range(static_cast<std::int32_t>(AIWayPoint::WayPoint01), kWaypointGroupMax + 1));
}

bool LevelSingleData::IsSelectWaypoint(AIWayPoint waypoint, std::int32_t mask) {
    return BitSet(mask, static_cast<std::int32_t>(waypoint));
}

// The + 1 makes SG553 reachable, as the upper bound is exclusive. The cast relies on the weapons
// between the two having consecutive numbers.
AIWeaponType LevelSingleData::RandomWeapon() {
    return static_cast<AIWeaponType>(engine::Random::Range(
        static_cast<std::int32_t>(AIWeaponType::AK47), static_cast<std::int32_t>(AIWeaponType::SG553) + 1));
}
