#pragma once
// Traps and their mechanisms.
//
// A Trap groups mechanisms and starts or stops them together. Its activation (when an OnCreate trap starts,
// or on Activate/Toggle of an OnEvent trap) activates every listed mechanism now when Sync is on or the
// element's delay is 0, otherwise after the delay in game time on a routine of the trap. Deactivate does
// not cancel those routines: a mechanism whose delay runs out after the trap was switched off still starts.
//
// A TrapMechanism runs its Process every frame while active, once (OnlyOnce) or in loops separated by its
// Cooldown (Loop), and at each step of its cycle sends the commands bound to that event to their effect
// handlers, in list order. `nextActivate` holds off the next step: a value written before activation (the
// level's delay) postpones the first one; the default -1 lets the first frame run it.
#include <vector>

#include "bots/level/EffectHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

enum class MechanismEvents {
    Activate = 0,
    Deactivate = 1,
    LoopStart = 2,
    LoopEnd = 3,
    LoopReverseStart = 4,
    LoopReverseEnd = 5
};
ENGINE_ENUM(MechanismEvents, Activate, Deactivate, LoopStart, LoopEnd, LoopReverseStart, LoopReverseEnd);

class TrapMechanism;

template <class T>
struct ListElementWithDelay {
    T Element{};
    float Delay = 0.0f;
};
using TrapMechanismElement = ListElementWithDelay<engine::Weak<TrapMechanism>>;
ENGINE_RECORD(TrapMechanismElement, Element, Delay);
// Authoring data of the curve mechanism; nothing reads them while the game runs.
struct ParticleElement {
    engine::Weak<engine::ParticleSystem> Element;
    float Delay = 0.0f;
    engine::Weak<engine::Transform> SpawnPoint;
};
ENGINE_RECORD(ParticleElement, Element, Delay, SpawnPoint);
using AudioElement = ListElementWithDelay<std::shared_ptr<engine::AudioClip>>;
ENGINE_RECORD(AudioElement, Element, Delay);

class TrapMechanism : public engine::Behaviour {
public:
    enum class PlayMode { OnlyOnce = 0, Loop = 1 };
    struct EffectElement {
        MechanismEvents onEvent = MechanismEvents::Activate;
        engine::Weak<EffectHandler> effect;
        EffectHandlerCommand command = EffectHandlerCommand::PlayOnce;

        void SendCommand() const;
    };

    PlayMode playMode = PlayMode::OnlyOnce;
    float Cooldown = 0.0f;
    bool ResetOnFinish = false;
    std::vector<EffectElement> Effects;
    bool isActive = false;
    float nextActivate = -1.0f;
    bool justStarted = false;

    float ActiveteTime() const { return nextActivate; }
    void set_ActiveteTime(float v) { nextActivate = v; }

    void Activate();
    void Deactivate();

    // Virtual operations, in slot order.
    // Authoring filter of the events this mechanism can raise.
    virtual bool ValidateMechanicsmEvent(MechanismEvents e) const;
    // One step of the cycle; true when the cycle has finished.
    virtual bool Process() = 0;
    virtual void OnActivate() { HandleEffect(MechanismEvents::Activate); }
    virtual void OnDeActivate() { HandleEffect(MechanismEvents::Deactivate); }
    virtual void OnLoopStart() { HandleEffect(MechanismEvents::LoopStart); }
    virtual void OnLoopEnd() { HandleEffect(MechanismEvents::LoopEnd); }
    virtual void ResetMechanism() {}

    void Update() override;

protected:
    // Sends the commands bound to `e`, in list order.
    void HandleEffect(MechanismEvents e) const;
};
ENGINE_ENUM(TrapMechanism::PlayMode, OnlyOnce, Loop);
ENGINE_RECORD(TrapMechanism::EffectElement, onEvent, effect, command);
ENGINE_REFLECT(TrapMechanism, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(playMode, Cooldown, ResetOnFinish, Effects),
               ENGINE_METHODS(Activate, Deactivate));

class Trap : public engine::Behaviour {
public:
    enum class StartMode { OnCreate = 0, OnEvent = 1 };

    StartMode startMode = StartMode::OnCreate;
    bool Sync = true;
    std::vector<TrapMechanismElement> Mechanisms;
    bool isActive = false;

    // The activation, for an OnEvent trap only.
    void Activate();
    void Deactivate();
    void Toggle();

    // An OnCreate trap activates itself before its first frame, after whoever made it has set it up.
    void Start() override;

private:
    void RunActivation();
    engine::Routine ActivateAfter(engine::Weak<TrapMechanism> mechanism, float delay);
};
ENGINE_ENUM(Trap::StartMode, OnCreate, OnEvent);
ENGINE_REFLECT(Trap, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(startMode, Sync, Mechanisms), ENGINE_METHODS(Activate, Deactivate, Toggle));
