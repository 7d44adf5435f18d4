/*
 * Owns the scene objects in a linked list and drives what happens to their behaviours: hooks,
 * per-frame phases, routines and destruction. Activation puts a behaviour in pending lists;
 * RunPendingStarts calls Start, and RunPhase merges newcomers into sorted lists and calls the hook
 * of that phase. Behaviours remember their own index in these lists, so leaving one means nulling
 * a slot, and the gaps are closed once no loop is using the indices. Routines take their first
 * step when started, then the Resume passes continue those whose wait is over. Destruction has two
 * steps: QueueDestroy makes a target read as destroyed at once, and FlushDestroyed later runs its
 * hooks and frees the memory.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/RoutineState.h"

namespace engine {

World::World(Runtime& runtime) : runtime_(runtime) {}

World::~World() {
    while (firstObject_ != nullptr) {
        SceneObject* o = firstObject_;
        Unlink(o);
        delete o;
    }
}

void World::LogHookException(const Component& where, const char* hook, const char* what) {
    // A component without an object is logged under the name "?".
    const SceneObject* o = where.gameObject();
    Debug::LogException((o ? o->name() : std::string("?")) + ": " + hook + ": " + what);
}

// ---- the object list ----

void World::Link(SceneObject* obj) {
    // Appends at the tail, so the list keeps adoption order, which Objects and RootObjects pass on
    // to their callers.
    obj->prevInWorld_ = lastObject_;
    obj->nextInWorld_ = nullptr;
    if (lastObject_ != nullptr)
        lastObject_->nextInWorld_ = obj;
    else
        firstObject_ = obj;
    lastObject_ = obj;
    ++objectCount_;
}

void World::Unlink(SceneObject* obj) {
    if (obj->prevInWorld_ != nullptr)
        obj->prevInWorld_->nextInWorld_ = obj->nextInWorld_;
    else
        firstObject_ = obj->nextInWorld_;
    if (obj->nextInWorld_ != nullptr)
        obj->nextInWorld_->prevInWorld_ = obj->prevInWorld_;
    else
        lastObject_ = obj->prevInWorld_;
    // Cleared after the neighbours, or the list ends, have been joined up, because those steps
    // read both links.
    obj->prevInWorld_ = obj->nextInWorld_ = nullptr;
    --objectCount_;
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> obj) {
    // The world owns the object from here on and frees it with a plain delete, after Unlink.
    SceneObject* raw = obj.release();
    Link(raw);
    return raw;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objectCount_);
    for (SceneObject* o = firstObject_; o != nullptr; o = o->nextInWorld_) {
        // An object waiting for the flush is still linked but already reads as destroyed, so it is
        // left out.
        if (!o->IsDestroyed()) out.push_back(o);
    }
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    RootObjects(out);
    return out;
}

void World::RootObjects(std::vector<SceneObject*>& out) const {
    // The caller's buffer is emptied but keeps its capacity, so repeated calls need not allocate.
    out.clear();
    for (SceneObject* o = firstObject_; o != nullptr; o = o->nextInWorld_) {
        if (!o->IsDestroyed() && o->transform()->parent() == nullptr) out.push_back(o);
    }
}

int World::AddLayerListener(ObjectListener l) {
    // Tokens come from a counter that is not wound back on removal, so a removed listener's token
    // is not handed to the next one.
    layerListeners_.emplace_back(nextListener_, std::move(l));
    return nextListener_++;
}

void World::RemoveLayerListener(int token) {
    std::erase_if(layerListeners_, [token](const auto& p) { return p.first == token; });
}

void World::NotifyLayerChanged(SceneObject& obj) {
    // The loop walks the vector itself, so a listener must not add or remove layer listeners while
    // it is being called.
    for (auto& [token, l] : layerListeners_) l(obj);
}

// ---- behaviours and phases ----

void World::OnBehaviourActivated(Behaviour& b) {
    if (!b.awoken_) {
        // Set before the call, so an Awake that activates its own behaviour again does not run
        // twice.
        b.awoken_ = true;
        Guarded(b, "Awake", [&b] { b.Awake(); });
    }
    // Checked after Awake, which may have destroyed or disabled the behaviour, deactivated its
    // object, or already caused the enabling in a nested call.
    if (b.IsDestroyed() || !b.enabled_ || !b.gameObject()->activeInHierarchy() || b.enabledNotified_) return;
    // The flag and the list entries come before OnEnable. If that hook disables its own behaviour,
    // OnBehaviourDeactivated then finds the flag set, takes the entries back and calls OnDisable.
    b.enabledNotified_ = true;
    OnBehaviourEnabled(b);
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
}

void World::OnBehaviourDeactivated(Behaviour& b) {
    if (b.enabledNotified_) {
        // Cleared before the hook, so OnDisable runs once for each OnEnable even if the hook
        // deactivates again.
        b.enabledNotified_ = false;
        OnBehaviourDisabled(b);
        Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
    }
    // Routines stop even when the behaviour was not enabled, since StartRoutine asks for an active
    // object, not for an enabled behaviour.
    StopRoutinesOf(&b);
}

void World::OnBehaviourEnabled(Behaviour& b) {
    // The entries must stand in the order of the phase indices, because p selects the bit, the
    // slots and the list alike.
    const std::uint8_t bits[kPhaseCount] = {Behaviour::kFixedUpdate, Behaviour::kUpdate,
                                            Behaviour::kLateUpdate};
    for (int p = 0; p < kPhaseCount; ++p) {
        // A slot of -1 means not listed. Newcomers go to the pending list, never straight into
        // items, so a phase that is running does not see its list grow.
        if (!(b.phases_ & bits[p]) || b.phaseSlot_[p] >= 0 || b.pendingSlot_[p] >= 0) continue;
        b.pendingSlot_[p] = static_cast<std::int32_t>(phases_[p].pending.size());
        phases_[p].pending.push_back(&b);
    }
    // The start entry survives a disable, so enabling again before the starts run finds the slot
    // taken and does not queue a second one.
    if (!b.started_ && b.startSlot_ < 0) {
        b.startSlot_ = static_cast<std::int32_t>(pendingStarts_.size());
        pendingStarts_.push_back(&b);
    }
}

void World::OnBehaviourDisabled(Behaviour& b) {
    for (int p = 0; p < kPhaseCount; ++p) {
        PhaseList& list = phases_[p];
        if (b.phaseSlot_[p] >= 0) {
            // Nulled, not erased: erasing would shift the indices held by other behaviours and
            // those of a RunPhase loop in progress. The dirty mark asks Compact to close the gap.
            list.items[static_cast<std::size_t>(b.phaseSlot_[p])] = nullptr;
            b.phaseSlot_[p] = -1;
            list.dirty = true;
        }
        if (b.pendingSlot_[p] >= 0) {
            // No dirty mark is needed here, as MergePending drops the nulls of the pending list
            // whenever that list is not empty.
            list.pending[static_cast<std::size_t>(b.pendingSlot_[p])] = nullptr;
            b.pendingSlot_[p] = -1;
        }
    }
}

void World::DropPendingStart(Behaviour& b) {
    if (b.startSlot_ < 0) return;
    // The queue holds raw pointers, so this has to happen before the behaviour is freed. The null
    // also keeps the indices right when RunPendingStarts is in the middle of its loop.
    pendingStarts_[static_cast<std::size_t>(b.startSlot_)] = nullptr;
    b.startSlot_ = -1;
}

namespace {
bool RunsBefore(const Behaviour* a, const Behaviour* b, std::uint64_t sa, std::uint64_t sb) {
    // A lower execution order goes first and equal orders fall back to the sequence number: order
    // 0 with sequence 9 runs before order 5 with sequence 2.
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return sa < sb;
}
}  // namespace

void World::MergePending(PhaseList& list, int phase) {
    if (list.pending.empty()) return;
    // Nulls must leave both lists before any comparison, since the comparator dereferences its
    // arguments.
    Compact(list, phase);
    std::erase(list.pending, nullptr);
    auto less = [](const Behaviour* a, const Behaviour* b) {
        return RunsBefore(a, b, static_cast<const Component*>(a)->sequence_,
                          static_cast<const Component*>(b)->sequence_);
    };
    std::sort(list.pending.begin(), list.pending.end(), less);
    // Everything before mid is the old sorted run, everything from mid on the sorted newcomers.
    const std::size_t mid = list.items.size();
    // Newcomers usually run after everything listed (same order, made later): then they only go on the end.
    const bool append = mid == 0 || list.pending.empty() || !less(list.pending.front(), list.items.back());
    list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
    list.pending.clear();
    // With listed orders 0, 0, 5, a later-made newcomer of order 5 belongs at the end and the old
    // slots stay valid. A newcomer of order 2 belongs before the 5, so the lists have to be
    // merged.
    if (append) {
        for (std::size_t i = mid; i < list.items.size(); ++i) {
            list.items[i]->pendingSlot_[phase] = -1;
            list.items[i]->phaseSlot_[phase] = static_cast<std::int32_t>(i);
        }
        return;
    }
    // Joins two runs that are each sorted already. Elements from both may move, so every slot is
    // rewritten afterwards.
    std::inplace_merge(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(mid),
                       list.items.end(), less);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        list.items[i]->pendingSlot_[phase] = -1;
        list.items[i]->phaseSlot_[phase] = static_cast<std::int32_t>(i);
    }
}

void World::Compact(PhaseList& list, int phase) {
    if (!list.dirty) return;
    // Erasing keeps the relative order, so the list stays sorted and only the indices need
    // renewing. Must not run while a loop is walking items by index.
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->phaseSlot_[phase] = static_cast<std::int32_t>(i);
    list.dirty = false;
}

void World::RunPendingStarts() {
    // Starts queued by Starts run in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Copied out of the queue, because a Start that enables other behaviours can grow the
        // vector and move its storage.
        Behaviour* b = pendingStarts_[i];
        if (b == nullptr) continue;  // freed while queued
        // The slot is given up before the checks. A behaviour found inactive leaves the queue
        // unstarted, and its next enabling queues it again because started_ is still false.
        b->startSlot_ = -1;
        pendingStarts_[i] = nullptr;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

void World::RunPhase(PhaseIndex phase) {
    PhaseList& list = phases_[phase];
    // Merging happens before the loop, so behaviours enabled during this phase get their first
    // call the next time the phase runs.
    MergePending(list, phase);
    const std::uint8_t bit = phase == kFixed    ? Behaviour::kFixedUpdate
                             : phase == kUpdate ? Behaviour::kUpdate
                                                : Behaviour::kLateUpdate;
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        // A behaviour whose Start has not run yet keeps its place and is passed over until
        // RunPendingStarts has reached it.
        if (b == nullptr || !b->started_ || b->IsDestroyed()) continue;
        const char* hook = phase == kFixed ? "FixedUpdate" : phase == kUpdate ? "Update" : "LateUpdate";
        Guarded(*b, hook, [b, phase] {
            if (phase == kFixed)
                b->FixedUpdate();
            else if (phase == kUpdate)
                b->Update();
            else
                b->LateUpdate();
        });
        // The base hook clears the bit: the behaviour does not override it.
        if (list.items[i] == b && !(b->phases_ & bit)) {
            // Reached only if the slot still holds b. A hook that disabled or freed its behaviour
            // has nulled the slot, and b is then not touched again. With the bit cleared, later
            // enabling does not list it for this phase either.
            list.items[i] = nullptr;
            b->phaseSlot_[phase] = -1;
            list.dirty = true;
        }
    }
    Compact(list, phase);
}

void World::RunFixedUpdate() {
    // Counted before the routines are asked: a FixedStep wait with afterFrame 7 is due once this
    // reads 8.
    ++fixedStepCount_;
    RunPhase(kFixed);
}
void World::RunUpdate() {
    RunPhase(kUpdate);
}
void World::RunLateUpdate() {
    RunPhase(kLate);
}

void World::BroadcastApplicationPause(bool paused) {
    for (SceneObject* o : Objects()) {
        // Asked for each object in turn, because the hook of an earlier one may have deactivated
        // it since the list was taken.
        if (!o->activeInHierarchy()) continue;
        // Goes by index and reads the size anew each time, so a hook may add components to its own
        // object.
        for (std::size_t i = 0; i < o->Components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->Components()[i].get());
            if (b == nullptr || !b->isActiveAndEnabled()) continue;
            Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
        }
    }
}

// ---- routines ----

void World::Count(detail::RoutineState& s) {
    if (s.hostBehaviour == nullptr) return;
    // The count lets StopRoutinesOf return at once for a behaviour with no live routines, without
    // scanning the list.
    ++s.hostBehaviour->liveRoutines_;
    s.counted = true;
}

void World::Uncount(detail::RoutineState& s) {
    // Makes the call repeatable: a routine stopped during its own step is uncounted by StopRoutine
    // and passes here again through Retire.
    if (!s.counted) return;
    s.counted = false;
    // The host's memory may be gone only once the host is destroyed, and then its count no longer matters.
    if (auto host = s.host.lock(); host && host->alive) --s.hostBehaviour->liveRoutines_;
}

RoutineHandle World::StartRoutine(Behaviour* host, Routine routine, const Lifetime* lifetime) {
    if (!routine) return {};
    if (host == nullptr || host->IsDestroyed() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError("Cannot start a routine on " +
                        (host ? host->gameObject()->name() : std::string("nothing")) +
                        ": the object is inactive");
        return {};
    }
    // A lifetime that is already over yields an empty handle without an error message.
    if (lifetime != nullptr && !lifetime->alive()) return {};
    auto s = std::make_shared<detail::RoutineState>();
    // The coroutine frame now belongs to the state, and whoever ends the routine must destroy it
    // through this handle.
    s->handle = routine.Release();
    s->handle.promise().state = s.get();
    s->host = host->LifeToken();
    s->hostBehaviour = host;
    s->hostName = host->gameObject()->name();
    if (lifetime != nullptr) {
        s->lifetime = lifetime->Token();
        s->hasLifetime = true;
    }
    s->sequence = NextSequence();
    // Listed and counted before the first step, so code in that step that stops the host's
    // routines finds this one too. The local pointer keeps the state alive throughout.
    routines_.push_back(s);
    Count(*s);
    RoutineHandle h(s);
    Resume(*s);
    return h;
}

std::shared_ptr<detail::RoutineState> World::StartNested(detail::RoutineState& parent, Routine routine) {
    if (!routine) return nullptr;
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = routine.Release();
    s->handle.promise().state = s.get();
    // A nested routine takes over host and lifetime from its parent, so whatever ends those ends
    // both routines.
    s->host = parent.host;
    s->hostBehaviour = parent.hostBehaviour;
    s->hostName = parent.hostName;
    s->lifetime = parent.lifetime;
    s->hasLifetime = parent.hasLifetime;
    s->sequence = NextSequence();
    routines_.push_back(s);
    Count(*s);
    // The first step runs here, so the returned state may already be finished.
    Resume(*s);
    return s;
}

void World::StopRoutine(const RoutineHandle& h) {
    auto s = h.State().lock();
    if (!s || s->finished || s->stopped) return;
    s->stopped = true;
    routinesDirty_ = true;
    Uncount(*s);
    // A frame that is executing cannot be destroyed; Resume retires it when the step returns. A
    // suspended one is destroyed now, which runs the destructors of its locals.
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
}

void World::StopRoutinesOf(const Behaviour* host) {
    if (host->liveRoutines_ == 0) return;
    // Goes by index because those destructors may start routines and so grow the list. Stopped
    // entries stay in place until CompactRoutines.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::RoutineState& s = *routines_[i];
        if (s.hostBehaviour == host && !s.finished && !s.stopped) StopRoutine(RoutineHandle(routines_[i]));
    }
}

void World::Resume(detail::RoutineState& s) {
    if (!s.handle || s.stopped || s.finished) return;
    // Tells StopRoutine to leave the frame alone and CompactRoutines to keep the entry while the
    // step is under way.
    s.running = true;
    s.handle.resume();
    s.running = false;
    // Asked before Retire, which destroys the frame and leaves the handle empty.
    if (s.handle.done()) s.finished = true;
    if (s.finished || s.stopped) Retire(s);
}

void World::Retire(detail::RoutineState& s) {
    // The frame goes before the waiters are woken, so they continue with the ended routine's
    // locals already destroyed.
    s.handle.destroy();
    s.handle = {};
    routinesDirty_ = true;
    Uncount(s);
    WakeWaiters(s);
}

void World::WakeWaiters(detail::RoutineState& s) {
    if (s.waiter.expired() && s.moreWaiters.empty()) return;
    // Still waiting for this one: a waiter may have been stopped, or gone on when this one was stopped.
    auto waiting = [&s](const detail::RoutineState& w) {
        return w.wait.kind == detail::WaitKind::Routine && !w.running && w.handle &&
               w.wait.nested.lock().get() == &s;
    };
    auto resume = [this](detail::RoutineState& w) {
        w.wait.kind = detail::WaitKind::None;
        Resume(w);
    };
    // They go on in the same frame, in the order they were started (held here: resuming may end others).
    std::shared_ptr<detail::RoutineState> first = s.waiter.lock();
    // The waiter links are emptied before anything is resumed. The usual single waiter is handled
    // without building a list.
    s.waiter.reset();
    if (s.moreWaiters.empty()) {
        if (first && waiting(*first)) resume(*first);
        return;
    }
    std::vector<std::shared_ptr<detail::RoutineState>> all;
    all.reserve(s.moreWaiters.size() + 1);
    if (first) all.push_back(std::move(first));
    for (const auto& w : s.moreWaiters) {
        if (auto locked = w.lock()) all.push_back(std::move(locked));
    }
    s.moreWaiters.clear();
    // For example, a first waiter with sequence 12 and further ones with 7 and 9 go on as 7, 9,
    // 12.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    for (const auto& w : all) {
        // Tested just before each one, since resuming an earlier waiter may have stopped this one.
        if (waiting(*w)) resume(*w);
    }
}

void World::EndByException(detail::RoutineState& s, const char* what) {
    detail::LogRoutineException(s, what);
    // The condition may have stopped its own routine before throwing.
    if (s.finished || s.stopped || !s.handle) return;
    s.finished = true;
    // Retire wakes the waiters, so a routine waiting for this one goes on as it would after a
    // normal end.
    Retire(s);
}

namespace {
bool HostGone(const detail::RoutineState& s) {
    auto host = s.host.lock();
    if (!host || !host->alive) return true;
    // The flag tells a routine started without a lifetime from one whose lifetime has expired; the
    // weak pointer locks to null in both cases.
    if (s.hasLifetime) {
        auto lt = s.lifetime.lock();
        if (!lt || !lt->alive) return true;
    }
    return false;
}
}  // namespace

bool World::IsDue(const detail::RoutineState& s, detail::WaitKind phaseKind) const {
    using detail::WaitKind;
    const auto& c = runtime_.clock();
    const auto& w = s.wait;
    // The fixed-step and end-of-frame passes answer for their own kind alone; the remaining kinds
    // are decided in the frame pass.
    if (phaseKind == WaitKind::FixedStep)
        return w.kind == WaitKind::FixedStep && fixedStepCount_ > w.afterFrame;
    if (phaseKind == WaitKind::EndOfFrame)
        return w.kind == WaitKind::EndOfFrame && c.frameCount > w.afterFrame;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return c.frameCount > w.afterFrame;
        case WaitKind::Seconds:
            // Both conditions count: with afterFrame 10 and until 2.0, the wait is not due in
            // frame 10 even at time 2.0, but it is in frame 11 at time 2.01.
            return c.frameCount > w.afterFrame && c.time >= w.until;
        case WaitKind::RealSeconds:
            return c.realTime >= w.until;
        case WaitKind::Until:
        case WaitKind::Poll:
            // An empty predicate counts as fulfilled, here and for While, so such a routine goes
            // on instead of waiting forever.
            return !w.predicate || w.predicate();
        case WaitKind::While:
            return !w.predicate || !w.predicate();
        case WaitKind::Routine: {
            // One that ended inside its own step woke its waiters then; this catches one stopped from
            // outside.
            auto t = w.nested.lock();
            return !t || t->finished || t->stopped;
        }
        default:
            return false;
    }
}

void World::ResumeWhere(detail::WaitKind phaseKind) {
    // Routines started during the pass are added behind n. They have had their first step already
    // and are first considered in the next pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = routines_[i].get();
        if (s->finished || s->stopped || s->running || !s->handle) continue;
        // A lifetime that ended does not stop its routines by itself; they are stopped here, at
        // the next pass.
        if (HostGone(*s)) {
            StopRoutine(RoutineHandle(routines_[i]));
            continue;
        }
        // A condition that throws ends its routine, as a throw from the routine's own code does; the frame
        // and the other routines go on.
        bool due = false;
        try {
            due = IsDue(*s, phaseKind);
        } catch (const std::exception& e) {
            EndByException(*s, e.what());
            continue;
        } catch (...) {
            EndByException(*s, "unknown exception");
            continue;
        }
        if (due) Resume(*routines_[i]);
    }
    // Entries are removed only after the loop, because it relies on fixed indices.
    CompactRoutines();
}

void World::ResumeFrameRoutines() {
    ResumeWhere(detail::WaitKind::None);
}
void World::ResumeFixedRoutines() {
    ResumeWhere(detail::WaitKind::FixedStep);
}
void World::ResumeEndOfFrameRoutines() {
    inEndOfFrame_ = true;
    ResumeWhere(detail::WaitKind::EndOfFrame);
    inEndOfFrame_ = false;
}

void World::CompactRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    // A stopped routine that is still inside its step is kept. Retire sets the dirty mark again
    // when that step returns, so a later call removes it.
    std::erase_if(routines_, [](const auto& s) { return (s->finished || s->stopped) && !s->running; });
}

// ---- destruction ----

void World::QueueDestroy(Object* target, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The token is stored with the pointer so the flush can tell whether the target has gone
        // in the meantime. A delay of 2 at time 10 falls due at the first flush with time 12 or
        // later.
        delayedDestroys_.push_back({target->LifeToken(), target, runtime_.clock().time + delaySeconds});
        return;
    }
    destroyQueue_.push_back(target);
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        // The whole subtree reads as destroyed at once, and its routines stop now. The kept list serves the
        // outermost call; one made from inside it (a stopped routine's clean-up that destroys) has its own.
        const bool outer = !queueing_;
        std::vector<SceneObject*> own;
        std::vector<SceneObject*>& tree = outer ? queueTree_ : own;
        queueing_ = true;
        tree.clear();
        tree.push_back(obj);
        // The list grows while it is walked, parents before their children, until the whole
        // subtree is in it.
        for (std::size_t i = 0; i < tree.size(); ++i) {
            for (Transform* c : tree[i]->transform()->Children()) tree.push_back(c->gameObject());
        }
        for (SceneObject* o : tree) {
            for (auto& c : o->Components()) {
                // Done before the tokens are cleared, so clean-up code in the destroyed frames
                // still sees these objects as alive.
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(b);
            }
        }
        // Destruction marks are set after hooks run (OnDisable/OnDestroy still see a live object)...
        // ...but handles must read null now: mark every component and object.
        for (SceneObject* o : tree) {
            // Lets the flush skip a component that was queued separately when its whole object
            // goes anyway.
            o->destroyQueued_ = true;
        }
        for (SceneObject* o : tree) {
            for (auto& c : o->Components()) static_cast<Object*>(c.get())->LifeToken()->alive = false;
            o->LifeToken()->alive = false;
        }
        tree.clear();
        if (outer) queueing_ = false;
    } else if (auto* b = dynamic_cast<Behaviour*>(target)) {
        StopRoutinesOf(b);
        target->LifeToken()->alive = false;
    } else {
        target->LifeToken()->alive = false;
    }
}

void World::RunDestroyHooks(SceneObject& obj) {
    // Parent before children, as deactivation does.
    for (auto& c : obj.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b == nullptr) continue;
        if (b->enabledNotified_) {
            b->enabledNotified_ = false;
            OnBehaviourDisabled(*b);
            Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
        }
    }
    // A second loop, so every behaviour of the object has had its OnDisable before the first
    // OnDestroy. Behaviours that never woke get no OnDestroy.
    for (auto& c : obj.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b == nullptr) continue;
        OnBehaviourDisabled(*b);
        if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    for (Transform* child : obj.transform()->Children()) RunDestroyHooks(*child->gameObject());
}

void World::FreeObject(SceneObject* obj, bool unlinkFromParent) {
    Transform* t = obj->transform();
    // Children first. They go with this object, so they leave its list all at once, not one by one.
    std::vector<Transform*> children;
    // Taking the whole list at once leaves nothing for the children to unlink themselves from,
    // which is why they are freed with unlinkFromParent false.
    children.swap(t->children_);
    for (Transform* c : children) {
        c->parent_ = nullptr;
        FreeObject(c->gameObject(), false);
    }
    if (unlinkFromParent) {
        if (Transform* p = t->parent()) p->RemoveChild(t);
    }
    t->parent_ = nullptr;
    for (auto& c : obj->Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // The phase lists and the start queue hold raw pointers, so both must let go of the
            // behaviour before the delete.
            OnBehaviourDisabled(*b);
            DropPendingStart(*b);
        }
    }
    Unlink(obj);
    delete obj;
}

void World::FlushDestroyed() {
    const double now = runtime_.clock().time;
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        auto t = d.token.lock();
        if (!t || !t->alive) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (d.due <= now) {
            // Copied first, since erasing the entry invalidates d. The index stays put because the
            // next entry moves into its place.
            Object* target = d.target;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            QueueDestroy(target, 0.0f);
        } else {
            ++i;
        }
    }
    if (destroyQueue_.empty()) return;
    // The kept lists serve the outermost flush; one started from inside it (a scene change in OnDestroy)
    // uses lists of its own.
    const bool outer = !flushing_;
    std::vector<Object*> ownBatch;
    std::vector<SceneObject*> ownObjects, ownTops;
    std::vector<Object*>& batch = outer ? flushBatch_ : ownBatch;
    std::vector<SceneObject*>& objects = outer ? flushObjects_ : ownObjects;
    std::vector<SceneObject*>& tops = outer ? flushTops_ : ownTops;
    flushing_ = true;
    // Hooks may destroy more: loop until the queue is empty.
    while (!destroyQueue_.empty()) {
        batch.clear();
        // The swap leaves an empty queue for whatever the hooks destroy; that becomes the batch of
        // the next round.
        batch.swap(destroyQueue_);
        objects.clear();
        tops.clear();
        for (Object* target : batch) {
            if (auto* obj = dynamic_cast<SceneObject*>(target)) {
                objects.push_back(obj);
            } else if (auto* comp = dynamic_cast<Component*>(target)) {
                SceneObject* owner = comp->gameObject();
                if (owner->destroyQueued_) continue;  // goes with its object
                if (auto* b = dynamic_cast<Behaviour*>(comp)) {
                    if (b->enabledNotified_) {
                        b->enabledNotified_ = false;
                        OnBehaviourDisabled(*b);
                        Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
                    }
                    OnBehaviourDisabled(*b);
                    DropPendingStart(*b);
                    if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                auto& comps = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->Components());
                auto it = std::find_if(comps.begin(), comps.end(),
                                       [comp](const auto& p) { return p.get() == comp; });
                // Erasing the owning pointer frees the component, so the hooks and the removal
                // from the lists have to come first.
                if (it != comps.end()) comps.erase(it);
            }
        }
        // Only the topmost destroyed objects: children go with them. The batch is marked so that finding
        // an object's destroyed ancestor walks its parent chain only.
        for (SceneObject* o : objects) o->destroyMark_ = SceneObject::kInDestroyBatch;
        // If A, its child B and then A again were queued, the first A becomes a top, B is skipped
        // for its marked parent, and the second A is skipped for its own mark, so A is freed once.
        for (SceneObject* o : objects) {
            if (o->destroyMark_ == SceneObject::kDestroyTop) continue;  // listed twice
            bool underAnother = false;
            for (Transform* p = o->transform()->parent(); p != nullptr && !underAnother; p = p->parent())
                underAnother = p->gameObject()->destroyMark_ != 0;
            if (!underAnother) {
                o->destroyMark_ = SceneObject::kDestroyTop;
                tops.push_back(o);
            }
        }
        for (SceneObject* o : objects) o->destroyMark_ = 0;
        // Hooks run for all the tops before any of them is freed, so a hook can still reach other
        // objects of the same batch.
        for (SceneObject* o : tops) RunDestroyHooks(*o);
        for (SceneObject* o : tops) FreeObject(o, true);
    }
    batch.clear();
    objects.clear();
    tops.clear();
    // A nested flush leaves the flag set, because the outer one is still using the kept lists.
    if (outer) flushing_ = false;
}

void World::DestroyNonPersistent() {
    // Works on a copy of the root list. Persistence is asked of roots alone; children share the
    // fate of their root.
    for (SceneObject* root : RootObjects()) {
        if (!root->isPersistent()) QueueDestroy(root, 0.0f);
    }
    FlushDestroyed();
}

void World::DestroyEverything() {
    tearingDown_ = true;
    for (SceneObject* root : RootObjects()) QueueDestroy(root, 0.0f);
    FlushDestroyed();
    // Ends the routines that survived the flush, such as those started by hooks on objects not
    // queued, while their hosts still exist.
    for (auto& s : routines_) {
        s->stopped = true;
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
    routines_.clear();
    // Objects created by hooks during the flush were not queued; they are freed here without a
    // call to the destroy hooks.
    while (firstObject_ != nullptr) {
        SceneObject* o = firstObject_;
        Unlink(o);
        delete o;
    }
}

}  // namespace engine
