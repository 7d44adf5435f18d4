#pragma once
// One event of the services hub: an ordered list of subscribers that may be changed from any thread.
// Every change replaces the whole list under a lock, and raising calls a snapshot in subscription order,
// so a subscriber may subscribe or unsubscribe others (or itself) while it runs.
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"

template <class... Args>
class AgentEvent {
public:
    using Handler = engine::Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) return;
        std::lock_guard lock(mutex_);
        auto next =
            list_ ? std::make_shared<std::vector<Handler>>(*list_) : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }

    // Removes the first subscriber equal to `handler`; returns whether there was one.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        if (!list_) return false;
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        for (auto it = next->begin(); it != next->end(); ++it) {
            if (*it == handler) {
                next->erase(it);
                list_ = std::move(next);
                return true;
            }
        }
        return false;
    }

    AgentEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    AgentEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    std::size_t Count() const { return Snapshot() ? Snapshot()->size() : 0; }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }

    // Calls every subscriber in order; nothing when there are none.
    void Raise(Args... args) const {
        const auto snapshot = Snapshot();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

private:
    std::shared_ptr<const std::vector<Handler>> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handler>> list_;
};
