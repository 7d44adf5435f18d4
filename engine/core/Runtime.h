#pragma once
// The runtime owns the world (every scene object), the clocks, the routines and the engine services, and
// drives frames. Exactly one runtime is current at a time; tests make a fresh one per test, and making or
// ending a runtime runs every registered static reset, so no state leaks between tests.
//
// One frame: drain main-thread work, input, pending Starts; fixed steps (FixedUpdate, physics, trigger and
// collision callbacks, FixedStep routines); Update; routines waiting on frames, time or conditions;
// animation; LateUpdate; rendering; end-of-frame routines; destruction of objects destroyed in the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

enum class FramePhase {
    FrameStart,   // input, after main-thread work
    PhysicsStep,  // once per fixed step, after FixedUpdate (physics step and its callbacks)
    Animation,    // after the frame's routines, before LateUpdate
    Render,       // after LateUpdate
    FrameEnd,     // after end-of-frame routines and destruction
};

struct RuntimeOptions {
    // Headless frame step in seconds; real time advances by the same step.
    float frameStep = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    // A long frame runs at most this much scaled time in fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint32_t seed = 12345;
    // Headless runs on the stepped clock; otherwise StepFrame() measures the wall clock.
    bool headless = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; null when none exists.
    static Runtime* Current();

    // One frame of `frameStep` (headless) or of the wall-clock time since the last frame.
    void StepFrame();
    // One frame of a given length; real time advances by realDelta.
    void StepFrame(float delta, float realDelta);
    // Frames until `seconds` of real (frame) time have passed.
    void RunFor(float seconds);
    // Frames until the predicate holds (checked before each frame) or maxFrames ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    World& world() { return *world_; }
    const RuntimeOptions& options() const { return options_; }

    // Per-runtime engine services (physics world, navigation, audio, scene manager): made on first use,
    // destroyed with the runtime before its objects' memory goes.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_shared<T>();
            T& ref = *holder;
            services_.emplace(std::type_index(typeid(T)), holder);
            serviceOrder_.push_back(holder);
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Returns a token for RemovePhaseHook. Hooks of one phase run in registration order.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int token);

    // What a scene change does to objects: destroys every object that is not persistent, at once.
    void DestroySceneObjects();

    // Delivers OnApplicationPause(paused) to every active and enabled behaviour.
    void SetApplicationPaused(bool paused);

    // Clock state, read through engine::Time.
    struct Clock {
        double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
        float timeScale = 1, fixedDeltaTime = 0.02f;
        std::int64_t frameCount = 0;
        bool inFixed = false;
        double fixedAccumulator = 0;
    };
    Clock& clock() { return clock_; }

private:
    void RunHooks(FramePhase phase);

    RuntimeOptions options_;
    Clock clock_;
    std::unique_ptr<World> world_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    struct Hook {
        int token;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<std::shared_ptr<Hook>> hooks_;
    int nextHookToken_ = 1;
    double lastWallSeconds_ = -1;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
