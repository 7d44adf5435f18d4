/*
 * Runs the life of a pooled gun pick-up. InitDropWeapon stores a copy of the drop record, attaches
 * a gun model and arms the volume. Entry then either offers the gun to a player or gives it to a
 * matching bot, and enterActive keeps a second taker out in the meantime. ReleaseDropWeapon undoes
 * all of this and returns both the model and the volume to the pool.
 */
#include "bots/level/TriggerDropWeapon.h"

#include <string>

#include "battle/data/BattleData.h"
#include "bots/autolock/AutoLockTarget.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vHeadTrack.h"
#include "bots/framework/vShooterWeapon.h"
#include "bots/healthbar/HealthBar.h"
#include "bots/kinds/AIShooter.h"
#include "bots/level/TriggerAction.h"
#include "bots/ragdoll/Ragdoll.h"
#include "bots/weapons/AIGrenade.h"
#include "bots/weapons/AIShooterWeapon.h"
#include "core/pool/PoolManager.h"
#include "data/assets/PreCreatedInfo.h"
#include "data/global/AssetsData.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

IWeaponPickUpOffer* FindPickUpOffer(engine::SceneObject* obj) {
    return obj != nullptr ? obj->GetComponentInChildren<IWeaponPickUpOffer>() : nullptr;
}

IWeaponPickUpOffer* TriggerDropWeapon::Player() const {
    // The player is held as a weak component, so one that has been destroyed reads as null here;
    // the cast then leads back to the offer interface.
    return dynamic_cast<IWeaponPickUpOffer*>(enterPlayer.Get());
}

void TriggerDropWeapon::InitDropWeapon(const AIDropWeaponData& data) {
    dropData = data;
    engine::SceneObject* model = GetWeaponPrefab(data.shotWeapon);
    weaponObj = model;
    enterActive = true;
}

engine::SceneObject* TriggerDropWeapon::GetWeaponPrefab(FPSShooterWeaponType type) {
    const AIWeaponType aiType = BattleData::AI.MappingAIWeapon(type);
    std::shared_ptr<const engine::Template> prefab;
    if (AssetsData::Prefabs) {
        for (const PreCreatedAIDropWeapon& entry : AssetsData::Prefabs->teamAssets.AIDropWeaponList) {
            // The first entry of the mapped bot weapon type decides, even if its prefab turns out
            // to be empty.
            if (entry.type != aiType) continue;
            prefab = entry.weaponPrefab.Get();
            break;
        }
    }
    engine::SceneObject* model = prefab ? PoolManager::SpawnObject(prefab) : nullptr;
    if (model == nullptr) {
        engine::Debug::LogWarning("no model for a dropped gun of bot weapon type " +
                                  std::to_string(static_cast<int>(aiType)) + "; the pick-up shows none");
        return nullptr;
    }
    model->transform()->SetParent(transform(), true);
    model->transform()->set_localPosition(engine::Vector3::zero);
    return model;
}

void TriggerDropWeapon::ReleaseDropWeapon() {
    if (engine::SceneObject* model = weaponObj.Get()) {
        // Detached first, so that the model does not go back to the pool as a child of this
        // volume.
        model->transform()->SetParent(ObjectPoolRoot::Root(), true);
        PoolManager::ReleaseObject(model);
    }
    weaponObj = nullptr;
    // The offer is withdrawn before the fields are cleared: Player() reads enterPlayer, and the
    // pointer passed on points into dropData.
    if (IWeaponPickUpOffer* player = Player())
        player->TriggerPickUpWeapon(false, dropData ? &*dropData : nullptr);
    enterAI = nullptr;
    enterPlayer = nullptr;
    enterActive = false;
    dropData.reset();
    // Comes last, once no state of this drop is left for the next use of the pooled object.
    PoolManager::ReleaseObject(gameObject());
}

void TriggerDropWeapon::OnTriggerEnter(engine::Collider& other) {
    if (!enterActive) return;
    engine::SceneObject* obj = other.gameObject();
    if (!TriggerAccepts(obj, triggerMask, triggerTags)) return;
    // Tested before the bot branch, so an object that carries an offer is not treated as a bot.
    if (IWeaponPickUpOffer* player = FindPickUpOffer(obj)) {
        enterPlayer = dynamic_cast<engine::Component*>(player);
        enterActive = false;
        player->TriggerPickUpWeapon(true, dropData ? &*dropData : nullptr);
        return;
    }
    AIShooter* bot = obj->GetComponent<AIShooter>();
    if (bot == nullptr) return;
    enterAI = bot;
    // A refused bot leaves the volume armed, so the player or the assigned bot can still take the
    // gun.
    if (bot->HasWeapon() || !dropData || !bot->IsDropWeaponID(dropData->dropID)) return;
    // Cleared before the weapon change, because that call can release this volume, and a later
    // write would touch an object already back in the pool.
    enterActive = false;
    // Taking the gun announces the pick-up, on which the bot controller releases this volume.
    bot->ChangeWeapon(BattleData::AI.MappingAIWeapon(dropData->shotWeapon));
}

void TriggerDropWeapon::OnTriggerExit(engine::Collider&) {
    enterActive = true;
    // Must come before enterPlayer is cleared, since Player() reads it; with no player inside,
    // nothing is withdrawn.
    if (IWeaponPickUpOffer* player = Player())
        player->TriggerPickUpWeapon(false, dropData ? &*dropData : nullptr);
    enterPlayer = nullptr;
    enterAI = nullptr;
}
