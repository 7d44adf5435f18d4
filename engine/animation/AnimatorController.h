#pragma once
// An animator controller: the description an Animator plays. Plain data built in code or read from
// content (`*.controller.json`); it is shared between every animator that plays it and never changed by
// them. Validate() (run by FromJson) checks that every state, parameter and behaviour type it names exists.
//
// Content form:
//   {"name": "Gun",
//    "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "FireSpeed", "type": "Float", "default":
//    1}], "layers": [{"name": "Base Layer", "defaultState": "Ready",
//      "anyState": [{"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "If"}]}],
//      "states": [{"name": "Ready", "tag": "", "clip": {... see AnimationClip ...} or "length": 0.5,
//                  "speed": 1, "speedParameter": "ReadySpeed", "loop": false,
//                  "transitions": [{"to": "Aim", "exitTime": 1, "duration": 0.1, "fixedDuration": true,
//                                   "offset": 0, "conditions": [...]}, {"exit": true, ...}],
//                  "behaviours": [{"type": "SomeRegisteredBehaviour", "fields": {...}}]}]}]}
// Parameter types: "Float", "Int", "Bool", "Trigger". Condition modes: "If", "IfNot" (bools and
// triggers), "Greater", "Less", "Equals", "NotEqual" (numbers, against "threshold"). A transition with
// "exitTime" waits for the source state's normalised time to reach it. A state's "loop" defaults to its
// clip's wrap mode. A clip given as text is resolved by the loader's clip resolver.
//
// Through Resources, "<path>.controller.json" loads a controller (clips named by text are content paths of
// "<path>.anim.json" clips; behaviour fields may reference assets by content path) and "<path>.anim.json" a
// clip. A controller's behaviours are read once on load, so a content fault is reported then.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {
namespace reflect {
class ReadContext;
}

class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destinationState;
    bool isExit = false;  // back to the layer's default state
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds when hasFixedDuration, else a fraction of the source state's length.
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;              // normalised time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only
};

// A behaviour of a state: either a registered type name with its fields, or a factory (code-built
// controllers).
struct StateBehaviourDesc {
    std::string typeName;
    nlohmann::json fields = nlohmann::json::object();
    std::function<std::unique_ptr<StateMachineBehaviour>()> create;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> clip;  // gives the length and the events when set
    float length = 1.0f;                        // used when there is no clip
    float speed = 1.0f;
    std::string speedParameter;  // a Float parameter multiplying the speed; empty for none
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourDesc> behaviours;

    float clipLength() const { return clip ? clip->length : length; }
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Resolves the references in behaviour fields (assets such as sound clips); a plain context (which
    // refuses references) when null. The content loader sets it.
    std::shared_ptr<reflect::ReadContext> fieldContext;
    std::string file;  // where it was read from, for messages

    const AnimatorControllerParameter* FindParameter(const std::string& name) const;
    // A fresh instance of a state's behaviour with its fields read; throws reflect::ContentError when the
    // type is unknown, not a StateMachineBehaviour, or its fields do not read.
    std::unique_ptr<StateMachineBehaviour> CreateBehaviour(const StateBehaviourDesc& desc) const;
    // Throws reflect::ContentError (naming `file`) on a dangling name or a behaviour type that is not
    // registered as a StateMachineBehaviour.
    void Validate(const std::string& file = "") const;

    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& path)>;
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file,
                                                        const ClipResolver& clips = {});
    // Reads a file; null (and a log line naming the fault) when it is missing or malformed.
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path,
                                                        const ClipResolver& clips = {});
};

}  // namespace engine
