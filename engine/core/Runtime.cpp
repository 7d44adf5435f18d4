/*
 * Builds and tears down the engine's per-run state and advances it frame by frame. The constructor
 * resets shared state, makes itself current and then creates the world; the destructor tears the
 * world down and gives the current slot back. The frame-running methods all end in
 * StepFrame(delta, realDelta), which moves the frame clock forward before it runs queued work,
 * hooks or world passes, so these read times that already include the new frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    StaticReset::RunAll();
    MainThreadQueue::Clear();
    // Runtimes nest like a stack: each remembers the one it displaced, so they must end in reverse
    // order of creation.
    previous_ = gCurrent;
    gCurrent = this;
    clock_.fixedDeltaTime = options_.fixedDeltaTime;
    Random::ResetForTests();
    Random::InitState(options_.seed);
    // The world comes last, so that its construction already finds a current runtime, a set fixed
    // step and seeded random numbers.
    world_ = std::make_unique<World>(*this);
}

Runtime::~Runtime() {
    gCurrent = this;
    world_->DestroyEverything();
    // Services go newest first, while the world's memory is still there.
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    services_.clear();
    world_.reset();
    MainThreadQueue::Clear();
    StaticReset::RunAll();
    Random::ResetForTests();
    gCurrent = previous_;
}

Runtime* Runtime::Current() {
    return gCurrent;
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(std::make_shared<Hook>(Hook{nextHookToken_, phase, std::move(hook)}));
    return nextHookToken_++;
}

void Runtime::RemovePhaseHook(int token) {
    std::erase_if(hooks_, [token](const auto& h) { return h->token == token; });
}

void Runtime::RunHooks(FramePhase phase) {
    // A hook may add hooks and so reallocate the vector, hence the index and the size read anew
    // each turn. A hook added for the running phase still runs in this pass.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i]->phase != phase) continue;
        const std::shared_ptr<Hook> hook = hooks_[i];  // the hook may remove itself
        try {
            hook->fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("engine frame step: ") + e.what());
        }
    }
}

void Runtime::StepFrame() {
    if (options_.headless) {
        StepFrame(options_.frameStep, options_.frameStep);
        return;
    }
    const double now = WallSeconds();
    const double dt = lastWallSeconds_ < 0 ? options_.frameStep : now - lastWallSeconds_;
    lastWallSeconds_ = now;
    StepFrame(static_cast<float>(dt), static_cast<float>(dt));
}

void Runtime::StepFrame(float delta, float realDelta) {
    Runtime* outer = gCurrent;
    gCurrent = this;
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = delta;
    c.unscaledTime += delta;
    c.realTime += realDelta;
    // The cap comes before the time scale: a 0.5 s frame with a cap of 1/3 s at scale 2 adds about
    // 0.667 s of scaled time, while unscaledTime gets the full 0.5 s.
    const float scaled = std::min(delta, options_.maximumDeltaTime) * c.timeScale;
    c.deltaTime = scaled;
    c.time += scaled;
    c.smoothDeltaTime = c.frameCount == 1 ? scaled : c.smoothDeltaTime + (scaled - c.smoothDeltaTime) * 0.2f;

    MainThreadQueue::Drain();
    RunHooks(FramePhase::FrameStart);
    world_->RunPendingStarts();

    // Fixed steps catch the fixed clock up with the scaled clock.
    c.fixedAccumulator += scaled;
    // With 0.05 s gathered and a 0.02 s step, two steps run and 0.01 s waits for the next frame.
    // The 1e-9 admits a step that rounding left just short.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime && c.fixedDeltaTime > 0) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixed = true;
        world_->RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
        world_->ResumeFixedRoutines();
        c.inFixed = false;
    }

    world_->RunPendingStarts();
    world_->RunUpdate();
    world_->ResumeFrameRoutines();
    RunHooks(FramePhase::Animation);
    world_->RunLateUpdate();
    RunHooks(FramePhase::Render);
    world_->ResumeEndOfFrameRoutines();
    world_->FlushDestroyed();
    RunHooks(FramePhase::FrameEnd);
    gCurrent = outer;
}

void Runtime::RunFor(float seconds) {
    const double end = clock_.realTime + seconds - 1e-9;
    while (clock_.realTime < end) StepFrame();
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        StepFrame();
    }
    return predicate();
}

void Runtime::DestroySceneObjects() {
    world_->DestroyNonPersistent();
}

void Runtime::SetApplicationPaused(bool paused) {
    world_->BroadcastApplicationPause(paused);
}

}  // namespace engine
