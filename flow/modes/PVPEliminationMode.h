#pragma once
// The arena elimination match, played in rounds. In a round both sides' bots enter once, unarmed or not
// as their templates say, while guns lie ready on drop points in each side's special areas of the map;
// once every bot and drop of the round is placed, the bots are promised drops of their own side's areas
// and the unarmed walk to theirs. A round ends when one side has lost as many as the round threshold
// (tCountMax kills for CT, ctCountMax for T); the first side to win killCount rounds takes the match.
// The player does not respawn within a round: a dead player watches the surviving team-mates. Each
// round rebuilds the level with a new mode object; round wins carry over in the battle counters.
// No clock runs and no weapon picker opens.
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "data/level/LevelEnums.h"
#include "flow/modes/LevelModeBase.h"

namespace engine {
class SceneObject;
}

class PVPEliminationMode : public LevelModeBase {
public:
    ~PVPEliminationMode() override;

    engine::RoutineHandle spawnWeaponCor;
    engine::RoutineHandle switchNextCor;
    // Drops of each side not yet promised to a bot.
    std::vector<AIDropWeaponData> tDropWeapons;
    std::vector<AIDropWeaponData> ctDropWeapons;
    bool tCreateEnd = false;
    bool ctCreateEnd = false;
    bool weaponCreateEnd = false;

    // Straight-line distance under which a drop counts as reachable.
    static constexpr float kDropSearchDistance = 9999.0f;

    void InitLevel(std::shared_ptr<LevelSingleData> data) override;
    void EnabledLevel() override;
    void DisabledLevel() override;
    void OnPlayerGetDamage(vDamage& damage) override;
    void StartSpawnT() override;
    void StartSpawnCT() override;

    void StartSpawnWeapons();
    void StopSpawnWeapons();
    // After 2 s the spectating player's camera moves to the next team-mate.
    void DelaySwitchNext();
    void StopSwitchNext();
    // The area types whose bit is set in the mask, in the enumeration's order.
    static std::vector<AISpecialAreaType> GetLayerMaskElement(std::int32_t mask);
    // Promises drops: all living bots when checkID < 0 (once bots and drops are all placed), else the
    // unarmed bots whose promised drop `checkID` was taken.
    void CheckAIFindWeapon(std::int32_t checkID);
    // Takes a drop out of the list for a bot at `position`: seven times in ten the nearest (the first of
    // equally near ones), else one at random; none from an empty list or with none in reach.
    static std::optional<AIDropWeaponData> GetDropWeaponData(std::vector<AIDropWeaponData>& drops,
                                                             const engine::Vector3& position);
    // "MODE_PickupWeapon": the drop was taken; the bots promised it look for another.
    void ReleaseAIDropWeapon(std::int32_t dropID);
    void TAIDead(vDamage& damage, engine::SceneObject* obj);
    void CAIDead(vDamage& damage, engine::SceneObject* obj);
    // A side reached its round threshold: counts the round and decides the match (true when it ended).
    bool CheckRoundOver();
    bool CheckGameOver();
    // The next round's start: the whole roster queued again, the round's counters at 0.
    static void ResetRoundData();

private:
    engine::Routine SpawnT();
    engine::Routine SpawnCT();
    engine::Routine SpawnWeapons();
    engine::Routine DelaySwitchNextAI();
    void PromiseDrops(const std::vector<engine::Weak<engine::SceneObject>>& bots,
                      std::vector<AIDropWeaponData>& drops, std::int32_t checkID);
    void ListenForPickups(bool listen);
    bool listening_ = false;
};
