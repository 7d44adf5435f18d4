/*
 * Creates scene objects, attaches their components and carries active-state changes down the tree.
 * Create gives a bare object to the world, which owns it, and then installs the transform at the
 * front of the component list. SetActive and reparenting meet in RefreshActiveInHierarchy, which
 * first updates the flags of the subtree and only then runs the hooks. Whatever needs the world
 * finds it through the current runtime and throws InvalidOperationError when there is none.
 */
#include "engine/core/SceneObject.h"

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
World& CurrentWorld() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) throw InvalidOperationError("Scene objects need a running runtime");
    return rt->world();
}
}  // namespace

// Activation hooks for the objects whose activeInHierarchy changed, parent before children.
void SceneObject::ApplyActivation(const std::vector<SceneObject*>& changed) {
    World& w = CurrentWorld();
    for (SceneObject* o : changed) {
        if (o->IsDestroyed()) continue;
        // The direction is fixed before the object's hooks run. If a hook flips the object back,
        // the nested change has already run its own hooks, so the loop stops instead of calling
        // hooks for a state that is gone.
        const bool nowActive = o->activeInHierarchy();
        // Components may be added by hooks: walk by index, and re-check state before each call.
        for (std::size_t i = 0; i < o->Components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(o->Components()[i].get());
            if (b == nullptr || b->IsDestroyed()) continue;
            if (nowActive) {
                if (!o->activeInHierarchy()) break;
                w.OnBehaviourActivated(*b);
            } else {
                if (o->activeInHierarchy()) break;
                w.OnBehaviourDeactivated(*b);
            }
        }
    }
}

SceneObject* SceneObject::CreateRaw(std::string name) {
    World& w = CurrentWorld();
    // The constructor is private, so make_unique cannot reach it.
    auto obj = std::unique_ptr<SceneObject>(new SceneObject());
    obj->name_ = std::move(name);
    // Room for the transform and a few components in one allocation.
    obj->components_.reserve(4);
    return w.Adopt(std::move(obj));
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject* o = CreateRaw(std::move(name));
    o->InstallTransform(std::make_unique<Transform>(), parent);
    return o;
}

void SceneObject::InstallTransform(std::unique_ptr<Transform> t, SceneObject* parent) {
    transform_ = t.get();
    t->object_ = this;
    t->sequence_ = CurrentWorld().NextSequence();
    // Moving the unique_ptr does not move the Transform itself, so transform_ stays valid.
    components_.insert(components_.begin(), std::move(t));
    if (parent != nullptr) {
        // Keeps the local pose and also takes over the parent's active state, so an object created
        // under an inactive parent becomes inactive in the hierarchy here.
        transform_->SetParent(parent->transform(), false);
    }
}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> c) {
    World& w = CurrentWorld();
    Component* raw = c.get();
    raw->object_ = this;
    raw->sequence_ = w.NextSequence();
    components_.push_back(std::move(c));
    ++componentsVersion_;
    // Runs last, so that hooks find the component listed and linked to its object. On an inactive
    // object the call waits until ApplyActivation sees the object turn active.
    if (auto* b = dynamic_cast<Behaviour*>(raw); b != nullptr && activeInHierarchy_ && !IsDestroyed()) {
        w.OnBehaviourActivated(*b);
    }
}

void SceneObject::set_tag(std::string t) {
    if (tag_ == t) return;
    tag_ = std::move(t);
    // Tag changes go out through the layer notification too, so a receiver cannot assume that the
    // layer differs.
    CurrentWorld().NotifyLayerChanged(*this);
}

void SceneObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentError("A layer is a number from 0 to 31");
    if (layer_ == layer) return;
    layer_ = layer;
    CurrentWorld().NotifyLayerChanged(*this);
}

void SceneObject::CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    // Descendants derive their state from this one, so if it stays the same theirs do too and the
    // whole branch is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* child : transform_->Children())
        child->gameObject()->CollectActivationChanges(now, changed);
}

namespace {
// One scratch list per nesting level (activation hooks may activate other objects), kept between calls so
// that showing and hiding pooled objects does not allocate.
class ActivationScratch {
public:
    ActivationScratch() {
        auto& s = Stack();
        if (s.levels.size() <= s.depth) s.levels.push_back(std::make_unique<std::vector<SceneObject*>>());
        // The depth is the index of the next free list: an outer SetActive uses list 0, and one
        // called from its hooks uses list 1.
        list_ = s.levels[s.depth++].get();
        list_->clear();
    }
    ~ActivationScratch() { --Stack().depth; }
    std::vector<SceneObject*>& list() { return *list_; }

private:
    struct Levels {
        // Lists are held by pointer because a nested call may grow this vector while an outer call
        // is still walking its own list.
        std::vector<std::unique_ptr<std::vector<SceneObject*>>> levels;
        std::size_t depth = 0;
    };
    static Levels& Stack() {
        static Levels levels;
        return levels;
    }
    std::vector<SceneObject*>* list_;
};
}  // namespace

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    const bool parentActive = p == nullptr || p->gameObject()->activeInHierarchy();
    ActivationScratch scratch;
    CollectActivationChanges(parentActive, scratch.list());
    ApplyActivation(scratch.list());
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Under an inactive parent only this flag changes; the derived state stays false, so no hooks
    // run.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

SceneObject* SceneObject::Find(const std::string& name) {
    // Checks active objects at any depth, not just roots, and returns the first match in the
    // world's order.
    for (SceneObject* o : CurrentWorld().Objects()) {
        if (o->activeInHierarchy() && o->name() == name) return o;
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : CurrentWorld().Objects()) {
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    }
    return out;
}

void Destroy(Object* target, float delaySeconds) {
    if (target == nullptr || target->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(target) != nullptr) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    CurrentWorld().QueueDestroy(target, delaySeconds);
}

void DontDestroyOnLoad(SceneObject* obj) {
    if (obj == nullptr || obj->IsDestroyed()) return;
    if (obj->transform()->parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + obj->name());
        return;
    }
    // The mark lasts while the object stays a root: Transform::SetParent clears it once the object
    // gets a parent.
    obj->persistent_ = true;
}

}  // namespace engine
