/*
 * Keeps a mutex-guarded queue that Invoke fills and Update drains, together with a weak reference
 * to the dispatcher component. The queue exists apart from the component, so actions can be added
 * before Init and wait there until a dispatcher is updated. The reset hook empties the queue,
 * forgets the instance and restores the gesture settings.
 */
#include "services/bridge/Daemon.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/base/StaticReset.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/bridge/OrbiskProxy.h"

namespace {

struct ActionQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

ActionQueue& Queue() {
    static ActionQueue queue;
    return queue;
}

engine::Weak<Daemon>& InstanceRef() {
    static engine::Weak<Daemon> instance;
    return instance;
}

const engine::StaticReset kReset([] {
    {
        std::lock_guard lock(Queue().mutex);
        Queue().actions.clear();
    }
    InstanceRef().Reset();
    Daemon::touchDuration = 0.0f;
    Daemon::gestureTouchCount = 5;
    Daemon::gestureHoldTime = 3.0f;
});

}  // namespace

void Daemon::Init() {
    if (Instance() != nullptr) return;
    auto* obj = engine::SceneObject::Create(kObjectName);
    engine::DontDestroyOnLoad(obj);
    SetInstance(obj->AddComponent<Daemon>());
}

void Daemon::Invoke(std::function<void()> action) {
    // An empty function is dropped here, so it never uses up a frame's turn.
    if (!action) return;
    std::lock_guard lock(Queue().mutex);
    Queue().actions.push_back(std::move(action));
}

Daemon* Daemon::Instance() {
    return InstanceRef().Get();
}

void Daemon::SetInstance(Daemon* daemon) {
    InstanceRef() = daemon;
}

std::size_t Daemon::PendingCount() {
    std::lock_guard lock(Queue().mutex);
    return Queue().actions.size();
}

void Daemon::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void Daemon::Update() {
    // The action is moved out under the lock but run after it is released. An action that calls
    // Invoke would otherwise lock the same non-recursive mutex twice.
    std::function<void()> action;
    {
        std::lock_guard lock(Queue().mutex);
        if (!Queue().actions.empty()) {
            action = std::move(Queue().actions.front());
            Queue().actions.pop_front();
        }
    }
    if (action) action();
    if constexpr (kGestureEnabled) UpdateGesture();
}

void Daemon::UpdateGesture() {
    if (engine::Input::touchCount() == gestureTouchCount) {
        touchDuration += engine::Time::deltaTime();
        // The comparison is strict: with frames of 0.5 s and a hold time of 3.0, the sixth frame
        // reaches 3.0 and the seventh fires.
        if (touchDuration > gestureHoldTime) {
            touchDuration = 0.0f;
            OrbiskProxy::DebugAds();
        }
    } else {
        touchDuration = 0.0f;
    }
}
