#pragma once
// Owns the player's single first-person object for the whole run and drives its battle life: spawning at
// a point of the player's area with body, health and weapons readied; switching it with the battle;
// buffs; spawn protection; healing; the zombie skill; the offers when the current gun is empty; the body
// left where the player fell; the spectator view; and the turn into a zombie. The body, weapons and
// cameras are the player's own; this controller only calls them.
// Persistent singleton; main thread only.
#include <cstdint>
#include <memory>

#include "bots/framework/vHealthController.h"
#include "core/singleton/PersistentSingleton.h"
#include "data/config/ConfigEnums.h"
#include "engine/core/Routine.h"
#include "player/body/FPSController.h"
#include "player/camera/CameraFollowWithCollision.h"
#include "player/weapons/FPSWeaponManager.h"
#include "services/analytics/LogAdType.h"

namespace engine {
class Template;
}

class FPSPlayerControl : public PersistentSingleton<FPSPlayerControl> {
public:
    static constexpr const char* kTypeName = "FPSPlayerControl";

    engine::Weak<engine::SceneObject> playerObj;
    engine::Weak<FPSController> playerMgr;
    engine::Weak<vHealthController> playerHealthMgr;
    engine::Weak<FPSWeaponManager> playerWeaponMgr;
    engine::Weak<engine::Transform> playerTrans;
    engine::Weak<engine::Transform> playerCameraTrans;
    engine::RoutineHandle immortalCor;
    engine::Weak<engine::SceneObject> player3rdObj;
    bool isOpenAmmoUI = false;
    engine::Weak<CameraFollowWithCollision> followCamera;
    engine::Weak<engine::SceneObject> followCameraObj;
    engine::RoutineHandle switchToAICor;

    // Takes the player template from its pool (a logged nothing when it is not there).
    void Awake() override;
    // Whether a player object with health is there to battle with.
    bool HasPlayer() const { return playerHealthMgr.Get() != nullptr; }

    void SpawnPlayer(bool resetData, bool resetPlayerPosition);
    void SetActive(bool active);
    void UpdateBuffEfect();
    void SetImmortal(bool able);
    void StopImmortal();
    void AddHealth(float addRate);
    void Skill(bool able);
    void CheckAmmoNone();
    void OnGetAmmo(FPSPropType propType, LogAdType adType, bool pause);
    void OnGetAmmoRes(bool succ);
    void SpawnRagdoll(const std::shared_ptr<engine::Template>& prefab, bool deathAni);
    void DisposeRagdoll();
    void BecomeWatcher();
    void OnSwitchTarget();
    void StopSwitchToAI();
    void DisposeWatcher();
    void BecomeZombie();
    void DisposePlayer();

private:
    engine::Routine ImmortalRoutine();
    engine::Routine SwitchToAIRoutine();
    // The first-person camera's transform, or null.
    engine::Transform* FirstPersonCamera() const;

    bool active_ = false;
    bool watching_ = false;
};
