#include "engine/animation/internal/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    if (Runtime* rt = Runtime::Current())
        hook_ = rt->AddPhaseHook(FramePhase::Animation, [this] { Step(Time::deltaTime()); });
}

AnimationSystem::~AnimationSystem() {
    if (Runtime* rt = Runtime::Current(); rt != nullptr && hook_ != 0) rt->RemovePhaseHook(hook_);
}

AnimationSystem* AnimationSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt == nullptr ? nullptr : &rt->Service<AnimationSystem>();
}

void AnimationSystem::Add(Animator* a) {
    Remove(a);
    animators_.emplace_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    std::erase_if(animators_, [a](const Weak<Animator>& w) { return w.Get() == a || !w; });
}
void AnimationSystem::Add(Animation* a) {
    Remove(a);
    animations_.emplace_back(a);
}
void AnimationSystem::Remove(Animation* a) {
    std::erase_if(animations_, [a](const Weak<Animation>& w) { return w.Get() == a || !w; });
}

void AnimationSystem::Step(float dt) {
    // Snapshots, since a callback may enable, disable or destroy players. Their storage is kept from frame
    // to frame so a step does not allocate; it is taken out while in use, so a step run from inside one
    // would make its own.
    std::vector<Weak<Animator>> animators = std::move(stepAnimators_);
    animators.assign(animators_.begin(), animators_.end());
    for (const auto& w : animators)
        if (Animator* a = w.Get(); a != nullptr && a->isActiveAndEnabled()) a->Step(dt);
    animators.clear();
    stepAnimators_ = std::move(animators);
    std::vector<Weak<Animation>> animations = std::move(stepAnimations_);
    animations.assign(animations_.begin(), animations_.end());
    for (const auto& w : animations)
        if (Animation* a = w.Get(); a != nullptr && a->isActiveAndEnabled()) a->Step(dt);
    animations.clear();
    stepAnimations_ = std::move(animations);
}

}  // namespace engine
