/*
 * Two coroutines start and stop a clip by name, keeping only a weak handle to the player across
 * their waits. The running one adds up the real seconds between its wakes, divides them by the
 * clip's length to get the position, and at the end asks a wrap-mode helper whether to go round
 * again.
 */
#include "core/tween/AnimationUtils.h"

#include "engine/base/Debug.h"
#include "engine/core/Time.h"

namespace {
// Asks the state, then its clip, then the player, and stops at the first mode that is not Default.
// Only Loop counts as looping.
bool Loops(const engine::Animation& animation, const engine::AnimationState& state) {
    engine::WrapMode mode = state.wrapMode();
    if (mode == engine::WrapMode::Default && state.clip()) mode = state.clip()->wrapMode;
    if (mode == engine::WrapMode::Default) mode = animation.wrapMode;
    return mode == engine::WrapMode::Loop;
}
}  // namespace

engine::Routine AnimationUtils::PlayAnimation(engine::Weak<engine::Animation> animation, std::string clipName,
                                              std::function<void()> onComplete) {
    engine::Animation* player = animation.Get();
    engine::AnimationState* state = player != nullptr ? player->GetState(clipName) : nullptr;
    if (state == nullptr) {
        engine::Debug::LogError("PlayAnimation: no clip '" + clipName + "' to play");
        co_return;
    }
    player->Play(clipName);
    double progress = 0.0;
    double last = engine::Time::realtimeSinceStartupAsDouble();
    bool finished = false;
    while (!finished) {
        // The player can be destroyed during a wait, so both pointers are looked up again on each
        // pass.
        player = animation.Get();
        state = player != nullptr ? player->GetState(clipName) : nullptr;
        if (state == nullptr) co_return;
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        progress += now - last;
        last = now;
        const double length = state->length();
        // A zero length would divide by zero; such a clip goes straight to its end pose.
        state->set_normalizedTime(length > 0.0 ? static_cast<float>(progress / length) : 1.0f);
        if (progress >= length) {
            if (!Loops(*player, *state)) finished = true;
            progress = 0.0;
        }
        if (!finished) co_await engine::EndOfFrame{};
    }
    co_await engine::NextFrame{};
    if (onComplete) onComplete();
}

engine::Routine AnimationUtils::StopAnimation(engine::Weak<engine::Animation> animation,
                                              std::string clipName) {
    co_await engine::NextFrame{};
    if (engine::Animation* player = animation.Get()) player->Stop(clipName);
}
