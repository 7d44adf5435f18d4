/*
 * Drives traps and the cycle of their mechanisms. A Trap switches its mechanisms on, at once or
 * through a delay routine; from then on each mechanism's own Update counts down nextActivate,
 * calls Process until it reports the end, and sends the bound effect commands along the way.
 */
#include "bots/level/Trap.h"

#include "engine/core/Time.h"

void TrapMechanism::EffectElement::SendCommand() const {
    if (EffectHandler* h = effect.Get()) h->Execute(command);
}

void TrapMechanism::HandleEffect(MechanismEvents e) const {
    // A copy: a command may change the list (a handler that reconfigures its trap).
    const std::vector<EffectElement> effects = Effects;
    for (const EffectElement& element : effects)
        if (element.onEvent == e) element.SendCommand();
}

void TrapMechanism::Activate() {
    justStarted = true;
    isActive = true;
    OnActivate();
}

void TrapMechanism::Deactivate() {
    isActive = false;
    OnDeActivate();
}

bool TrapMechanism::ValidateMechanicsmEvent(MechanismEvents e) const {
    switch (e) {
        case MechanismEvents::Activate:
        case MechanismEvents::Deactivate:
            return true;
        case MechanismEvents::LoopStart:
        case MechanismEvents::LoopEnd:
            return playMode == PlayMode::Loop;
        case MechanismEvents::LoopReverseStart:
        case MechanismEvents::LoopReverseEnd:
            return false;
    }
    return false;
}

void TrapMechanism::Update() {
    if (!isActive) return;
    nextActivate -= engine::Time::deltaTime();
    if (nextActivate > 0) return;
    // justStarted marks the first step of a cycle, so LoopStart goes out once per loop and not on
    // each Process frame.
    if (justStarted) {
        if (playMode == PlayMode::Loop) OnLoopStart();
        justStarted = false;
    }
    if (!Process()) return;
    if (playMode == PlayMode::OnlyOnce) {
        // Cleared before the handlers run, so an Activate call from one of them stays in force.
        isActive = false;
        OnDeActivate();
        if (ResetOnFinish) ResetMechanism();
    } else {
        justStarted = true;
        // With a Cooldown of 2, LoopEnd goes out now and LoopStart about 2 s later, in the same
        // frame as the next Process.
        nextActivate = Cooldown;
        OnLoopEnd();
    }
}

void Trap::Start() {
    if (startMode == StartMode::OnCreate) RunActivation();
}

void Trap::Activate() {
    if (startMode == StartMode::OnEvent) RunActivation();
}

void Trap::Deactivate() {
    isActive = false;
    for (const TrapMechanismElement& e : Mechanisms) {
        if (TrapMechanism* m = e.Element.Get()) {
            m->isActive = false;
            m->OnDeActivate();
        }
    }
}

void Trap::Toggle() {
    // An OnCreate trap can be switched off here but not on again.
    if (isActive)
        Deactivate();
    else if (startMode == StartMode::OnEvent)
        RunActivation();
}

void Trap::RunActivation() {
    isActive = true;
    const std::vector<TrapMechanismElement> elements = Mechanisms;
    for (const TrapMechanismElement& e : elements) {
        TrapMechanism* m = e.Element.Get();
        if (m == nullptr) continue;
        if (Sync || e.Delay == 0)
            m->Activate();
        else
            StartRoutine(ActivateAfter(m, e.Delay));
    }
}

engine::Routine Trap::ActivateAfter(engine::Weak<TrapMechanism> mechanism, float delay) {
    co_await engine::Seconds{delay};
    // The mechanism may be destroyed during the wait, so it is looked up only now.
    if (TrapMechanism* m = mechanism.Get()) m->Activate();
}
