#pragma once
// The legacy clip player: named clips played one at a time, on scaled time, with clip events.
//
// Each clip has a state (`animation["Name"]`) whose time, normalised time, speed, weight and enabled flag
// may be written at any time. The player follows a written time even when the game time stands still
// (time scale 0): the next animator step (or Sample()) fires the events between the last evaluated time
// and the written one, and ends a clip that does not loop once its time reaches the length. Writing an
// earlier time moves the state back without firing anything.
//
// Wrap modes: Once (and Default) stop at the end and rewind to 0; Loop and PingPong repeat, firing the
// events once per pass; ClampForever stays at the end, still playing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

namespace reflect {
class TypeInfo;
}

class Animation;

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }

    float time() const { return static_cast<float>(time_); }
    void set_time(float t) { time_ = t; }
    float normalizedTime() const;
    void set_normalizedTime(float t);
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    float normalizedSpeed() const;
    void set_normalizedSpeed(float s);
    float weight() const { return weight_; }
    void set_weight(float w) { weight_ = w; }
    // Enabled means playing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Default: the clip's own wrap mode (Default reads as Once).
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode m) { wrapMode_ = m; }

private:
    friend class Animation;
    WrapMode EffectiveWrap() const;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    double time_ = 0.0;
    double lastEval_ = 0.0;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    bool enabled_ = false;
    WrapMode wrapMode_ = WrapMode::Default;
};

class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;
    const char* TypeName() const override { return "Animation"; }

    // The default clip (played by Play() and, with playAutomatically, when the player is enabled).
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;
    // Applied to states whose own wrap mode is Default.
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the named clip and stops the others. A clip already playing keeps its time; one that is not
    // starts from 0. Returns false (with a warning) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip; null when there is no such clip. Stays valid until the clip is removed.
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Evaluates the playing states at their current times now, without advancing them.
    void Sample();
    // Advances the playing states by `deltaTime` and evaluates them (the frame's step does this).
    void Step(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend const reflect::TypeInfo& EngineReflectType(Animation*);
    // Content lists the player's clips under "clips"; they are added when it wakes.
    std::vector<std::shared_ptr<const AnimationClip>> contentClips_;
    // Returns false when the player went away during an event.
    bool Evaluate(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::unordered_set<std::string> warnedEvents_;
};

}  // namespace engine
