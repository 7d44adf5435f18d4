#pragma once
// Runs a character's state-machine graph, once per AI update of its character (vControlAI on the same
// object calls UpdateFSM): the first update enters the graph's entry state; each update runs the current
// state and then its transitions, and a transition exits the old state and enters the new one at once.
// Nodes reach their character through aiController(). Time in the current state is kept here, so that
// decisions stay free of state.
#include <memory>

#include "bots/framework/vFSMBehaviour.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vControlAI;

class vFSMBehaviourController : public engine::Behaviour {
public:
    // The graph to run (a content path in templates).
    std::shared_ptr<vFSMBehaviour> fsmBehaviour;
    // Updates do nothing while stopped.
    bool isStopped = false;
    bool debugMode = false;

    void Awake() override;

    vControlAI* aiController() const { return aiController_; }
    // The character on the same object (each finds the other when created, whichever comes first).
    void SetAIController(vControlAI* ai);
    vFSMState* currentState() const { return currentState_; }
    vFSMState* lastState() const { return lastState_; }
    // Seconds since the current state was entered (scaled time).
    float timeInState() const;

    // One step of the graph.
    void UpdateFSM();
    // Leaves the current state and enters `state` now (nothing when it is already current or null).
    void ChangeState(vFSMState* state);
    // Runs another graph from its entry state (the current state is exited first).
    void ChangeBehaviour(std::shared_ptr<vFSMBehaviour> behaviour);
    // Back to the start: no current state (without exit actions); the next update enters the entry state.
    void ResetFSM();

private:
    vControlAI* aiController_ = nullptr;
    engine::Weak<engine::Component> aiHandle_;
    vFSMState* currentState_ = nullptr;
    vFSMState* lastState_ = nullptr;
    double stateEnteredAt_ = 0.0;
};

ENGINE_REFLECT(vFSMBehaviourController, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(fsmBehaviour, isStopped, debugMode), ENGINE_METHODS(ResetFSM));
