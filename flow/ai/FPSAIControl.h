#pragma once
// The one place where bots enter and leave a battle. A mode asks for a bot of a spawn record, roster row
// and faction; the controller takes a pooled copy of the bot's model, places it, wires its death, sets it
// up and files it in the living rosters (T, CT: the player's side, zombies; T and CT also in the human
// roster). A dead bot moves to the dying list and releases itself after its corpse time; before a rebuild
// and at a battle's end every bot is released at once. It also keeps the weapons bots drop (only while
// the battle is on), runs the infection count-down and hands the spectator view its next bot.
// Persistent singleton; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "battle/records/vDamage.h"
#include "core/singleton/PersistentSingleton.h"
#include "data/assets/LevelInfoPVPModeData.h"
#include "data/config/Config.h"
#include "data/level/LevelSingleData.h"
#include "engine/core/Routine.h"

class ITriggerDropWeapon;

class FPSAIControl : public PersistentSingleton<FPSAIControl> {
public:
    static constexpr const char* kTypeName = "FPSAIControl";
    using DeathCallback = std::function<void(vDamage&, engine::SceneObject*)>;

    std::vector<engine::Weak<engine::SceneObject>> activePersonTObjs;
    std::vector<engine::Weak<engine::SceneObject>> activePersonCTObjs;
    std::vector<engine::Weak<engine::SceneObject>> activeZombieObjs;
    std::vector<engine::Weak<engine::SceneObject>> totalActivePersonObjs;
    std::vector<engine::Weak<engine::SceneObject>> totalUnActiveObjes;
    float wait10Sec = 1.0f;
    engine::RoutineHandle zombieCommingCor;
    // Null while the battle is off.
    std::unique_ptr<std::vector<engine::Weak<engine::SceneObject>>> aiDropWeapons;
    std::int32_t watcherAIIndex = 0;
    std::int32_t pvpModeDropID = 0;

    // The bot's object, or null when its template is not there (logged).
    engine::SceneObject* SpwanPersonAI(const AISingleTData& data, const BotsDefine* botsDefine,
                                       FactionType faction, DeathCallback deathCallback,
                                       engine::Transform* customPos);
    void OnAIDeath(engine::SceneObject* bot);
    void ReleaseAI(engine::SceneObject* bot);
    void ReleaseAllAIObject();
    void SetActive(bool able);
    void InitDropWeapon();
    void DisposeDropWeapon();
    // The drop's record, or null (None and P2000 drop nothing; no pick-up template).
    std::unique_ptr<AIDropWeaponData> SpawnAIDropWeapon(const engine::Vector3& position, AIWeaponType type,
                                                        std::int32_t clipSize, std::int32_t clipTotal,
                                                        std::int32_t maxDrop);
    void ReleaseAIDropWeapon(std::int32_t dropID);
    void ZombieComming();
    void StopZombieComming();
    engine::Transform* GetActiveCTAI();
    void ClearZombieTarget();

private:
    engine::Routine ZombieCommingRoutine();
    void KillRandomHuman();
    bool registeredPickup_ = false;
};
