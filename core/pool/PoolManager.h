#pragma once
// One pool per template; every copy is made under the persistent ObjectPoolRoot, so idle copies survive
// scene loads. Copies handed out by SpawnObject are tracked by instance id until ReleaseObject returns them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/pool/ObjectPool.h"
#include "core/singleton/PersistentSingleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Template;
}

class ObjectPoolRoot : public PersistentSingleton<ObjectPoolRoot> {
public:
    static constexpr const char* kTypeName = "ObjectPoolRoot";
    // The parent transform of every pooled copy.
    static engine::Transform* Root();
    // The first handed-out (active) copy carrying T, such as the pop-up or screen open now; null when none
    // is.
    template <class T>
    static T* ActiveCopy() {
        for (engine::Transform* c : Root()->Children()) {
            engine::SceneObject* obj = c->gameObject();
            if (!obj->activeSelf()) continue;
            if (auto* found = obj->GetComponent<T>()) return found;
        }
        return nullptr;
    }
};

class PoolManager : public PersistentSingleton<PoolManager> {
public:
    static constexpr const char* kTypeName = "PoolManager";
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    // A null template is refused: nothing is spawned, null is returned and the refusal is logged.
    static engine::SceneObject* SpawnObject(const TemplatePtr& prefab);
    static engine::SceneObject* SpawnObject(const TemplatePtr& prefab, const engine::Vector3& position,
                                            const engine::Quaternion& rotation);
    static void ReleaseObject(engine::SceneObject* clone);
    static void ReleaseObject(engine::SceneObject* obj, bool resetParent);
    static void WarmPool(const TemplatePtr& prefab, int size);
    static void WarmOrDispose(bool isWarm, const TemplatePtr& prefab, int size);
    static void DisposePool(const TemplatePtr& prefab);

    // For tests and diagnostics: the template's pool, or null.
    static const ObjectPool<engine::SceneObject>* PoolOf(const TemplatePtr& prefab);
    static std::size_t HandedOutCount();
    // For tests and diagnostics: every pool with its template, ordered by the template's name (then its
    // file), so that a listing reads the same in every run.
    struct PoolView {
        TemplatePtr prefab;
        const ObjectPool<engine::SceneObject>* pool = nullptr;
    };
    static std::vector<PoolView> Pools();

private:
    struct Entry {
        TemplatePtr prefab;  // keeps the template alive while its pool exists
        std::shared_ptr<ObjectPool<engine::SceneObject>> pool;
    };
    engine::SceneObject* Spawn(const TemplatePtr& prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation);
    void Warm(const TemplatePtr& prefab, int size);
    void Release(engine::SceneObject* obj);
    void Dispose(const TemplatePtr& prefab);
    engine::Transform* root();

    std::unordered_map<const engine::Template*, Entry> templateLookup_;
    // Handed-out copy (by instance id, never reused) -> its pool.
    using InstanceLookup = std::unordered_map<std::int64_t, std::weak_ptr<ObjectPool<engine::SceneObject>>>;
    InstanceLookup instanceLookup_;
    std::vector<InstanceLookup::node_type> spareNodes_;  // reused so that a warm spawn does not allocate
    engine::Weak<engine::Transform> root_;
};
