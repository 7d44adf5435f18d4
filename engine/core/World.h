#pragma once
// The world: every live scene object, the per-phase behaviour lists, the routines and the destruction queue.
// Game code reaches it through SceneObject, Behaviour and Runtime; engine modules and tests use it directly.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class Behaviour;
class Runtime;
namespace detail {
enum class WaitKind : std::uint8_t;
}

class World {
public:
    explicit World(Runtime& runtime);
    ~World();

    Runtime& runtime() { return runtime_; }

    // Every live (not destroyed) object, in creation order.
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const;
    // The same into `out` (emptied first), so that a caller each frame can keep the list's storage.
    void RootObjects(std::vector<SceneObject*>& out) const;
    // Objects not yet freed, those destroyed in this frame included.
    std::size_t ObjectCount() const { return objectCount_; }

    // Layer and tag changes are announced at once (physics filtering follows them).
    using ObjectListener = std::function<void(SceneObject&)>;
    int AddLayerListener(ObjectListener l);
    void RemoveLayerListener(int token);

    // Frame phases, called by the runtime.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ResumeFrameRoutines();
    void ResumeFixedRoutines();
    void ResumeEndOfFrameRoutines();
    void FlushDestroyed();
    void DestroyNonPersistent();
    void DestroyEverything();
    void BroadcastApplicationPause(bool paused);

    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }
    std::size_t RoutineCount() const { return routines_.size(); }

    // Calls fn, catching and logging anything it throws with the object's name: how engine modules and
    // game code call a behaviour's hooks and configured calls, so that one that throws stops nothing else.
    template <class F>
    static void Guarded(const Component& where, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogHookException(where, hook, e.what());
        } catch (...) {
            LogHookException(where, hook, "unknown exception");
        }
    }
    static void LogHookException(const Component& where, const char* hook, const char* what);

private:
    // What objects, behaviours and routines ask of the world as they are made, enabled, run and destroyed.
    friend class SceneObject;
    friend class Behaviour;
    friend struct detail::RoutinePromise;
    friend void Destroy(Object* target, float delaySeconds);
    SceneObject* Adopt(std::unique_ptr<SceneObject> obj);
    // The behaviour's object became active (or it was added to an active object): Awake once, then OnEnable.
    void OnBehaviourActivated(Behaviour& b);
    // Its object became inactive: OnDisable, and its routines stop.
    void OnBehaviourDeactivated(Behaviour& b);
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);
    RoutineHandle StartRoutine(Behaviour* host, Routine routine, const Lifetime* lifetime);
    std::shared_ptr<detail::RoutineState> StartNested(detail::RoutineState& parent, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutinesOf(const Behaviour* host);
    void QueueDestroy(Object* target, float delaySeconds);
    void NotifyLayerChanged(SceneObject& obj);
    std::uint64_t NextSequence() { return ++sequence_; }

    enum PhaseIndex { kFixed = 0, kUpdate = 1, kLate = 2, kPhaseCount = 3 };
    // A phase's behaviours in call order. Each behaviour knows its index here (and in `pending`), so that
    // taking it out is a store, not a search; a taken-out entry reads null until the list is compacted.
    struct PhaseList {
        std::vector<Behaviour*> items;
        std::vector<Behaviour*> pending;
        bool dirty = false;
    };
    void MergePending(PhaseList& list, int phase);
    void Compact(PhaseList& list, int phase);
    void RunPhase(PhaseIndex phase);
    void DropPendingStart(Behaviour& b);
    void Resume(detail::RoutineState& s);
    // Frees an ended routine's frame and resumes the routines awaiting it.
    void Retire(detail::RoutineState& s);
    void WakeWaiters(detail::RoutineState& s);
    // Keeps each host's count of live routines, so that stopping a host's routines skips the search when
    // it has none.
    void Count(detail::RoutineState& s);
    void Uncount(detail::RoutineState& s);
    // A routine whose wait condition threw: logged with its host's name, and the routine ends.
    void EndByException(detail::RoutineState& s, const char* what);
    // Whether the routine's wait is over in this phase. May run the wait's condition, which may throw.
    bool IsDue(const detail::RoutineState& s, detail::WaitKind phaseKind) const;
    void ResumeWhere(detail::WaitKind kind);
    void CompactRoutines();
    // Frees the object and its subtree; a child freed with its parent skips leaving the parent's list.
    void FreeObject(SceneObject* obj, bool unlinkFromParent);
    void RunDestroyHooks(SceneObject& obj);
    void Link(SceneObject* obj);
    void Unlink(SceneObject* obj);

    Runtime& runtime_;
    // The world owns its objects through this list, in creation order, so that freeing one takes no search.
    SceneObject* firstObject_ = nullptr;
    SceneObject* lastObject_ = nullptr;
    std::size_t objectCount_ = 0;
    PhaseList phases_[kPhaseCount];
    std::vector<Behaviour*> pendingStarts_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    bool routinesDirty_ = false;
    struct DelayedDestroy {
        std::weak_ptr<detail::LifeToken> token;
        Object* target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> destroyQueue_;
    // Scratch lists of the destruction pass, kept so that destroying does not allocate. A pass started from
    // inside another (a hook or a routine's clean-up that destroys, a scene change in OnDestroy) uses lists
    // of its own.
    std::vector<SceneObject*> queueTree_;
    std::vector<Object*> flushBatch_;
    std::vector<SceneObject*> flushObjects_;
    std::vector<SceneObject*> flushTops_;
    bool queueing_ = false;
    bool flushing_ = false;
    std::vector<std::pair<int, ObjectListener>> layerListeners_;
    int nextListener_ = 1;
    std::uint64_t sequence_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inEndOfFrame_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
