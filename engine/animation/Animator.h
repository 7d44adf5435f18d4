#pragma once
// Plays an animator controller on scaled time: parameters, states, transitions, state behaviours and clip
// events. Poses are not simulated.
//
// Rules the game relies on:
//   - Parameters are addressed by StringToHash(name), which is stable and case-sensitive. Setting a
//     parameter the controller does not have, or of another type, logs a warning and changes nothing.
//   - While a transition runs, the current state is its source; the destination is the "next" state until
//     the transition completes. A trigger stays set until a transition that tests it fires (or it is reset).
//   - Animators advance once per frame in FramePhase::Animation, by Time::deltaTime() × speed: they stand
//     still at time scale 0. A state advances by speed × its speed parameter, in units of its length.
//   - Clip events fire once each time the state's time passes them, whatever the speed (a long step fires
//     every event it passes, once per pass of a looping state), and never while the animator is inactive.
//   - Activating the animator again (object or component) restarts every layer at its default state with
//     the parameters at their defaults; its state behaviours are kept.
//   - Play and CrossFade take effect at once for the state information; the entered state's OnStateEnter
//     runs at the next animator step.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

namespace reflect {
class TypeInfo;
}

// The bones of a humanoid rig, by the part of the body they move.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "<layer name>.<state name>"
    int tagHash = 0;
    float normalizedTime = 0.0f;  // cumulative: 2.25 is a quarter into the third pass
    float length = 0.0f;          // seconds of one pass at speed 1
    float speed = 1.0f;
    float speedMultiplier = 1.0f;  // the speed parameter's value (1 without one)
    bool loop = false;

    // True for the state's short name or its full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;
    const char* TypeName() const override { return "Animator"; }

    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swapping the controller builds fresh behaviours and starts at the default states.
    void set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool HasParameter(int id) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;

    // An empty state (hash 0) when the layer does not exist or there is no controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to a state (by short name or full path hash) on `layer` (-1: the first layer that has it).
    // Without a time, a state already playing keeps its time and another starts at 0. A state that does
    // not exist logs a warning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Starts a transition to a state now; the duration is a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // The same with the duration in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    // Back to the default states with parameters at their defaults.
    void Rebind();

    // A humanoid rig names its bones by path below the animator's object ("humanBones" in content:
    // { "Hips": "Root/Hips", "Head": "Root/Hips/Spine/Head" }). The bone's transform, or null when the rig
    // does not name it or the path leads nowhere.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    bool isHuman() const { return !humanBones_.empty(); }
    void SetHumanBone(HumanBodyBones bone, std::string path) { humanBones_[bone] = std::move(path); }
    // Advances by `deltaTime` seconds now (the frame's step does this on its own).
    void Update(float deltaTime);
    using Behaviour::Update;

    // The state behaviours of this animator (all layers and states) of type T, in controller order.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : layers_)
            for (const auto& st : layer.states)
                for (const auto& b : st.behaviours)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Content sets "runtimeAnimatorController" (a content path) and "speed".
    friend const reflect::TypeInfo& EngineReflectType(Animator*);
    struct StateRt {
        const AnimatorState* def = nullptr;
        int shortHash = 0, fullHash = 0, tagHash = 0;
        int speedParam = -1;  // index into params_
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Play_ {
        int state = -1;
        double time = 0;      // normalised, cumulative
        double lastEval = 0;  // events up to here have fired
        bool entered = false;
    };
    struct LayerRt {
        const AnimatorControllerLayer* def = nullptr;
        int fullHashBase = 0;
        int defaultState = 0;
        std::vector<StateRt> states;
        Play_ current;
        Play_ next;  // state < 0: no transition
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
    };
    struct ParamRt {
        const AnimatorControllerParameter* def;
        int hash;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Build();
    void ResetState();
    ParamRt* FindParam(int id, AnimatorControllerParameterType type, const char* what);
    const ParamRt* FindParamConst(int id) const;
    AnimatorStateInfo Info(const LayerRt& layer, const Play_& p) const;
    float StateSpeed(const LayerRt& layer, int state) const;
    int FindState(const LayerRt& layer, int hash) const;
    bool FindStateAnywhere(int hash, int& layer, int& state) const;
    void Step(float dt);
    // Each returns false when the step must stop: a callback destroyed, deactivated, reset or redirected
    // the animator (which bumps generation_), so nothing it held is valid any more.
    bool StepLayer(int li, float dt, std::uint64_t gen);
    enum class Hook { Enter, Update, Exit };
    bool RunHooks(int li, const Play_& p, Hook hook, std::uint64_t gen);
    bool FireEvents(int li, Play_& p, std::uint64_t gen);
    bool Alive(std::uint64_t gen) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool TryTransitions(int li, double prevEval, std::uint64_t gen);
    bool StartTransition(int li, int dest, float durationSeconds, float offset, std::uint64_t gen,
                         bool hooksNow);
    void BeginCrossFade(std::string_view stateName, float duration, bool fixed, int layer, float offset);

    friend class AnimationSystem;

    std::shared_ptr<const AnimatorController> controller_;
    std::map<HumanBodyBones, std::string> humanBones_;
    std::vector<LayerRt> layers_;
    std::vector<ParamRt> params_;
    float speed_ = 1.0f;
    bool everEnabled_ = false;
    std::uint64_t generation_ = 0;
    std::unordered_set<std::string> warnedEvents_;
};

}  // namespace engine
