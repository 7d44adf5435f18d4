#pragma once
// The sensors that switch traps: a trigger volume (TrapTrigger, on an object with a box collider, which it
// makes a trigger) and a ray along the sensor's forward axis (TrapRaycast). Both count only objects whose
// tag is in their tag mask, and act at most once per `cooldown` seconds:
//   Activate    activates an OnEvent trap, then raises onActivate (also without a trap);
//   Deactivate  deactivates the trap, then raises onDeactivate;
//   Toggle      switches an active trap off or an inactive OnEvent trap on (an inactive OnCreate trap stays
//               off), then raises onActivate or onDeactivate by the trap's new state; without a trap it only
//               starts the cooldown.
// A trigger acts on entry (interaction None), or every frame a key (KeyCode) or a named input button
// (ButtonInput) is held while a counted object is inside.
#include <string>

#include "bots/level/Trap.h"
#include "core/debug/vTagMask.h"
#include "core/tween/ActionList.h"
#include "engine/input/KeyCode.h"

// In content a key is its name as axis maps write it ("e", "space").
template <>
struct engine::reflect::FieldCodec<engine::KeyCode> {
    static void Read(const Json& j, engine::KeyCode& out, ReadScope& scope) {
        if (!j.is_string()) scope.Fail("expected a key name");
        const std::string name = j.get<std::string>();
        out = engine::KeyFromName(name);
        if (out == engine::KeyCode::None && !name.empty()) scope.Fail("unknown key \"" + name + "\"");
    }
    static Json Write(const engine::KeyCode& v) { return std::string(engine::KeyName(v)); }
};

class TrapTrigger : public engine::Behaviour {
public:
    enum class Action { Activate = 0, Deactivate = 1, Toggle = 2 };
    enum class Interaction { None = 0, KeyCode = 1, ButtonInput = 2 };

    engine::Weak<Trap> trap;
    Action action = Action::Activate;
    float cooldown = 0.0f;
    vTagMask tagMask;
    Interaction interaction = Interaction::None;
    engine::KeyCode key = engine::KeyCode::None;
    std::string input;
    ActionList<> onTriggerEnter;
    ActionList<> onTriggerExit;
    ActionList<> onActivate;
    ActionList<> onDeactivate;
    float nextSendTime = 0.0f;

    void DoAction();
    bool CheckTag(const engine::SceneObject* obj) const;
    // The cooldown left, clamped to 0..1.
    float Temperature() const;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
ENGINE_ENUM(TrapTrigger::Action, Activate, Deactivate, Toggle);
ENGINE_ENUM(TrapTrigger::Interaction, None, KeyCode, ButtonInput);
ENGINE_REFLECT(TrapTrigger, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(trap, action, cooldown, tagMask, interaction, key, input, onTriggerEnter,
                             onTriggerExit, onActivate, onDeactivate),
               ENGINE_METHODS(DoAction));

class TrapRaycast : public engine::Behaviour {
public:
    engine::Weak<Trap> trap;
    TrapTrigger::Action action = TrapTrigger::Action::Activate;
    float maxDistance = 10.0f;
    int layerMask = -1;
    vTagMask tagMask;
    ActionList<> onRaycastHit;
    ActionList<> onActivate;
    ActionList<> onDeactivate;
    float cooldown = 0.0f;
    float nextSendTime = 0.0f;

    void DoAction();
    bool CheckTag(const engine::SceneObject* obj) const;

    void Update() override;
};
ENGINE_REFLECT(TrapRaycast, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(trap, action, maxDistance, layerMask, tagMask, onRaycastHit, onActivate,
                             onDeactivate, cooldown),
               ENGINE_METHODS(DoAction));
