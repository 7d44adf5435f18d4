#pragma once
// The main-thread dispatcher of the services library's callbacks. Callbacks arrive on the library's own
// threads and are queued here (many producers, one consumer); every frame the dispatcher takes at most one
// from the front and runs it on the main thread, so a burst is spread over as many frames, in arrival order.
// An action that throws ends that frame's dispatch; it has already left the queue and is not retried.
//
// In debug builds it also watches a hidden gesture (a number of fingers held for a time of scaled frame
// time) that opens the library's advertisement debug screen; release builds have no gesture.
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

class Daemon : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "__MAIN_THREAD_DISPATCHER__";

    // Creates the persistent dispatcher object once; later calls do nothing.
    static void Init();
    // Adds an action to the end of the queue; safe from any thread.
    static void Invoke(std::function<void()> action);
    static Daemon* Instance();
    static void SetInstance(Daemon* daemon);
    // Actions waiting in the queue.
    static std::size_t PendingCount();

    // Summed frame time while the gesture is held.
    static inline float touchDuration = 0.0f;
    // The gesture: this many touches held for longer than this many seconds.
    static inline int gestureTouchCount = 5;
    static inline float gestureHoldTime = 3.0f;
    static constexpr bool kGestureEnabled =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    void Awake() override;
    void Update() override;

private:
    void UpdateGesture();
};
