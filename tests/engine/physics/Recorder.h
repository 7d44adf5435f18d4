/*
 * Turns physics callbacks into data that a test can compare after stepping the scene. Each
 * callback appends one line to the log, in order of arrival, and collision callbacks also keep the
 * contact data. Tests then read the log whole, by count or with repeats collapsed.
 */
#pragma once
// A behaviour that records the trigger and collision callbacks it receives, as "Enter:<other object>".
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> log;
    // Copies, so contacts can be read after the callback has returned. Trigger events add nothing
    // here, so an index into this list is not an index into the log.
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider& c) override { Add("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override { AddCollision("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { AddCollision("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { AddCollision("CollisionExit", c); }

    // Counts whole entries only: "TriggerStay:Head" does not match an entry for another object or
    // another event.
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& l : log) n += l == entry ? 1 : 0;
        return n;
    }
    // The log with consecutive repeats collapsed ("Stay" x5 -> one "Stay").
    std::vector<std::string> Collapsed() const {
        // Only neighbours are merged: Enter, Stay, Stay, Exit, Enter becomes Enter, Stay, Exit,
        // Enter. Stays from two objects that alternate remain as they are.
        std::vector<std::string> out;
        for (auto& l : log)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }

private:
    void Add(const char* what, engine::Collider& c) {
        log.push_back(std::string(what) + ":" + c.gameObject()->name());
    }
    void AddCollision(const char* what, const engine::Collision& c) {
        log.push_back(std::string(what) + ":" + c.gameObject->name());
        collisions.push_back(c);
    }
};

}  // namespace physics_test
