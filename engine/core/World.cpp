#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

World::World(Runtime& runtime) : runtime_(runtime) {}

World::~World() = default;

void World::LogHookException(const Component& where, const char* hook, const char* what) {
    const SceneObject* o = where.gameObject();
    Debug::LogException((o ? o->name() : std::string("?")) + ": " + hook + ": " + what);
}

SceneObject* World::Adopt(std::unique_ptr<SceneObject> obj) {
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    return raw;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) {
        if (!o->IsDestroyed()) out.push_back(o.get());
    }
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_) {
        if (!o->IsDestroyed() && o->transform()->parent() == nullptr) out.push_back(o.get());
    }
    return out;
}

int World::AddLayerListener(ObjectListener l) {
    layerListeners_.emplace_back(nextListener_, std::move(l));
    return nextListener_++;
}

void World::RemoveLayerListener(int token) {
    std::erase_if(layerListeners_, [token](const auto& p) { return p.first == token; });
}

void World::NotifyLayerChanged(SceneObject& obj) {
    for (auto& [token, l] : layerListeners_) l(obj);
}

// ---- behaviours and phases ----

void World::OnBehaviourActivated(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Guarded(b, "Awake", [&b] { b.Awake(); });
    }
    if (b.IsDestroyed() || !b.enabled_ || !b.gameObject()->activeInHierarchy() || b.enabledNotified_) return;
    b.enabledNotified_ = true;
    OnBehaviourEnabled(b);
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
}

void World::OnBehaviourDeactivated(Behaviour& b) {
    if (b.enabledNotified_) {
        b.enabledNotified_ = false;
        OnBehaviourDisabled(b);
        Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
    }
    StopRoutinesOf(&b);
}

void World::OnBehaviourEnabled(Behaviour& b) {
    const std::uint8_t bits[kPhaseCount] = {Behaviour::kFixedUpdate, Behaviour::kUpdate,
                                            Behaviour::kLateUpdate};
    for (int p = 0; p < kPhaseCount; ++p) {
        if (b.phases_ & bits[p]) phases_[p].pending.push_back(&b);
    }
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStarts_.push_back(&b);
    }
}

void World::OnBehaviourDisabled(Behaviour& b) {
    for (auto& list : phases_) {
        for (auto*& e : list.items) {
            if (e == &b) {
                e = nullptr;
                list.dirty = true;
            }
        }
        std::erase(list.pending, &b);
    }
}

namespace {
bool RunsBefore(const Behaviour* a, const Behaviour* b, std::uint64_t sa, std::uint64_t sb) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return sa < sb;
}
}  // namespace

void World::MergePending(PhaseList& list) {
    if (list.pending.empty()) return;
    Compact(list);
    auto less = [](const Behaviour* a, const Behaviour* b) {
        return RunsBefore(a, b, static_cast<const Component*>(a)->sequence_,
                          static_cast<const Component*>(b)->sequence_);
    };
    std::sort(list.pending.begin(), list.pending.end(), less);
    const std::size_t mid = list.items.size();
    list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
    list.pending.clear();
    std::inplace_merge(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(mid),
                       list.items.end(), less);
}

void World::Compact(PhaseList& list) {
    if (!list.dirty) return;
    std::erase(list.items, nullptr);
    list.dirty = false;
}

void World::RunPendingStarts() {
    // Starts queued by Starts run in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        Guarded(*b, "Start", [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

void World::RunPhase(PhaseIndex phase) {
    PhaseList& list = phases_[phase];
    MergePending(list);
    const std::uint8_t bit = phase == kFixed    ? Behaviour::kFixedUpdate
                             : phase == kUpdate ? Behaviour::kUpdate
                                                : Behaviour::kLateUpdate;
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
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
            list.items[i] = nullptr;
            list.dirty = true;
        }
    }
    Compact(list);
}

void World::RunFixedUpdate() {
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
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->Components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->Components()[i].get());
            if (b == nullptr || !b->isActiveAndEnabled()) continue;
            Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
        }
    }
}

// ---- routines ----

RoutineHandle World::StartRoutine(Behaviour* host, Routine routine, const Lifetime* lifetime) {
    if (!routine) return {};
    if (host == nullptr || host->IsDestroyed() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError("Cannot start a routine on " +
                        (host ? host->gameObject()->name() : std::string("nothing")) +
                        ": the object is inactive");
        return {};
    }
    if (lifetime != nullptr && !lifetime->alive()) return {};
    auto s = std::make_shared<detail::RoutineState>();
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
    routines_.push_back(s);
    RoutineHandle h(s);
    Resume(*s);
    return h;
}

std::shared_ptr<detail::RoutineState> World::StartNested(detail::RoutineState& parent, Routine routine) {
    if (!routine) return nullptr;
    auto s = std::make_shared<detail::RoutineState>();
    s->handle = routine.Release();
    s->handle.promise().state = s.get();
    s->host = parent.host;
    s->hostBehaviour = parent.hostBehaviour;
    s->hostName = parent.hostName;
    s->lifetime = parent.lifetime;
    s->hasLifetime = parent.hasLifetime;
    s->sequence = NextSequence();
    routines_.push_back(s);
    Resume(*s);
    return s;
}

void World::StopRoutine(const RoutineHandle& h) {
    auto s = h.State().lock();
    if (!s || s->finished || s->stopped) return;
    s->stopped = true;
    routinesDirty_ = true;
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
}

void World::StopRoutinesOf(const Behaviour* host) {
    for (auto& s : routines_) {
        if (s->hostBehaviour == host && !s->finished && !s->stopped) StopRoutine(RoutineHandle(s));
    }
}

void World::Resume(detail::RoutineState& s) {
    if (!s.handle || s.stopped || s.finished) return;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.finished = true;
    if (s.finished || s.stopped) Retire(s);
}

void World::Retire(detail::RoutineState& s) {
    s.handle.destroy();
    s.handle = {};
    routinesDirty_ = true;
    // A routine awaiting this one goes on in the same frame.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        detail::RoutineState* w = routines_[i].get();
        if (w->wait.kind == detail::WaitKind::Routine && !w->running && w->handle &&
            w->wait.nested.lock().get() == &s) {
            w->wait.kind = detail::WaitKind::None;
            Resume(*routines_[i]);
        }
    }
}

void World::EndByException(detail::RoutineState& s, const char* what) {
    detail::LogRoutineException(s, what);
    // The condition may have stopped its own routine before throwing.
    if (s.finished || s.stopped || !s.handle) return;
    s.finished = true;
    Retire(s);
}

namespace {
bool HostGone(const detail::RoutineState& s) {
    auto host = s.host.lock();
    if (!host || !host->alive) return true;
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
    if (phaseKind == WaitKind::FixedStep)
        return w.kind == WaitKind::FixedStep && fixedStepCount_ > w.afterFrame;
    if (phaseKind == WaitKind::EndOfFrame)
        return w.kind == WaitKind::EndOfFrame && c.frameCount > w.afterFrame;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return c.frameCount > w.afterFrame;
        case WaitKind::Seconds:
            return c.frameCount > w.afterFrame && c.time >= w.until;
        case WaitKind::RealSeconds:
            return c.realTime >= w.until;
        case WaitKind::Until:
        case WaitKind::Poll:
            return !w.predicate || w.predicate();
        case WaitKind::While:
            return !w.predicate || !w.predicate();
        case WaitKind::Routine: {
            auto t = w.nested.lock();
            return !t || t->finished || t->stopped;
        }
        default:
            return false;
    }
}

void World::ResumeWhere(detail::WaitKind phaseKind) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineState* s = routines_[i].get();
        if (s->finished || s->stopped || s->running || !s->handle) continue;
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
    std::erase_if(routines_, [](const auto& s) { return (s->finished || s->stopped) && !s->running; });
}

// ---- destruction ----

void World::QueueDestroy(Object* target, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({target->LifeToken(), target, runtime_.clock().time + delaySeconds});
        return;
    }
    destroyQueue_.push_back(target);
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        // The whole subtree reads as destroyed at once, and its routines stop now.
        std::vector<SceneObject*> tree;
        tree.push_back(obj);
        for (std::size_t i = 0; i < tree.size(); ++i) {
            for (Transform* c : tree[i]->transform()->Children()) tree.push_back(c->gameObject());
        }
        for (SceneObject* o : tree) {
            for (auto& c : o->Components()) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(b);
            }
        }
        // Destruction marks are set after hooks run (OnDisable/OnDestroy still see a live object)...
        // ...but handles must read null now: mark every component and object.
        for (SceneObject* o : tree) {
            o->destroyQueued_ = true;
        }
        for (SceneObject* o : tree) {
            for (auto& c : o->Components()) static_cast<Object*>(c.get())->LifeToken()->alive = false;
            o->LifeToken()->alive = false;
        }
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
    for (auto& c : obj.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b == nullptr) continue;
        OnBehaviourDisabled(*b);
        if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    for (Transform* child : obj.transform()->Children()) RunDestroyHooks(*child->gameObject());
}

void World::FreeObject(SceneObject* obj) {
    // Children first, then unlink from the parent.
    const auto children = obj->transform()->Children();
    for (Transform* c : children) FreeObject(c->gameObject());
    if (Transform* p = obj->transform()->parent()) p->RemoveChild(obj->transform());
    obj->transform()->parent_ = nullptr;
    obj->transform()->children_.clear();
    for (auto& c : obj->Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            OnBehaviourDisabled(*b);
            std::erase(pendingStarts_, b);
        }
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it != objects_.end()) objects_.erase(it);
}

void World::FlushDestroyed() {
    const double now = runtime_.clock().time;
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        auto t = d.token.lock();
        if (!t || !t->alive) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (d.due <= now) {
            Object* target = d.target;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            QueueDestroy(target, 0.0f);
        } else {
            ++i;
        }
    }
    // Hooks may destroy more: loop until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        std::vector<SceneObject*> objects;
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
                    std::erase(pendingStarts_, b);
                    if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                auto& comps = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->Components());
                auto it = std::find_if(comps.begin(), comps.end(),
                                       [comp](const auto& p) { return p.get() == comp; });
                if (it != comps.end()) comps.erase(it);
            }
        }
        // Only the topmost destroyed objects: children go with them.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects) {
            bool underAnother = false;
            for (Transform* p = o->transform()->parent(); p != nullptr; p = p->parent()) {
                if (std::find(objects.begin(), objects.end(), p->gameObject()) != objects.end())
                    underAnother = true;
            }
            if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (SceneObject* o : tops) RunDestroyHooks(*o);
        for (SceneObject* o : tops) FreeObject(o);
    }
}

void World::DestroyNonPersistent() {
    for (SceneObject* root : RootObjects()) {
        if (!root->isPersistent()) QueueDestroy(root, 0.0f);
    }
    FlushDestroyed();
}

void World::DestroyEverything() {
    tearingDown_ = true;
    for (SceneObject* root : RootObjects()) QueueDestroy(root, 0.0f);
    FlushDestroyed();
    for (auto& s : routines_) {
        s->stopped = true;
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
    routines_.clear();
    objects_.clear();
}

}  // namespace engine
