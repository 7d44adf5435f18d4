#pragma once
// Trigger volumes of mission objectives. Their owners set them up and take their reports; every filter is
// the tag-and-layer test of the level's volumes.
//
//   TriggerEscort     a checkpoint with a light beam: armed by ResetTrigger, it reports the first accepted
//                     arrival once (onEnterTrigger) and goes idle again, beam off.
//   TriggerGrenade    a grenade pick-up volume: remembers the player standing inside (it grants nothing by
//                     itself); any exit re-arms it.
//   TriggerMineClear  a bomb defused by standing in its volume while the mine-clear ring fills over
//                     clearTime seconds; leaving before the ring is full resets it, so the next entry needs
//                     the whole time again. Once cleared the bomb ignores entries and exits.
#include <functional>
#include <memory>

#include "bots/level/TriggerAction.h"
#include "bots/level/TriggerDropWeapon.h"
#include "core/debug/vTagMask.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"

class TriggerEscort : public engine::Behaviour {
public:
    engine::Weak<engine::SceneObject> beamFx;
    engine::Weak<TriggerAction> trigger;
    // The checkpoint, for the owner.
    engine::Weak<engine::Transform> targetPoint;
    std::function<void(engine::SceneObject*)> onEnterTrigger;

    // Beam on, checkpoint enabled and armed.
    void ResetTrigger();
    void SetFxAble(bool able);
    // The checkpoint's one-shot report.
    void TriggerEvent(engine::SceneObject* obj);

    void Awake() override;
};
ENGINE_REFLECT(TriggerEscort, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(beamFx, trigger, targetPoint), ENGINE_METHODS(ResetTrigger));

class TriggerGrenade : public engine::Behaviour {
public:
    int triggerMask = -1;
    vTagMask triggerTags;
    bool enterActive = false;
    // The player's weapon set while the player stands inside.
    engine::Weak<engine::Component> enterPlayer;
    FPSThrowWeaponType throwWeapon = FPSThrowWeaponType::None;

    // Arms the volume with `weapon` on offer; the other values are not used.
    void InitDropWeapon(int id, FPSThrowWeaponType weapon, int ammo, int ammoTotal);
    void ResetActive() { enterActive = true; }
    void ReleaseDropWeapon();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
ENGINE_REFLECT(TriggerGrenade, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(triggerMask, triggerTags, enterActive, throwWeapon),
               ENGINE_METHODS(ResetActive, ReleaseDropWeapon));

// What the bomb needs of the HUD's mine-clear ring (a pooled template whose root carries it).
class IMineClearRing {
public:
    virtual ~IMineClearRing() = default;
    // true: shows the ring and fills it over `seconds`, then calls the completion callback; false: hides
    // and resets it.
    virtual void SetAble(bool able, float seconds) = 0;
    virtual void SetCompleteCallback(std::function<void()> callback) = 0;
    // Whether it is filling.
    virtual bool IsFilling() const = 0;
};

class TriggerMineClear : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Template> mineClearUIObj;
    engine::Weak<engine::SceneObject> c4Obj;
    int triggerMask = -1;
    vTagMask triggerTags;
    // The bomb's point, for the owner.
    engine::Weak<engine::Transform> checkPoint;
    std::function<void(TriggerMineClear*)> onClearMine;
    // The ring in use (its pooled object).
    engine::Weak<engine::SceneObject> mineClearUI;
    bool enterActive = false;
    bool clearComplete = false;
    float clearTime = 0.0f;

    // Inert until reset: sets the seconds of standing a defusal needs.
    void InitData(float time);
    void ResetTrigger();
    void ReleaseTrigger();
    // The ring is full.
    void OnClearEnd();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    IMineClearRing* Ring() const;
};
ENGINE_REFLECT(TriggerMineClear, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(mineClearUIObj, c4Obj, triggerMask, triggerTags, checkPoint, enterActive,
                             clearComplete, clearTime),
               ENGINE_METHODS(ResetTrigger, ReleaseTrigger));
