#pragma once
// Scene objects: a name, a tag, a layer (0-31), an own active flag and the derived active-in-hierarchy
// state, one Transform (always the first component) and an ordered list of components.
//
// Activation: SetActive updates activeInHierarchy of the whole subtree first, then calls OnEnable/OnDisable
// parent before children (so a disable hook already sees the object inactive); SetActive(false) from inside
// an OnDisable of the same object is a no-op. Deactivating an object stops the routines of its behaviours.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Template;

class SceneObject : public Object {
public:
    // Creates an object in the world, as a root or under `parent` (local pose identity).
    static SceneObject* Create(std::string name = "GameObject", SceneObject* parent = nullptr);
    // Same, with a Transform subtype (RectTransform) in place of the plain Transform.
    template <class TTransform>
    static SceneObject* CreateWith(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    // Marked as never moving (level geometry, fixed props): hits do not push its rigid body.
    bool isStatic() const { return static_; }
    void set_isStatic(bool on) { static_ = on; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    bool isPersistent() const { return persistent_; }

    // Awake (and OnEnable) run inside this call when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            if constexpr (requires { T::kExecutionOrder; }) {
                static_cast<Behaviour*>(raw)->executionOrder_ = T::kExecutionOrder;
            }
            static_cast<Behaviour*>(raw)->contactHooks_ = Behaviour::ContactHooksOf<T>();
        }
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object, then its descendants depth first; only active ones unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors; only active ones unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Counts the components added so far, so that what caches an object's components knows to look again.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    // The template this object was built from (null for objects made in code).
    const Template* sourceTemplate() const { return template_; }
    void SetSourceTemplate(const Template* t) { template_ = t; }

    // The first live root object with this name in the world, else null.
    static SceneObject* Find(const std::string& name);
    static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    // For the world and the transform.
    void Attach(std::unique_ptr<Component> c);
    void RefreshActiveInHierarchy();
    // Runs the activation hooks of the behaviours of objects whose activeInHierarchy changed.
    static void ApplyActivation(const std::vector<SceneObject*>& changed);

    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(SceneObject* obj);
    SceneObject() = default;
    static SceneObject* CreateRaw(std::string name);
    void InstallTransform(std::unique_ptr<Transform> t, SceneObject* parent);
    void CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool static_ = false;
    bool destroyQueued_ = false;
    // The world's marks while it works out which destroyed objects are topmost.
    static constexpr std::uint8_t kInDestroyBatch = 1, kDestroyTop = 2;
    std::uint8_t destroyMark_ = 0;
    // The world's list of objects (it owns them through it).
    SceneObject* prevInWorld_ = nullptr;
    SceneObject* nextInWorld_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsVersion_ = 0;
    const Template* template_ = nullptr;
};

// Destroys an object (with its children) or a single component: marks at once, frees at the end of the
// frame, after OnDisable and OnDestroy. A delay in seconds of scaled time postpones the destruction.
void Destroy(Object* target, float delaySeconds = 0.0f);
// Moves a root object into the persistent set that survives scene loads.
void DontDestroyOnLoad(SceneObject* obj);

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class TTransform>
SceneObject* SceneObject::CreateWith(std::string name, SceneObject* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    SceneObject* o = CreateRaw(std::move(name));
    o->InstallTransform(std::make_unique<TTransform>(), parent);
    return o;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->Children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        const SceneObject* o = t->gameObject();
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject()->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject()->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject()->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject()->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
