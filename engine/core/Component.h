#pragma once
// Components and behaviours.
//
// Life-cycle hooks are virtual and are only called on behaviours that override them: the default per-frame
// hooks take their behaviour out of that phase's list the first time they run, so an unused Update costs
// nothing after the first frame. Order: Awake when the component is created on an active object (else at
// its object's first activation), OnEnable right after Awake and whenever the behaviour becomes enabled and
// active again, Start once before the first Update; OnDisable when it becomes disabled or inactive (the
// object already reports inactive), OnDestroy when destroyed. A behaviour type may declare
// `static constexpr int kExecutionOrder`: within each phase lower orders run first, then creation order.
// Any exception thrown by a hook is caught at the hook, logged with the object's name, and the frame goes on.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class World;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* gameObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The registered type name (for content and logs); empty for unregistered types.
    virtual const char* TypeName() const { return ""; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    std::uint64_t sequence_ = 0;
};

// The trigger and collision callbacks a behaviour type overrides, as bits (Behaviour::contactHooks).
namespace contact_hooks {
inline constexpr std::uint8_t kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4;
inline constexpr std::uint8_t kCollisionEnter = 8, kCollisionStay = 16, kCollisionExit = 32;
inline constexpr std::uint8_t kAll = 63;
}  // namespace contact_hooks

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs `routine` at once up to its first suspension. Refused (logged, null handle) while the object is
    // inactive in the hierarchy. Bound to `lifetime` too when given: the routine stops when either goes.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(Routine routine, const Lifetime& lifetime);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    int executionOrder() const { return executionOrder_; }
    // The contact callbacks this behaviour's type overrides (contact_hooks bits), known from its type when it
    // is added, so that the physics world calls only behaviours that listen.
    std::uint8_t contactHooks() const { return contactHooks_; }
    template <class T>
    static constexpr std::uint8_t ContactHooksOf();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    Behaviour() = default;

private:
    friend class SceneObject;
    friend class World;
    enum : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;                                // OnEnable ran and OnDisable has not yet
    std::uint8_t phases_ = kFixedUpdate | kUpdate | kLateUpdate;  // cleared as default hooks run
    std::uint8_t contactHooks_ = contact_hooks::kAll;             // narrowed by SceneObject::AddComponent
    int executionOrder_ = 0;
    // Where the world lists this behaviour (-1: not listed), so that taking it out needs no search: per phase
    // its index among the phase's behaviours and among those waiting to join, and among the pending Starts.
    std::int32_t phaseSlot_[3] = {-1, -1, -1};
    std::int32_t pendingSlot_[3] = {-1, -1, -1};
    std::int32_t startSlot_ = -1;
    std::uint32_t liveRoutines_ = 0;  // routines hosted here that have not ended
};

// A callback counts as overridden unless the type's member is still Behaviour's own (a type whose member
// cannot be named here, being overloaded or hidden, counts as overriding).
template <class T>
constexpr std::uint8_t Behaviour::ContactHooksOf() {
    using namespace contact_hooks;
    std::uint8_t hooks = 0;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>;
                  })
        hooks |= kTriggerEnter;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)>;
                  })
        hooks |= kTriggerStay;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>;
                  })
        hooks |= kTriggerExit;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnCollisionEnter),
                                              void (Behaviour::*)(const Collision&)>;
                  })
        hooks |= kCollisionEnter;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnCollisionStay),
                                              void (Behaviour::*)(const Collision&)>;
                  })
        hooks |= kCollisionStay;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnCollisionExit),
                                              void (Behaviour::*)(const Collision&)>;
                  })
        hooks |= kCollisionExit;
    return hooks;
}

}  // namespace engine
