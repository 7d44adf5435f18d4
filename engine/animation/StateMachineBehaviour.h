#pragma once
// A behaviour attached to a state of an animator controller. Each animator that plays the controller owns
// its own instances (made when the controller is assigned, kept across reactivation), so a behaviour may
// keep per-animator state in its fields. Types that content names register with ENGINE_REFLECT and
// ENGINE_BASE(engine::StateMachineBehaviour); their fields are read from the controller.
//
// Hooks, for the state the behaviour is attached to, on the layer that plays it:
//   OnStateEnter  when the state starts (at the start of a transition into it, or at once without one);
//   OnStateUpdate once per animator step while the state plays (also during a transition, both states);
//   OnStateExit   when the state is left (at the end of a transition out of it).
// stateInfo.normalizedTime is cumulative: it keeps growing past 1 while a looping state repeats.
namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

}  // namespace engine
