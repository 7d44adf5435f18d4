#pragma once
// A pool of engine objects made by a factory. Items live in containers in creation order; the list only
// grows (until DisposeAll). GetItem searches the ring starting after the slot handed out last, and grows by
// one when every item is in use. Handed-out items are keyed by their instance id, which is never reused,
// so a destroyed item can never be mistaken for a later object at the same address.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

template <class T>
class ObjectPoolContainer {
public:
    engine::Weak<T> Item;
    bool Used = false;
    void Consume() { Used = true; }
    void Release() { Used = false; }
};

template <class T>
class ObjectPool {
public:
    using Factory = std::function<T*()>;
    using Dispose = std::function<void(T*)>;

    ObjectPool(Factory factoryFunc, Dispose disposeFunc, int initialSize)
        : factoryFunc_(std::move(factoryFunc)), disposeFunc_(std::move(disposeFunc)) {
        list_.reserve(initialSize > 0 ? static_cast<std::size_t>(initialSize) : 0);
        Warm(initialSize);
    }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) CreateContainer();
    }

    // The ring search: probe at most Count slots, each after advancing lastIndex with wrap-around; take
    // the first idle one. An idle item destroyed from outside is replaced in its slot by a fresh copy.
    // When all are in use, append a new container (lastIndex stays where the circle ended).
    T* GetItem() {
        ObjectPoolContainer<T>* container = nullptr;
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            ++lastIndex_;
            if (lastIndex_ > count - 1) lastIndex_ = 0;
            ObjectPoolContainer<T>& c = list_[static_cast<std::size_t>(lastIndex_)];
            if (!c.Used) {
                if (c.Item.Get() == nullptr) c.Item = Make();
                if (c.Item.Get() == nullptr) continue;  // the factory failed: try the next slot
                container = &c;
                break;
            }
        }
        if (container == nullptr) {
            container = CreateContainer();
            if (container == nullptr || container->Item.Get() == nullptr) return nullptr;
        }
        container->Consume();
        T* item = container->Item.Get();
        const std::int64_t id = static_cast<const engine::Object*>(item)->GetInstanceID();
        const std::ptrdiff_t slot = container - list_.data();
        if (!spareNodes_.empty()) {
            // Reuse a node released earlier: a warm pool hands out items without allocating.
            auto node = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            node.key() = id;
            node.mapped() = slot;
            lookup_.insert(std::move(node));
        } else {
            lookup_[id] = slot;
        }
        return item;
    }

    // Marks a handed-out item idle again; anything else is ignored.
    void ReleaseItem(const engine::Object* item) {
        if (item == nullptr) return;
        auto it = lookup_.find(item->GetInstanceID());
        if (it == lookup_.end()) return;
        list_[static_cast<std::size_t>(it->second)].Release();
        spareNodes_.push_back(lookup_.extract(it));
    }
    bool IsHandedOut(std::int64_t instanceId) const { return lookup_.count(instanceId) != 0; }

    // Destroys every item, in use or not, and empties the pool.
    void DisposeAll() {
        for (auto& c : list_) {
            if (T* item = c.Item.Get(); item != nullptr && disposeFunc_) disposeFunc_(item);
        }
        factoryFunc_ = nullptr;
        disposeFunc_ = nullptr;
        lastIndex_ = 0;
        list_.clear();
        lookup_.clear();
        spareNodes_.clear();
    }

    int Count() const { return static_cast<int>(list_.size()); }
    int CountUsedItems() const { return static_cast<int>(lookup_.size()); }
    int lastIndex() const { return lastIndex_; }
    const std::vector<ObjectPoolContainer<T>>& list() const { return list_; }

private:
    T* Make() { return factoryFunc_ ? factoryFunc_() : nullptr; }
    ObjectPoolContainer<T>* CreateContainer() {
        T* item = Make();
        if (item == nullptr) return nullptr;
        list_.push_back(ObjectPoolContainer<T>{engine::Weak<T>(item), false});
        return &list_.back();
    }

    std::vector<ObjectPoolContainer<T>> list_;
    using Lookup = std::unordered_map<std::int64_t, std::ptrdiff_t>;
    Lookup lookup_;  // instance id -> slot
    std::vector<typename Lookup::node_type> spareNodes_;
    Factory factoryFunc_;
    Dispose disposeFunc_;
    int lastIndex_ = 0;
};
