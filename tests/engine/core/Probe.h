/*
 * Turns engine hook calls into strings such as "a.Update" in a log that the test owns, so that a
 * whole run can be compared as one list. An entry is written before the optional callback runs, so
 * whatever the callback causes is logged after it. Both behaviours hold the log by reference, so
 * it must outlive them, teardown included.
 */
#pragma once
// A behaviour that records its life-cycle calls into a shared log, for asserting their order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace probe {

using Log = std::vector<std::string>;

class Probe : public engine::Behaviour {
public:
    Probe(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override {
        Record("OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override {
        // The suffix shows whether the hierarchy state had already changed when the hook ran.
        Record("OnDisable" + std::string(gameObject()->activeInHierarchy() ? "(active)" : "(inactive)"));
        if (onDisable) onDisable();
    }
    void OnDestroy() override { Record("OnDestroy"); }

    std::function<void()> onEnable, onUpdate, onDisable;

private:
    void Record(const std::string& what) { log_.push_back(id_ + "." + what); }
    Log& log_;
    std::string id_;
};

// Records only Update, to check execution order.
template <int Order>
class Ordered : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = Order;
    Ordered(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
    void Update() override { log_.push_back(id_); }

private:
    Log& log_;
    std::string id_;
};

// Matches substrings, so "Update" also picks FixedUpdate and LateUpdate.
inline Log Only(const Log& log, const std::string& needle) {
    Log out;
    for (auto& l : log)
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace probe
