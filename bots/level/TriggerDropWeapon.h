#pragma once
// The pick-up volume of a gun that a dead bot dropped in an arena battle (pooled). Armed by
// InitDropWeapon, it offers the gun to the player who enters (the offer is withdrawn again by any exit), or
// hands it to the gun bot it was assigned to when that bot enters without a weapon. Any exit re-arms it.
// Both tests pass the volume's filter first (tag in triggerTags, layer bit in triggerMask).
#include <cstdint>
#include <optional>

#include "battle/records/AIDropWeaponData.h"
#include "core/debug/vTagMask.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "flow/level/LevelKit.h"

class AIShooter;

// What a pick-up volume needs of the player's weapon set: showing or withdrawing the offer of a dropped
// gun. The object that carries it (on itself or below) counts as the player.
class IWeaponPickUpOffer {
public:
    virtual ~IWeaponPickUpOffer() = default;
    virtual void TriggerPickUpWeapon(bool isShow, AIDropWeaponData* data) = 0;
};

// The player's weapon set carried by `obj` (on it or below), or null.
IWeaponPickUpOffer* FindPickUpOffer(engine::SceneObject* obj);

class TriggerDropWeapon : public engine::Behaviour, public ITriggerDropWeapon {
public:
    int triggerMask = -1;
    vTagMask triggerTags;
    bool enterActive = false;
    // The player standing inside, and the gun bot that entered last.
    engine::Weak<engine::Component> enterPlayer;
    engine::Weak<AIShooter> enterAI;
    // The gun model shown in the volume.
    engine::Weak<engine::SceneObject> weaponObj;
    std::optional<AIDropWeaponData> dropData;

    void InitDropWeapon(const AIDropWeaponData& data) override;
    // Shows the pooled model of the gun under the volume; null (with a message) when the drop list has no
    // model for it, in which case the pick-up still works.
    engine::SceneObject* GetWeaponPrefab(FPSShooterWeaponType type);
    void ReleaseDropWeapon() override;
    std::int32_t DropID() const override { return dropData ? dropData->dropID : -1; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    IWeaponPickUpOffer* Player() const;
};
ENGINE_REFLECT(TriggerDropWeapon, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(triggerMask, triggerTags, enterActive), ENGINE_METHODS(ReleaseDropWeapon));
