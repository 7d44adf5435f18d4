/*
 * Keeps one ObjectPool per template and remembers which pool each handed-out copy came from. The
 * static functions forward to the singleton, where a spawn finds or creates the template's pool,
 * takes a copy, places it, shows it and records its instance id. A release hides the copy and uses
 * that record to mark its slot idle. Disposing a template forgets its pool and records before the
 * copies are destroyed.
 */
#include "core/pool/PoolManager.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"

engine::Transform* ObjectPoolRoot::Root() {
    return Instance()->transform();
}

engine::Transform* PoolManager::root() {
    // The root is held weakly and fetched again if the cached one has been destroyed.
    if (root_.Get() == nullptr) root_ = ObjectPoolRoot::Root();
    return root_.Get();
}

void PoolManager::Warm(const TemplatePtr& prefab, int size) {
    if (size <= 0 || !prefab) return;
    if (templateLookup_.count(prefab.get()) != 0) return;  // an existing pool is neither enlarged nor shrunk
    const engine::Template* tpl = prefab.get();
    // Runs for the initial fill and again whenever GetItem needs another copy. It holds its own
    // reference to the template, and each copy starts inactive, as an idle one must be.
    auto factory = [this, prefab]() -> engine::SceneObject* {
        engine::SceneObject* copy = engine::Instantiate(prefab, root()->gameObject());
        if (copy != nullptr) copy->SetActive(false);
        return copy;
    };
    auto dispose = [](engine::SceneObject* copy) { engine::Destroy(copy); };
    auto pool = std::make_shared<ObjectPool<engine::SceneObject>>(factory, dispose, size);
    templateLookup_.emplace(tpl, Entry{prefab, std::move(pool)});
}

engine::SceneObject* PoolManager::Spawn(const TemplatePtr& prefab, const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
    if (!prefab) {
        // A missing template (a drop model or effect the content does not have) spawns nothing.
        engine::Debug::LogError("PoolManager.SpawnObject: no template was given; nothing is spawned");
        return nullptr;
    }
    // A template that was never warmed gets a pool of one here; from then on GetItem adds a copy
    // whenever all are in use.
    if (templateLookup_.count(prefab.get()) == 0) Warm(prefab, 1);
    auto it = prefab ? templateLookup_.find(prefab.get()) : templateLookup_.end();
    if (it == templateLookup_.end()) {
        throw engine::KeyNotFoundError("The given key was not present in the dictionary.");
    }
    engine::SceneObject* clone = it->second.pool->GetItem();
    if (clone == nullptr)
        throw engine::InvalidOperationError("The pool could not make a copy of its template");
    // The copy is placed while still inactive, so it does not appear for a moment at the spot
    // where it was last released.
    clone->transform()->SetPositionAndRotation(position, rotation);
    clone->SetActive(true);
    if (!spareNodes_.empty()) {
        auto node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        // A node taken out of the map may have its key changed, so an old record is relabelled
        // with this copy's id and put back.
        node.key() = clone->GetInstanceID();
        node.mapped() = it->second.pool;
        instanceLookup_.insert(std::move(node));
    } else {
        instanceLookup_[clone->GetInstanceID()] = it->second.pool;
    }
    return clone;
}

void PoolManager::Release(engine::SceneObject* obj) {
    if (obj == nullptr || obj->IsDestroyed()) return;  // a copy destroyed with its disposed pool
    obj->SetActive(false);
    auto it = instanceLookup_.find(obj->GetInstanceID());
    // An object without a record, such as one released twice or never spawned here, has been
    // deactivated above, but no pool slot is touched.
    if (it == instanceLookup_.end()) return;
    if (auto pool = it->second.lock()) pool->ReleaseItem(obj);
    spareNodes_.push_back(instanceLookup_.extract(it));
    // The spare node may wait a long time for its next use; clearing its weak pointer keeps it
    // from holding on to the old pool's shared control block.
    spareNodes_.back().mapped().reset();
}

void PoolManager::Dispose(const TemplatePtr& prefab) {
    if (!prefab) return;
    auto it = templateLookup_.find(prefab.get());
    if (it == templateLookup_.end()) return;
    // This reference keeps the pool alive once its entry is erased, since it is still needed for
    // the comparison and for DisposeAll.
    auto pool = it->second.pool;
    templateLookup_.erase(it);
    // Handed-out copies go with the pool: drop their entries too.
    std::erase_if(instanceLookup_, [&pool](const auto& e) {
        auto p = e.second.lock();
        return !p || p == pool;
    });
    // Comes last, so a call back into the manager during the destruction finds neither this pool
    // nor records of its copies.
    pool->DisposeAll();
}

engine::SceneObject* PoolManager::SpawnObject(const TemplatePtr& prefab) {
    return Instance()->Spawn(prefab, engine::Vector3::zero, engine::Quaternion::identity);
}

engine::SceneObject* PoolManager::SpawnObject(const TemplatePtr& prefab, const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
    return Instance()->Spawn(prefab, position, rotation);
}

void PoolManager::ReleaseObject(engine::SceneObject* clone) {
    Instance()->Release(clone);
}

void PoolManager::ReleaseObject(engine::SceneObject* obj, bool resetParent) {
    PoolManager* self = Instance();
    // Release repeats the null and destroyed checks, but they are needed here too because the
    // transform is used before it is called.
    if (resetParent && obj != nullptr && !obj->IsDestroyed()) obj->transform()->SetParent(self->root(), true);
    self->Release(obj);
}

void PoolManager::WarmPool(const TemplatePtr& prefab, int size) {
    Instance()->Warm(prefab, size);
}

void PoolManager::WarmOrDispose(bool isWarm, const TemplatePtr& prefab, int size) {
    if (isWarm) {
        WarmPool(prefab, size);
    } else {
        DisposePool(prefab);
    }
}

void PoolManager::DisposePool(const TemplatePtr& prefab) {
    Instance()->Dispose(prefab);
}

const ObjectPool<engine::SceneObject>* PoolManager::PoolOf(const TemplatePtr& prefab) {
    if (!prefab) return nullptr;
    auto& lookup = Instance()->templateLookup_;
    auto it = lookup.find(prefab.get());
    // The pointer is borrowed: the manager owns the pool, and disposing the template ends its
    // life.
    return it == lookup.end() ? nullptr : it->second.pool.get();
}

std::size_t PoolManager::HandedOutCount() {
    return Instance()->instanceLookup_.size();
}

std::vector<PoolManager::PoolView> PoolManager::Pools() {
    std::vector<PoolView> out;
    for (const auto& [key, entry] : Instance()->templateLookup_)
        out.push_back({entry.prefab, entry.pool.get()});
    std::sort(out.begin(), out.end(), [](const PoolView& a, const PoolView& b) {
        return std::tie(a.prefab->name(), a.prefab->file()) < std::tie(b.prefab->name(), b.prefab->file());
    });
    return out;
}
