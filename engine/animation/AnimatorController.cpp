/*
 * Turns controller JSON into layers, states, transitions and parameters, checks that the names in
 * it refer to one another correctly, and builds state behaviours from their descriptions. FromJson
 * reads the data and ends with Validate; both LoadFile and the content loader at the end go
 * through it. Behaviours stay descriptions until CreateBehaviour makes an object from the
 * registered type or a factory. The content loader must set fieldContext before it calls
 * CreateBehaviour, because the fields are read through that context. Faults are thrown with the
 * place in the data; LoadFile turns them into a log line and null, while the content loader lets
 * them through.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>
#include <typeindex>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/animation/internal/JsonRead.h"
#include "engine/base/Debug.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

using animation_detail::JsonReader;

// Goes through the same hash as the name overloads of Animator, so an id from either side
// addresses the same parameter.
int AnimatorControllerParameter::nameHash() const {
    return Animator::StringToHash(name);
}

// Compares exact names, not hashes, in declaration order. The pointer leads into the parameters
// vector, so adding or removing parameters can invalidate it.
const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

// Builds a new object per call and hands its ownership to the caller. Throws ContentError when the
// type is unknown, of the wrong kind or cannot be created.
std::unique_ptr<StateMachineBehaviour> AnimatorController::CreateBehaviour(
    const StateBehaviourDesc& desc) const {
    // A factory takes precedence: neither the type name nor the fields of the description are
    // looked at then.
    if (desc.create) return desc.create();
    const std::string where = "behaviour '" + desc.typeName + "'";
    const reflect::TypeInfo* type = reflect::Registry::Find(desc.typeName);
    if (type == nullptr)
        throw reflect::ContentError(file, where, "type", "no registered type '" + desc.typeName + "'");
    // Has to come before creation, because the object is handled as an untyped pointer until the
    // conversion at the end.
    if (!type->IsA(std::type_index(typeid(StateMachineBehaviour))))
        throw reflect::ContentError(file, where, "type",
                                    "'" + desc.typeName + "' is not a state machine behaviour");
    void* raw = type->Create(nullptr);
    if (raw == nullptr)
        throw reflect::ContentError(file, where, "type", "'" + desc.typeName + "' cannot be created");
    try {
        // Without fields the object keeps the values it was created with.
        if (!desc.fields.is_null()) {
            if (fieldContext) {
                type->Read(raw, desc.fields, *fieldContext);
            } else {
                // With no shared context, a temporary one serves this single read and carries the
                // file and behaviour name for error messages.
                reflect::ReadContext plain(file, where);
                type->Read(raw, desc.fields, plain);
            }
        }
    } catch (...) {
        // Nothing owns the raw object yet, so a failed read would leak it. The type destroys it
        // because a void pointer cannot be deleted properly, and the original exception goes on
        // unchanged.
        type->Destroy(raw);
        throw;
    }
    // The type info does the conversion because a base class may lie at another address than the
    // object itself, which a cast from void pointer cannot account for.
    return std::unique_ptr<StateMachineBehaviour>(type->As<StateMachineBehaviour>(raw));
}

// Stops at the first fault by throwing ContentError. An empty file name falls back to the one
// stored in the controller.
void AnimatorController::Validate(const std::string& f) const {
    const std::string& src = f.empty() ? file : f;
    // Must not return: the code below dereferences pointers right after a null check that ends in
    // this call.
    auto fail = [&](const std::string& where, const std::string& field, const std::string& detail) {
        throw reflect::ContentError(src, where, field, detail);
    };
    // Compares each parameter with those before it, so for A, B, A the third is reported. A
    // duplicate could not be reached by name, since FindParameter stops at the first match.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (parameters[k].name == parameters[i].name)
                fail("parameter '" + parameters[i].name + "'", "name", "declared twice");
    if (layers.empty()) fail("controller '" + name + "'", "layers", "a controller needs a layer");
    for (const auto& layer : layers) {
        // Looks in this layer alone, so a transition or default state cannot name a state of
        // another layer.
        auto hasState = [&](const std::string& s) {
            for (const auto& st : layer.states)
                if (st.name == s) return true;
            return false;
        };
        const std::string lw = "layer '" + layer.name + "'";
        if (layer.states.empty()) fail(lw, "states", "a layer needs a state");
        // An empty default state is accepted and means that none was chosen.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            fail(lw, "defaultState", "no state '" + layer.defaultState + "'");
        // An exit transition skips the destination check, even if it names one, but its conditions
        // are checked like those of others.
        auto checkTransition = [&](const AnimatorStateTransition& t, const std::string& where) {
            if (!t.isExit && !hasState(t.destinationState))
                fail(where, "to", "no state '" + t.destinationState + "'");
            for (const auto& c : t.conditions) {
                const AnimatorControllerParameter* p = FindParameter(c.parameter);
                if (p == nullptr) fail(where, "conditions", "no parameter '" + c.parameter + "'");
                const bool flag = p->type == AnimatorControllerParameterType::Bool ||
                                  p->type == AnimatorControllerParameterType::Trigger;
                const bool flagMode =
                    c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
                // Both flags must agree. A Bool with Greater gives true and false and fails; an
                // Int with If gives false and true and fails; an Int with Greater gives false
                // twice and passes.
                if (flag != flagMode)
                    fail(where, "conditions", "condition mode does not fit parameter '" + c.parameter + "'");
                // A Float with Equals passes the test above, as neither side is a flag, so it
                // needs a check of its own. Int parameters may use all four comparisons.
                if (p->type == AnimatorControllerParameterType::Float &&
                    (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual))
                    fail(where, "conditions", "a float parameter is compared with Greater or Less");
            }
        };
        for (const auto& t : layer.anyStateTransitions) checkTransition(t, lw + " any state");
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const auto& st = layer.states[i];
            const std::string sw = lw + " state '" + st.name + "'";
            if (st.name.empty()) fail(sw, "name", "a state needs a name");
            for (std::size_t k = 0; k < i; ++k)
                if (layer.states[k].name == st.name) fail(sw, "name", "declared twice");
            // The speed parameter is optional, but once named it must be a Float; an Int of that
            // name is refused too.
            if (!st.speedParameter.empty()) {
                const auto* p = FindParameter(st.speedParameter);
                if (p == nullptr || p->type != AnimatorControllerParameterType::Float)
                    fail(sw, "speedParameter", "no float parameter '" + st.speedParameter + "'");
            }
            for (const auto& t : st.transitions) checkTransition(t, sw);
            for (const auto& b : st.behaviours) {
                // A factory needs no registered type, so there is nothing to look up.
                if (b.create) continue;
                // Checks the type without creating anything; faults in the fields show up when
                // CreateBehaviour reads them.
                const reflect::TypeInfo* type = reflect::Registry::Find(b.typeName);
                if (type == nullptr) fail(sw, "behaviours", "no registered type '" + b.typeName + "'");
                if (!type->IsA(std::type_index(typeid(StateMachineBehaviour))))
                    fail(sw, "behaviours", "'" + b.typeName + "' is not a state machine behaviour");
            }
        }
    }
}

namespace {

// Spelling is case-sensitive: "float" is an error. The function has no value to return after Fail,
// so it depends on Fail not returning.
AnimatorControllerParameterType ParseParameterType(const JsonReader& r, const std::string& s,
                                                   const std::string& at) {
    if (s == "Float") return AnimatorControllerParameterType::Float;
    if (s == "Int") return AnimatorControllerParameterType::Int;
    if (s == "Bool") return AnimatorControllerParameterType::Bool;
    if (s == "Trigger") return AnimatorControllerParameterType::Trigger;
    r.Fail(at + ".type", "unknown parameter type '" + s + "'");
}

// Accepts exact names, and whether the mode suits the parameter's type is left to Validate. As
// above, Fail must not return.
AnimatorConditionMode ParseMode(const JsonReader& r, const std::string& s, const std::string& at) {
    if (s == "If") return AnimatorConditionMode::If;
    if (s == "IfNot") return AnimatorConditionMode::IfNot;
    if (s == "Greater") return AnimatorConditionMode::Greater;
    if (s == "Less") return AnimatorConditionMode::Less;
    if (s == "Equals") return AnimatorConditionMode::Equals;
    if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
    r.Fail(at + ".mode", "unknown condition mode '" + s + "'");
}

// A missing key yields a shared empty array, so callers can loop without a check. That array is
// static because a reference is returned; otherwise the reference points into j and lasts as long
// as j does. A key that is present but null counts as an error.
const nlohmann::json& List(const JsonReader& r, const nlohmann::json& j, const char* key,
                           const std::string& at) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.contains(key)) return empty;
    const auto& v = j.at(key);
    if (!v.is_array()) r.Fail(at.empty() ? key : at + "." + key, "expected a list");
    return v;
}

// Serves both the any-state list of a layer and the list of a state, keeping the order of the
// content. Error paths grow by nesting, for example "layers[0].states[2].transitions[1]".
std::vector<AnimatorStateTransition> ReadTransitions(const JsonReader& r, const nlohmann::json& j,
                                                     const char* key, const std::string& at) {
    std::vector<AnimatorStateTransition> out;
    const auto& list = List(r, j, key, at);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ta =
            (at.empty() ? std::string(key) : at + "." + key) + "[" + std::to_string(i) + "]";
        const auto& tj = list[i];
        if (!tj.is_object()) r.Fail(ta, "expected an object");
        AnimatorStateTransition t;
        t.isExit = r.Bool(tj, "exit", false, ta);
        t.destinationState = r.Text(tj, "to", "", ta);
        // The destination may be left out for an exit transition alone. Whether the named state
        // exists is checked later by Validate.
        if (!t.isExit && t.destinationState.empty()) r.Fail(ta + ".to", "a transition needs a destination");
        // The presence of the key decides, not its value: an exit time of 0 still counts as one,
        // while the default of 1 below leaves this flag false.
        t.hasExitTime = tj.contains("exitTime");
        t.exitTime = r.Number(tj, "exitTime", 1.0f, ta);
        t.duration = r.Number(tj, "duration", 0.0f, ta);
        t.hasFixedDuration = r.Bool(tj, "fixedDuration", true, ta);
        t.offset = r.Number(tj, "offset", 0.0f, ta);
        t.canTransitionToSelf = r.Bool(tj, "canTransitionToSelf", true, ta);
        const auto& conds = List(r, tj, "conditions", ta);
        for (std::size_t c = 0; c < conds.size(); ++c) {
            const std::string ca = ta + ".conditions[" + std::to_string(c) + "]";
            AnimatorCondition cond;
            cond.parameter = r.Text(conds[c], "parameter", "", ca);
            // Leaving out the mode means If, which suits a Bool or Trigger. On a Float or Int
            // parameter that default makes Validate report a misfit.
            cond.mode = ParseMode(r, r.Text(conds[c], "mode", "If", ca), ca);
            cond.threshold = r.Number(conds[c], "threshold", 0.0f, ca);
            t.conditions.push_back(std::move(cond));
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

// Either returns a controller that has passed Validate or throws. The resolver is called during
// this function and may be empty as long as no state refers to a clip by name.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                 const std::string& file,
                                                                 const ClipResolver& clips) {
    JsonReader r(file, "controller");
    r.ExpectObject(j);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->file = file;
    ctrl->name = r.Text(j, "name", "");
    const auto& params = List(r, j, "parameters", "");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string pa = "parameters[" + std::to_string(i) + "]";
        AnimatorControllerParameter p;
        p.name = r.Text(params[i], "name", "", pa);
        if (p.name.empty()) r.Fail(pa + ".name", "a parameter needs a name");
        // The type is settled first because it decides how "default" is read below. For a Trigger
        // the key is ignored.
        p.type = ParseParameterType(r, r.Text(params[i], "type", "Float", pa), pa);
        if (p.type == AnimatorControllerParameterType::Float)
            p.defaultFloat = r.Number(params[i], "default", 0.0f, pa);
        if (p.type == AnimatorControllerParameterType::Int) p.defaultInt = r.Int(params[i], "default", 0, pa);
        if (p.type == AnimatorControllerParameterType::Bool)
            p.defaultBool = r.Bool(params[i], "default", false, pa);
        ctrl->parameters.push_back(std::move(p));
    }
    const auto& layers = List(r, j, "layers", "");
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const auto& lj = layers[li];
        const std::string la = "layers[" + std::to_string(li) + "]";
        if (!lj.is_object()) r.Fail(la, "expected an object");
        AnimatorControllerLayer layer;
        // Unnamed layers are named by index: the first is "Base Layer", the third "Layer 2". The
        // name matters beyond display, since a state's full path starts with it.
        layer.name = r.Text(lj, "name", li == 0 ? "Base Layer" : "Layer " + std::to_string(li), la);
        layer.defaultState = r.Text(lj, "defaultState", "", la);
        layer.anyStateTransitions = ReadTransitions(r, lj, "anyState", la);
        const auto& states = List(r, lj, "states", la);
        for (std::size_t si = 0; si < states.size(); ++si) {
            const auto& sj = states[si];
            const std::string sa = la + ".states[" + std::to_string(si) + "]";
            if (!sj.is_object()) r.Fail(sa, "expected an object");
            AnimatorState st;
            st.name = r.Text(sj, "name", "", sa);
            st.tag = r.Text(sj, "tag", "", sa);
            // A clip is either a string, looked up through the resolver, or a definition written
            // in place. It has to be read before length and loop, which take their defaults from
            // it.
            if (sj.contains("clip")) {
                const auto& cj = sj.at("clip");
                if (cj.is_string()) {
                    if (!clips) r.Fail(sa + ".clip", "clip references cannot be resolved here");
                    st.clip = clips(cj.get<std::string>());
                    if (!st.clip) r.Fail(sa + ".clip", "no clip '" + cj.get<std::string>() + "'");
                } else {
                    st.clip = AnimationClip::FromJson(cj, file);
                }
            }
            // An explicit length wins over the clip's. With a clip of 2.5 seconds and no "length"
            // the state gets 2.5; with neither it gets 1.
            st.length = r.Number(sj, "length", st.clip ? st.clip->length : 1.0f, sa);
            // Written as a negation so that NaN fails as well; zero is allowed.
            if (!(st.length >= 0.0f)) r.Fail(sa + ".length", "must be >= 0");
            st.speed = r.Number(sj, "speed", 1.0f, sa);
            st.speedParameter = r.Text(sj, "speedParameter", "", sa);
            st.loop = r.Bool(sj, "loop", st.clip ? st.clip->isLooping() : false, sa);
            st.transitions = ReadTransitions(r, sj, "transitions", sa);
            const auto& behaviours = List(r, sj, "behaviours", sa);
            for (std::size_t bi = 0; bi < behaviours.size(); ++bi) {
                const std::string ba = sa + ".behaviours[" + std::to_string(bi) + "]";
                StateBehaviourDesc desc;
                desc.typeName = r.Text(behaviours[bi], "type", "", ba);
                // Left null when absent, which CreateBehaviour takes as nothing to read.
                if (behaviours[bi].contains("fields")) desc.fields = behaviours[bi].at("fields");
                st.behaviours.push_back(std::move(desc));
            }
            layer.states.push_back(std::move(st));
        }
        ctrl->layers.push_back(std::move(layer));
    }
    // Runs last because a transition may name a state that comes later in the list, so names can
    // be resolved only once everything is read.
    ctrl->Validate(file);
    return ctrl;
}

// Returns null after logging when the file cannot be opened, parsed or validated, so callers must
// check the result. It does not set fieldContext.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                 const ClipResolver& clips) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogError("Animator controller '" + path + "' could not be opened");
        return nullptr;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        return FromJson(j, path, clips);
    } catch (const std::exception& e) {
        Debug::LogError("Animator controller '" + path + "' could not be read: " + e.what());
        return nullptr;
    }
}

}  // namespace engine

// ---- content ----

namespace engine {

namespace {

// Rethrows parser errors as ContentError, so that malformed text is reported with its file name
// like other content faults.
nlohmann::json ParseFile(const AssetFile& f) {
    try {
        return nlohmann::json::parse(f.text());
    } catch (const nlohmann::json::exception& e) {
        throw reflect::ContentError(f.file, "", "", std::string("malformed JSON: ") + e.what());
    }
}

const AssetLoaderRegistration kControllers(
    AssetLoader::For<AnimatorController>(".controller.json", [](const AssetFile& f) {
        // Capturing the file by reference is enough, because FromJson uses the resolver during the
        // call and does not keep it.
        auto clips = [&f](const std::string& path) -> std::shared_ptr<const AnimationClip> {
            Resources::Found found = Resources::Find(path, typeid(AnimationClip));
            // Throwing here passes on the detail of the lookup, where returning null would leave
            // just the general "no clip" message of FromJson.
            if (found.status != Resources::Status::Loaded)
                throw reflect::ContentError(f.file, "controller", "clip",
                                            "clip '" + path + "': " + found.detail);
            // This cast checks nothing at run time; it relies on the lookup above having asked for
            // AnimationClip.
            return std::static_pointer_cast<AnimationClip>(found.asset);
        };
        auto ctrl = AnimatorController::FromJson(ParseFile(f), f.file, clips);
        // Set before the loop below, so that its trial reads use the same context as later
        // CreateBehaviour calls on this controller.
        ctrl->fieldContext = Resources::AssetFieldContext(f.file, "controller");
        if (ctrl->name.empty()) ctrl->name = Content::LeafName(f.path);
        // Behaviour fields are read once here so that a content fault shows when the controller loads.
        for (const auto& layer : ctrl->layers)
            for (const auto& state : layer.states)
                for (const auto& desc : state.behaviours) ctrl->CreateBehaviour(desc);
        return ctrl;
    }));

// Handles clips stored as files of their own. A clip written inside a controller goes straight to
// AnimationClip::FromJson and so does not get the file's name as a fallback.
const AssetLoaderRegistration kClips(AssetLoader::For<AnimationClip>(".anim.json", [](const AssetFile& f) {
    auto clip = AnimationClip::FromJson(ParseFile(f), f.file);
    if (clip->name.empty()) clip->name = Content::LeafName(f.path);
    return clip;
}));

}  // namespace

}  // namespace engine
