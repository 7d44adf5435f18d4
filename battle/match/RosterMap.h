#pragma once
// A map from a bot's name to its record that keeps the order in which the names were added: the arena
// rosters are walked in drawing order (the round start queues every name again in that order, the result
// screen lists them so). Rosters hold a handful of names, so lookups walk the list. A record stays where it
// is while names are added (bots keep a pointer to their roster row as the zombie roster grows).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

template <class T>
class RosterMap {
public:
    using Entry = std::pair<std::string, T>;

    // The record of `name`, added at the end (default-made) when absent.
    T& operator[](std::string_view name) {
        if (T* found = Find(name)) return *found;
        return entries_.emplace_back(std::string(name), T{}).second;
    }
    // Sets the record of `name`: in its place when present, else at the end.
    void Set(std::string_view name, T value) {
        if (T* found = Find(name))
            *found = std::move(value);
        else
            entries_.emplace_back(std::string(name), std::move(value));
    }
    T* Find(std::string_view name) {
        for (Entry& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    const T* Find(std::string_view name) const {
        for (const Entry& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<Entry> entries_;
};
