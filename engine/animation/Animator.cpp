/*
 * Runs a controller as a state machine per layer, with times counted in passes of the state's
 * clip. A step enters new states, advances time, sends clip events, runs update hooks and then
 * finishes a running transition or looks for a new one. Hooks and events may call back into the
 * animator, so resets, plays and cross fades raise generation_; a step that finds it changed, or
 * the animator disabled or destroyed, stops at once. Build makes the runtime layers and
 * parameters, which point into the controller that controller_ keeps alive.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/internal/AnimationEventDispatch.h"
#include "engine/animation/internal/AnimationSystem.h"
#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr double kStartEpsilon = 1e-9;  // events at a state's very start time fire on its first step
constexpr float kMinLength = 1e-3f;     // a zero-length state still advances by finite steps
// Limits how many passes of a looping state are searched for events after a very large step.
constexpr long long kMaxPassesPerStep = 1000;

bool IsFlag(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
}

const char* TypeWord(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "";
}

}  // namespace

ENGINE_ENUM(HumanBodyBones, Hips, Spine, Chest, Neck, Head, LeftUpperLeg, LeftLowerLeg, LeftFoot,
            RightUpperLeg, RightLowerLeg, RightFoot, LeftUpperArm, LeftLowerArm, LeftHand, RightUpperArm,
            RightLowerArm, RightHand);

// Content writes these fields directly, without the setter, so Awake has to do the building for a
// controller read this way.
ENGINE_REFLECT(Animator, ENGINE_BASE(engine::Behaviour, engine::Component),
               engine_reflect_builder.Field("runtimeAnimatorController", &Animator::controller_),
               engine_reflect_builder.Field("speed", &Animator::speed_),
               engine_reflect_builder.Field("humanBones", &Animator::humanBones_));

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    auto it = humanBones_.find(bone);
    if (it == humanBones_.end()) return nullptr;
    // An empty path or "." maps the bone to the animator's own transform; other paths are looked
    // up from there. An unmapped bone gives null.
    if (it->second.empty() || it->second == ".") return transform();
    return transform()->Find(it->second);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

// 32-bit FNV-1a: xor in the byte, then multiply, with unsigned wrap-around. The cast to unsigned
// char keeps the result the same where plain char is signed, which matters for bytes above 127.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Has to follow at once: until Build clears them, params_ and layers_ still point into the
    // previous controller.
    Build();
}

void Animator::Build() {
    ++generation_;
    layers_.clear();
    params_.clear();
    warnedEvents_.clear();
    if (!controller_) return;
    // Parameters come before the layers because states look up the index of their speed parameter
    // in this list.
    for (const auto& p : controller_->parameters) params_.push_back(ParamRt{&p, p.nameHash()});
    for (const auto& layerDef : controller_->layers) {
        LayerRt layer;
        layer.def = &layerDef;
        for (std::size_t si = 0; si < layerDef.states.size(); ++si) {
            const AnimatorState& st = layerDef.states[si];
            StateRt rt;
            rt.def = &st;
            rt.shortHash = StringToHash(st.name);
            // A state answers to its short name and to "Layer.State", so a state Run in a layer
            // Base is also found as "Base.Run".
            rt.fullHash = StringToHash(layerDef.name + "." + st.name);
            rt.tagHash = StringToHash(st.tag);
            if (!st.speedParameter.empty()) {
                const int h = StringToHash(st.speedParameter);
                // A speed parameter that is missing or not a float is not linked, and the state
                // then runs without a multiplier.
                for (std::size_t pi = 0; pi < params_.size(); ++pi)
                    if (params_[pi].hash == h &&
                        params_[pi].def->type == AnimatorControllerParameterType::Float)
                        rt.speedParam = static_cast<int>(pi);
            }
            for (const auto& desc : st.behaviours) {
                try {
                    if (auto b = controller_->CreateBehaviour(desc)) rt.behaviours.push_back(std::move(b));
                } catch (const std::exception& e) {
                    Debug::LogError(std::string("Animator: state behaviour not made: ") + e.what());
                }
            }
            if (st.name == layerDef.defaultState) layer.defaultState = static_cast<int>(si);
            layer.states.push_back(std::move(rt));
        }
        layers_.push_back(std::move(layer));
    }
    ResetState();
}

// Returns parameters and layers to their starting values but keeps the behaviour objects, unlike
// Build. No exit hooks run; the default states get their enter hooks on the next step.
void Animator::ResetState() {
    ++generation_;
    for (auto& p : params_) {
        p.f = p.def->defaultFloat;
        p.i = p.def->defaultInt;
        // Triggers start unset whatever default the controller gives them.
        p.b = p.def->type == AnimatorControllerParameterType::Bool && p.def->defaultBool;
    }
    for (auto& layer : layers_) {
        layer.current = Play_{};
        layer.next = Play_{};
        layer.transitionElapsed = layer.transitionDuration = 0.0f;
        // A layer without states keeps a negative current state, which StepLayer skips.
        if (layer.states.empty()) continue;
        layer.current.state = layer.defaultState;
        layer.current.lastEval = -kStartEpsilon;
    }
}

void Animator::Rebind() {
    ResetState();
}

void Animator::Awake() {
    // The check on layers_ avoids a second build, which would discard parameters set since the
    // setter built them.
    if (controller_ && layers_.empty()) Build();  // a controller read from content
}

void Animator::OnEnable() {
    // The first enable keeps what was set or played beforehand; later ones start over from the
    // defaults.
    if (everEnabled_) ResetState();
    everEnabled_ = true;
    if (AnimationSystem* s = AnimationSystem::Current()) s->Add(this);
}

void Animator::OnDisable() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
}

// ---- parameters ----

Animator::ParamRt* Animator::FindParam(int id, AnimatorControllerParameterType type, const char* what) {
    for (auto& p : params_) {
        // The first parameter with this hash decides. A wrong type or an unknown hash logs a
        // warning and returns null, which makes the setters do nothing.
        if (p.hash != id) continue;
        if (p.def->type == type) return &p;
        Debug::LogWarning(std::string("Animator '") + (gameObject() ? gameObject()->name() : "") +
                          "': " + what + " on '" + p.def->name + "', which is a " + TypeWord(p.def->type) +
                          " parameter");
        return nullptr;
    }
    Debug::LogWarning(std::string("Animator '") + (gameObject() ? gameObject()->name() : "") + "': " + what +
                      ": no parameter with hash " + std::to_string(id));
    return nullptr;
}

const Animator::ParamRt* Animator::FindParamConst(int id) const {
    for (const auto& p : params_)
        if (p.hash == id) return &p;
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetTrigger(int id) {
    if (auto* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// The getters do not warn: an unknown parameter or one of another type reads as 0 or false.
// GetBool also reads triggers.
float Animator::GetFloat(int id) const {
    const ParamRt* p = FindParamConst(id);
    return p != nullptr && p->def->type == AnimatorControllerParameterType::Float ? p->f : 0.0f;
}
int Animator::GetInteger(int id) const {
    const ParamRt* p = FindParamConst(id);
    return p != nullptr && p->def->type == AnimatorControllerParameterType::Int ? p->i : 0;
}
bool Animator::GetBool(int id) const {
    const ParamRt* p = FindParamConst(id);
    return p != nullptr && IsFlag(p->def->type) && p->b;
}
bool Animator::HasParameter(int id) const {
    return FindParamConst(id) != nullptr;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // Gives the returned reference something to refer to when there is no controller.
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

// ---- layers and states ----

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return layers_[static_cast<std::size_t>(layer)].def->name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[static_cast<std::size_t>(i)].def->name == name) return i;
    return -1;
}

AnimatorStateInfo Animator::Info(const LayerRt& layer, const Play_& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const StateRt& st = layer.states[static_cast<std::size_t>(p.state)];
    info.shortNameHash = st.shortHash;
    info.fullPathHash = st.fullHash;
    info.tagHash = st.tagHash;
    // The whole part counts finished passes: 2.25 is a quarter into the third pass.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = st.def->clipLength();
    // The animator's own speed is not part of these two values; StateSpeed multiplies it in when
    // time advances.
    info.speed = st.def->speed;
    info.speedMultiplier = st.speedParam >= 0 ? params_[static_cast<std::size_t>(st.speedParam)].f : 1.0f;
    info.loop = st.def->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRt& l = layers_[static_cast<std::size_t>(layer)];
    return Info(l, l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRt& l = layers_[static_cast<std::size_t>(layer)];
    return Info(l, l.next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

int Animator::FindState(const LayerRt& layer, int hash) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].shortHash == hash || layer.states[i].fullHash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer >= 0 && layer < layerCount() &&
           FindState(layers_[static_cast<std::size_t>(layer)], stateHash) >= 0;
}

// `layer` is both input and output. A negative value searches the layers in order and receives the
// first that has the state; otherwise just the given layer is searched.
bool Animator::FindStateAnywhere(int hash, int& layer, int& state) const {
    if (layer >= 0) {
        if (layer >= layerCount()) return false;
        state = FindState(layers_[static_cast<std::size_t>(layer)], hash);
        return state >= 0;
    }
    for (int li = 0; li < layerCount(); ++li) {
        state = FindState(layers_[static_cast<std::size_t>(li)], hash);
        if (state >= 0) {
            layer = li;
            return true;
        }
    }
    return false;
}

float Animator::StateSpeed(const LayerRt& layer, int state) const {
    const StateRt& st = layer.states[static_cast<std::size_t>(state)];
    const float mult = st.speedParam >= 0 ? params_[static_cast<std::size_t>(st.speedParam)].f : 1.0f;
    // An animator speed of 2, a state speed of 0.5 and a parameter of 3 give 3. A negative product
    // runs the state backwards, which sends no events.
    return speed_ * st.def->speed * mult;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int state = -1;
    if (!FindStateAnywhere(stateHash, layer, state)) {
        Debug::LogWarning("Animator '" + (gameObject() ? gameObject()->name() : std::string()) +
                          "': Play could not find the state with hash " + std::to_string(stateHash));
        return;
    }
    // Ends a step this call may be nested in: that step still holds the old generation and must
    // not go on with the replaced state.
    const std::uint64_t gen = ++generation_;
    LayerRt& L = layers_[static_cast<std::size_t>(layer)];
    L.next = Play_{};
    if (state == L.current.state) {
        // Moving both times together jumps without sending the events in between. The state stays
        // entered, so neither exit nor enter hooks run.
        if (normalizedTime != kKeepTime) L.current.time = L.current.lastEval = normalizedTime;
        return;
    }
    // Copied because the exit hooks need the old state after L.current has been overwritten.
    const Play_ old = L.current;
    const double t = normalizedTime == kKeepTime ? 0.0 : normalizedTime;
    // Starting just below t lets an event at t fire. The state is marked as not entered, so its
    // enter hooks wait for the next step.
    L.current = Play_{state, t, t - kStartEpsilon, false};
    if (old.state >= 0 && old.entered && isActiveAndEnabled()) RunHooks(layer, old, Hook::Exit, gen);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float offset) {
    BeginCrossFade(stateName, normalizedDuration, false, layer, offset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float offset) {
    BeginCrossFade(stateName, seconds, true, layer, offset);
}

void Animator::BeginCrossFade(std::string_view stateName, float duration, bool fixed, int layer,
                              float offset) {
    int state = -1;
    if (!FindStateAnywhere(StringToHash(stateName), layer, state)) {
        Debug::LogWarning("Animator '" + (gameObject() ? gameObject()->name() : std::string()) +
                          "': CrossFade could not find the state '" + std::string(stateName) + "'");
        return;
    }
    const std::uint64_t gen = ++generation_;
    LayerRt& L = layers_[static_cast<std::size_t>(layer)];
    L.next = Play_{};
    // A normalised duration is a fraction of the current state's clip: 0.25 while a 2 s state
    // plays is 0.5 s. The destination's length plays no part.
    const float seconds =
        fixed ? duration
              : duration *
                    std::max(L.states[static_cast<std::size_t>(L.current.state)].def->clipLength(), 0.0f);
    // Passing false leaves the enter hooks to the next step, as Play does.
    StartTransition(layer, state, seconds, offset, gen, false);
}

// ---- stepping ----

bool Animator::Alive(std::uint64_t gen) const {
    return !IsDestroyed() && generation_ == gen && isActiveAndEnabled();
}

void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

void Animator::Step(float dt) {
    if (!controller_ || !isActiveAndEnabled()) return;
    // Taken once for all layers: when a callback in one layer restarts something, the layers after
    // it wait for the next step.
    const std::uint64_t gen = generation_;
    for (int li = 0; li < layerCount(); ++li)
        if (!StepLayer(li, dt, gen)) return;
}

bool Animator::RunHooks(int li, const Play_& p, Hook hook, std::uint64_t gen) {
    // Taken before the hooks run, so the behaviours of a state see the same values even when one
    // of them changes a parameter.
    const AnimatorStateInfo info = Info(layers_[static_cast<std::size_t>(li)], p);
    const auto& behaviours =
        layers_[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(p.state)].behaviours;
    static constexpr const char* kNames[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        StateMachineBehaviour* b = behaviours[i].get();
        World::Guarded(*this, kNames[static_cast<int>(hook)], [&] {
            switch (hook) {
                case Hook::Enter:
                    b->OnStateEnter(*this, info, li);
                    break;
                case Hook::Update:
                    b->OnStateUpdate(*this, info, li);
                    break;
                case Hook::Exit:
                    b->OnStateExit(*this, info, li);
                    break;
            }
        });
        // Checked before the loop touches `behaviours` again, because a hook may have set another
        // controller and cleared the layers. The false return tells the callers to drop their
        // references as well.
        if (!Alive(gen)) return false;
    }
    return true;
}

bool Animator::FireEvents(int li, Play_& p, std::uint64_t gen) {
    const AnimatorState* def =
        layers_[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(p.state)].def;
    const double lo = p.lastEval;
    const double hi = p.time;
    // Stored before the callbacks, and p is not used after them: a callback that plays or resets
    // may replace what p refers to.
    p.lastEval = hi;
    if (!def->clip || def->clip->events().empty() || !(hi > lo)) return true;
    const auto clip = def->clip;  // keeps the events alive through the callbacks
    // Times are in passes, so event seconds are divided by the length; the minimum avoids dividing
    // by zero.
    const double len = std::max(clip->length, kMinLength);
    auto fire = [&](const AnimationEvent& e) {
        animation_detail::SendAnimationEvent(*this, e, warnedEvents_);
        return Alive(gen);
    };
    if (def->loop) {
        // With a 2 s clip, an event at 0.5 s sits at 0.25 of a pass. Going from 0.9 to 1.3 scans
        // passes 0 and 1 with positions 0.25 and 1.25, and the second fires.
        long long k0 = std::max(0LL, static_cast<long long>(std::floor(lo)));
        const long long k1 = static_cast<long long>(std::floor(hi));
        k0 = std::max(k0, k1 - kMaxPassesPerStep);
        for (long long k = k0; k <= k1; ++k)
            for (const AnimationEvent& e : clip->events()) {
                const double pos = static_cast<double>(k) + std::clamp(e.time / len, 0.0, 1.0);
                if (pos > lo && pos <= hi && !fire(e)) return false;
            }
    } else {
        // Positions end at 1 while the time of a state that does not loop runs on past it, so its
        // events are not sent again.
        for (const AnimationEvent& e : clip->events()) {
            const double pos = std::clamp(e.time / len, 0.0, 1.0);
            if (pos > lo && pos <= hi && !fire(e)) return false;
        }
    }
    return true;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // A transition with neither conditions nor an exit time would fire at once, so it does not
    // fire at all.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    for (const auto& c : t.conditions) {
        const ParamRt* p = FindParamConst(StringToHash(c.parameter));
        // A condition on an unknown parameter blocks its transition, IfNot included.
        if (p == nullptr) return false;
        const float v =
            p->def->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = IsFlag(p->def->type) && p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = IsFlag(p->def->type) && !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality works on the integer value with the threshold rounded, so 2.6 compares
                // as 3.
                ok = p->i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p->i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers named by the transition being taken and leaves others set. It runs before
// the hooks, so a trigger set from a hook survives for a later step.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions)
        for (auto& p : params_)
            if (p.def->type == AnimatorControllerParameterType::Trigger && p.def->name == c.parameter)
                p.b = false;
}

bool Animator::TryTransitions(int li, double prevEval, std::uint64_t gen) {
    LayerRt& L = layers_[static_cast<std::size_t>(li)];
    const Play_& cur = L.current;
    const AnimatorState* curDef = L.states[static_cast<std::size_t>(cur.state)].def;
    auto exitReached = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime) return true;
        const double et = t.exitTime;
        if (curDef->loop && et < 1.0) {
            // Once per pass, in the step that crosses the mark.
            const double n = std::floor(cur.time - et);
            // n is the latest pass whose mark has been reached. With exit time 0.75, a step from
            // 1.7 to 1.8 gives n = 1 and the mark 1.75, which is past 1.7 and counts. The next
            // step starts at 1.8 and does not; conditions met then wait for 2.75.
            return n >= 0.0 && n + et > prevEval;
        }
        // Without looping, or with an exit time of 1 or more, the mark stays reached once passed.
        return cur.time >= et;
    };
    auto destOf = [&](const AnimatorStateTransition& t) {
        // An exit transition leads back to the layer's default state; an unknown destination gives
        // -1 and is skipped.
        if (t.isExit) return L.defaultState;
        for (std::size_t i = 0; i < L.states.size(); ++i)
            if (L.states[i].def->name == t.destinationState) return static_cast<int>(i);
        return -1;
    };
    auto take = [&](const AnimatorStateTransition& t, int dest) {
        ConsumeTriggers(t);
        const float seconds = t.hasFixedDuration ? t.duration : t.duration * curDef->clipLength();
        return StartTransition(li, dest, seconds, t.offset, gen, true);
    };
    // Transitions from any state go before the state's own, and in both lists the first that
    // qualifies wins, so list order is priority.
    for (const auto& t : L.def->anyStateTransitions) {
        const int dest = destOf(t);
        // Without this check a condition that stays true would restart the current state again and
        // again. The state's own transitions may lead back to it freely.
        if (dest < 0 || (dest == cur.state && !t.canTransitionToSelf)) continue;
        if (ConditionsHold(t) && exitReached(t)) return take(t, dest);
    }
    for (const auto& t : curDef->transitions) {
        const int dest = destOf(t);
        if (dest < 0) continue;
        if (ConditionsHold(t) && exitReached(t)) return take(t, dest);
    }
    return true;
}

// Returns false when a hook invalidated `gen`. `hooksNow` is true from within a step, where enter
// hooks run at once; otherwise the unset `entered` flag makes StepLayer run them.
bool Animator::StartTransition(int li, int dest, float seconds, float offset, std::uint64_t gen,
                               bool hooksNow) {
    LayerRt& L = layers_[static_cast<std::size_t>(li)];
    const Play_ fresh{dest, offset, offset - kStartEpsilon, false};
    if (seconds <= 0.0f) {
        const Play_ old = L.current;
        L.current = fresh;
        L.next = Play_{};
        // A state that has not been entered gets no exit hook, which keeps the two paired here.
        if (old.entered && isActiveAndEnabled() && !RunHooks(li, old, Hook::Exit, gen)) return false;
        if (!hooksNow) return true;
        // Set before the hooks, so a hook that interrupts the step does not cause a second enter
        // on the next one.
        L.current.entered = true;
        return RunHooks(li, L.current, Hook::Enter, gen);
    }
    // With a duration both states run side by side; the old one stays current and gets its exit
    // hook when StepLayer ends the transition.
    L.next = fresh;
    L.transitionElapsed = 0.0f;
    L.transitionDuration = seconds;
    if (!hooksNow) return true;
    L.next.entered = true;
    return RunHooks(li, L.next, Hook::Enter, gen);
}

bool Animator::StepLayer(int li, float dt, std::uint64_t gen) {
    LayerRt& L = layers_[static_cast<std::size_t>(li)];
    if (L.current.state < 0) return true;
    // Entering comes before advancing, so a speed parameter set by an enter hook already counts in
    // this step.
    if (!L.current.entered) {
        L.current.entered = true;
        if (!RunHooks(li, L.current, Hook::Enter, gen)) return false;
    }
    if (L.next.state >= 0 && !L.next.entered) {
        L.next.entered = true;
        if (!RunHooks(li, L.next, Hook::Enter, gen)) return false;
    }
    auto advance = [&](Play_& p) {
        // The minimum keeps a state of zero length moving: a step of 0.01 s at speed 1 advances it
        // by 10 passes.
        const float len = std::max(L.states[static_cast<std::size_t>(p.state)].def->clipLength(), kMinLength);
        p.time += static_cast<double>(dt) * StateSpeed(L, p.state) / len;
    };
    // Has to be read before FireEvents moves lastEval; TryTransitions needs it to see which exit
    // marks this step crossed.
    const double prevEval = L.current.lastEval;
    advance(L.current);
    const bool transitioning = L.next.state >= 0;
    if (transitioning) {
        advance(L.next);
        // Counts by the size of the animator's speed alone: playing backwards still completes a
        // transition, and speed 0 holds it. State speeds do not matter.
        L.transitionElapsed += dt * std::fabs(speed_);
    }
    if (!FireEvents(li, L.current, gen)) return false;
    if (transitioning && !FireEvents(li, L.next, gen)) return false;
    if (!RunHooks(li, L.current, Hook::Update, gen)) return false;
    if (transitioning && !RunHooks(li, L.next, Hook::Update, gen)) return false;
    if (transitioning) {
        // The small tolerance stops rounding in the summed steps from making a transition last one
        // step too long. Until it ends, no other transition is looked for.
        if (L.transitionElapsed + 1e-6f < L.transitionDuration) return true;
        const Play_ old = L.current;
        // The new state keeps the time it gained during the transition and its `entered` flag, so
        // it is not entered twice.
        L.current = L.next;
        L.next = Play_{};
        return RunHooks(li, old, Hook::Exit, gen);
    }
    return TryTransitions(li, prevEval, gen);
}

}  // namespace engine
