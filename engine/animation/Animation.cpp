/*
 * Advances clip states on a double-precision clock and sends the clip events that the clock
 * passes. A step adds scaled time to the playing states and then samples them; sampling compares a
 * state's time with that of its previous evaluation, sends the events in between and ends a
 * finished clip. Event callbacks may play, stop or remove clips or destroy the player, so the
 * evaluation checks that its state still exists before touching it again.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/internal/AnimationEventDispatch.h"
#include "engine/animation/internal/AnimationSystem.h"
#include "engine/base/Debug.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Events fire in the range (last, now], so starting just below the current time lets an event at
// exactly that time fire.
constexpr double kStartEpsilon = 1e-9;
// Bounds the work after a huge time jump: the oldest passes lose their events.
constexpr long long kMaxPassesPerStep = 1000;
}  // namespace

ENGINE_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever);
ENGINE_REFLECT(Animation, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(clip, playAutomatically, wrapMode),
               engine_reflect_builder.Field("clips", &Animation::contentClips_));

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::set_normalizedTime(float t) {
    time_ = static_cast<double>(t) * length();
}

float AnimationState::normalizedSpeed() const {
    const float len = length();
    return len > 0.0f ? speed_ / len : 0.0f;
}

// A normalised speed of 1 is one pass per second: for a 2 s clip it stores a speed of 2.
void AnimationState::set_normalizedSpeed(float s) {
    speed_ = s * length();
}

void AnimationState::set_enabled(bool on) {
    if (on && !enabled_) lastEval_ = time_ - kStartEpsilon;
    enabled_ = on;
}

WrapMode AnimationState::EffectiveWrap() const {
    WrapMode m = wrapMode_;
    if (m == WrapMode::Default && clip_) m = clip_->wrapMode;
    return m == WrapMode::Default ? WrapMode::Once : m;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    AnimationState* s = GetState(name);
    if (s == nullptr) {
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
        s->name_ = name;
    }
    // Replacing a clip reuses its state object, so pointers from GetState stay valid, but playback
    // stops and returns to 0.
    s->clip_ = std::move(c);
    s->time_ = 0.0;
    s->enabled_ = false;
    // Copied at this moment: changing the player's wrapMode later leaves the states already added
    // as they are.
    s->wrapMode_ = wrapMode;
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [name](const auto& s) { return s->name_ == name; });
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s->clip_;
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    if (GetState(clip->name) == nullptr) AddClip(clip);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("The clip '" + std::string(name) + "' cannot be played: '" +
                          (gameObject() ? gameObject()->name() : std::string()) + "' has no such clip");
        return false;
    }
    for (const auto& s : states_)
        if (s.get() != target) {
            s->enabled_ = false;
            s->time_ = 0.0;
        }
    // A stopped state may hold a written time, so it is reset before set_enabled derives the event
    // start from it.
    if (!target->enabled_) {
        target->time_ = 0.0;
        target->set_enabled(true);
    }
    return true;
}

void Animation::Stop() {
    for (const auto& s : states_) {
        s->enabled_ = false;
        s->time_ = 0.0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        s->time_ = 0.0;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->time_ = 0.0;
        // Pulls the event start back too, so events at 0 fire again; enabled_ stays as it was.
        s->lastEval_ = -kStartEpsilon;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s->enabled_;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::Awake() {
    // Listed clips go in first: one that bears the default clip's name is kept and the default is
    // not added over it.
    for (auto& c : contentClips_) AddClip(c);
    contentClips_.clear();
    if (clip && GetState(clip->name) == nullptr) AddClip(clip);
}

void Animation::OnEnable() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Add(this);
    if (playAutomatically && clip) Play();
}

// The states keep their times and enabled flags, so without automatic play they resume from there
// at the next enable.
void Animation::OnDisable() {
    if (AnimationSystem* s = AnimationSystem::Current()) s->Remove(this);
}

void Animation::Sample() {
    const Weak<Animation> self(this);
    // Indexed because a callback may add or remove states, which would invalidate iterators.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (s.enabled_ && !Evaluate(s)) return;
        if (!self) return;
    }
}

void Animation::Step(float dt) {
    for (const auto& s : states_)
        if (s->enabled_) s->time_ += static_cast<double>(dt) * s->speed_;
    Sample();
}

bool Animation::Evaluate(AnimationState& s) {
    const double lo = s.lastEval_;
    const double hi = s.time_;
    // Stored before the callbacks run, so a nested Sample() does not send the same range again.
    s.lastEval_ = hi;
    const auto c = s.clip_;  // keeps the clip alive through the callbacks
    if (!c) return true;
    const double len = c->length;
    const WrapMode wrap = s.EffectiveWrap();
    const bool loops = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
    const Weak<Animation> self(this);
    // Which of this state's plays the events belong to: a Play, Stop or removal from a callback ends it.
    // A callback may also remove the clip, which frees its state.
    const AnimationState* sp = &s;
    auto exists = [&] {
        return self &&
               std::any_of(states_.begin(), states_.end(), [sp](const auto& x) { return x.get() == sp; });
    };
    auto still = [&] { return exists() && s.enabled_ && s.clip_ == c; };
    if (hi > lo && !c->events().empty()) {
        auto fire = [&](const AnimationEvent& e) {
            animation_detail::SendAnimationEvent(*this, e, warnedEvents_);
            return still();
        };
        if (loops && len > 0.0) {
            // Looping times are not folded back, so time / length counts passes. With length 2 and
            // an event at 0.5, going from 1.5 to 4.75 scans passes 0 to 2, whose candidates are
            // 0.5, 2.5 and 4.5; the last two fire.
            long long k0 = std::max(0LL, static_cast<long long>(std::floor(lo / len)));
            const long long k1 = static_cast<long long>(std::floor(hi / len));
            k0 = std::max(k0, k1 - kMaxPassesPerStep);
            for (long long k = k0; k <= k1; ++k)
                for (const AnimationEvent& e : c->events()) {
                    const double at =
                        static_cast<double>(k) * len + std::clamp(static_cast<double>(e.time), 0.0, len);
                    if (at > lo && at <= hi && !fire(e)) return self.Get() != nullptr;
                }
        } else {
            for (const AnimationEvent& e : c->events()) {
                // An event placed past the end fires at the end.
                const double at = std::clamp(static_cast<double>(e.time), 0.0, std::max(len, 0.0));
                if (at > lo && at <= hi && !fire(e)) return self.Get() != nullptr;
            }
        }
    }
    if (!exists()) return self.Get() != nullptr;
    // A Once clip of 1 s stepped from 0.9 to 1.1 first fires an event at 1.0, then stops at 0.
    // ClampForever puts both times at 1.0, so that event does not repeat.
    if (!loops && hi >= len) {
        if (wrap == WrapMode::ClampForever) {
            s.time_ = s.lastEval_ = std::max(len, 0.0);
        } else {
            s.enabled_ = false;
            s.time_ = 0.0;
        }
    }
    return true;
}

}  // namespace engine
