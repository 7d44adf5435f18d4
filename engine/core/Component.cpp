/*
 * Implements the component accessors, the enable switch of behaviours and the forwarding of
 * routines to the world. Accessors read through the owning object. Switching a behaviour on or off
 * tells the world first, then runs the hook guarded, and enabledNotified_ keeps OnEnable and
 * OnDisable in strict alternation. Starting a routine needs a current runtime, while stopping one
 * without a runtime does nothing.
 */
#include "engine/core/Component.h"

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return object_ ? object_->transform() : nullptr;
}
// Needs an owning object, as do tag() and CompareTag(); transform() alone answers null without
// one.
const std::string& Component::name() const {
    return object_->name();
}
const std::string& Component::tag() const {
    return object_->tag();
}
bool Component::CompareTag(const std::string& t) const {
    return object_->CompareTag(t);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy() && !IsDestroyed();
}

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive or destroyed object only the flag changes, with no hook and no word to the
    // world.
    if (gameObject() == nullptr || IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    World& w = Runtime::Current()->world();
    if (on) {
        if (!enabledNotified_) {
            // Set before the hook runs, so an OnEnable that disables its own behaviour still gets
            // the matching OnDisable.
            enabledNotified_ = true;
            w.OnBehaviourEnabled(*this);
            World::Guarded(*this, "OnEnable", [this] { OnEnable(); });
        }
    } else if (enabledNotified_) {
        enabledNotified_ = false;
        w.OnBehaviourDisabled(*this);
        World::Guarded(*this, "OnDisable", [this] { OnDisable(); });
    }
}

// The default per-frame hooks take their behaviour out of the phase for good: only overriders are called.
void Behaviour::FixedUpdate() {
    phases_ &= static_cast<std::uint8_t>(~kFixedUpdate);
}
// Clears one bit: from the initial 7, removing kUpdate (2) leaves 5, so the other two phases stay.
void Behaviour::Update() {
    phases_ &= static_cast<std::uint8_t>(~kUpdate);
}
void Behaviour::LateUpdate() {
    phases_ &= static_cast<std::uint8_t>(~kLateUpdate);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Runtime::Current()->world().StartRoutine(this, std::move(routine), nullptr);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, const Lifetime& lifetime) {
    return Runtime::Current()->world().StartRoutine(this, std::move(routine), &lifetime);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (Runtime* rt = Runtime::Current()) rt->world().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    if (Runtime* rt = Runtime::Current()) rt->world().StopRoutinesOf(this);
}

}  // namespace engine
