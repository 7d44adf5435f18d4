#pragma once
// The trigger volume of a melee weapon's blade or a zombie arm's claws. While the weapon's damage window is
// open (the component enabled), a collider that enters it and passes the faction filter (not an ignored tag,
// a hit tag, a layer of hitLayer) takes the weapon's damage record, at most once every damageDuraion
// milliseconds for the whole box: a second body entering within that time is spared, so one swing hits
// once. The cool-down runs on the monotonic clock, so a change of the device's date cannot stall or repeat
// hits. Each hit is reported through onHit for the sound, effect and push.
//
// The record is the template's; the weapon rewrites its attacker, kill weapon and value before each swing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/records/vDamage.h"
#include "core/debug/vTagMask.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class FPSMeleeHitBox : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FPSMeleeHitBox"; }

    // --- Template values (the record is set up in code: it is not a template field)
    vDamage damage;
    // Milliseconds that must pass between two hits of this box.
    std::int64_t damageDuraion = 200;

    // --- Set by the weapon
    std::vector<std::string> hitTags;
    std::int32_t hitLayer = 0;
    std::vector<std::string> ignoreTags;
    std::function<void(engine::Collider&)> onHit;

    // Monotonic milliseconds of the last hit; the first hit is always allowed.
    std::int64_t lastDamageTime = kNever;

    virtual void SetLayerAndTags(std::int32_t layer, const vTagMask& tags,
                                 const std::vector<std::string>& ignore);
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void ApplyDamage(engine::Collider& other);

    // The clock of the cool-down, in milliseconds.
    static std::int64_t NowMilliseconds();

    static constexpr std::int64_t kNever = INT64_MIN / 2;

private:
    bool Accepts(const engine::Collider& other) const;
};
ENGINE_REFLECT(FPSMeleeHitBox, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damageDuraion), ENGINE_METHODS());
