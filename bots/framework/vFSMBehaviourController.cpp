/*
 * Steps a character's graph: UpdateFSM enters the entry state when there is none, updates the
 * current state and then follows its first open transition through ChangeState. The current state
 * is a raw pointer into the graph, so the graph must outlive it. The character is held as a
 * pointer for use and a weak handle that tells whether it still exists.
 */
#include "bots/framework/vFSMBehaviourController.h"

#include "bots/framework/vControlAI.h"
#include "engine/base/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void vFSMBehaviourController::Awake() {
    if (vControlAI* ai = GetComponent<vControlAI>()) {
        SetAIController(ai);
        ai->SetFSMController(this);
    }
}

void vFSMBehaviourController::SetAIController(vControlAI* ai) {
    aiController_ = ai;
    aiHandle_ = ai;
}

float vFSMBehaviourController::timeInState() const {
    return static_cast<float>(engine::Time::timeAsDouble() - stateEnteredAt_);
}

void vFSMBehaviourController::ChangeState(vFSMState* state) {
    if (state == nullptr || state == currentState_) return;
    vFSMState* old = currentState_;
    // Exit runs while the old state is still current. The new one and its start time are recorded
    // before its enter actions, which may read them or change state again.
    if (old != nullptr) old->OnStateExit(*this);
    lastState_ = old;
    currentState_ = state;
    stateEnteredAt_ = engine::Time::timeAsDouble();
    if (debugMode)
        engine::Debug::Log(gameObject()->name() + ": " + (old ? old->name : std::string("-")) + " -> " +
                           state->name);
    state->OnStateEnter(*this);
}

void vFSMBehaviourController::UpdateFSM() {
    if (isStopped || !fsmBehaviour || aiController_ == nullptr || !aiHandle_) return;
    if (currentState_ == nullptr) {
        ChangeState(fsmBehaviour->entryState);
        if (currentState_ == nullptr) return;
    }
    vFSMState* state = currentState_;
    state->UpdateState(*this);
    if (currentState_ != state) return;  // an action moved on by itself
    if (vFSMState* next = state->TransitTo(*this)) ChangeState(next);
}

void vFSMBehaviourController::ChangeBehaviour(std::shared_ptr<vFSMBehaviour> behaviour) {
    if (behaviour == fsmBehaviour) return;
    // Exit comes before the assignment, which may release the old graph and the state with it.
    if (currentState_ != nullptr) currentState_->OnStateExit(*this);
    fsmBehaviour = std::move(behaviour);
    currentState_ = nullptr;
    lastState_ = nullptr;
}

void vFSMBehaviourController::ResetFSM() {
    currentState_ = nullptr;
    lastState_ = nullptr;
    stateEnteredAt_ = engine::Time::timeAsDouble();
}
