#pragma once
// The per-runtime list of playing animators and legacy clip players, advanced once per frame in
// FramePhase::Animation on scaled time, in the order they were enabled.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Null with no runtime.
    static AnimationSystem* Current();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);

    void Step(float deltaTime);

private:
    std::vector<Weak<Animator>> animators_;
    std::vector<Weak<Animation>> animations_;
    // The step's snapshot storage (see Step).
    std::vector<Weak<Animator>> stepAnimators_;
    std::vector<Weak<Animation>> stepAnimations_;
    int hook_ = 0;
};

}  // namespace engine
