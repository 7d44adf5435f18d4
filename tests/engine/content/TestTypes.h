/*
 * Supplies two behaviours and one record whose reflected fields cover plain values, weak
 * references, raw component pointers, a template and a shared record, so that filling them from
 * content can be tested. The hooks append strings such as "gun.TestAim.Awake" to one event list,
 * from which tests can read the order of calls. TestTurret also notes in Awake whether its
 * references were already set by then.
 */
#pragma once
// Component and record types named by the test template set under content/Templates/Test/, and helpers
// shared by the content and scene tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/content/Content.h"
#include "engine/content/Reflect.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Log.h"

namespace testtypes {

// One list serves the whole test program, since a static in an inline function is a single object.
// Nothing here clears it, so entries add up.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct TurretStats {
    float range = 0;
    std::string label;
};
ENGINE_RECORD(TurretStats, range, label);

class TestAim : public engine::Behaviour {
public:
    float speed = 1;
    engine::Weak<engine::SceneObject> owner;
    void Awake() override { Events().push_back(gameObject()->name() + ".TestAim.Awake"); }
    void OnEnable() override { Events().push_back(gameObject()->name() + ".TestAim.OnEnable"); }
};
ENGINE_REFLECT(TestAim, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(speed, owner));

class TestTurret : public engine::Behaviour {
public:
    int damage = 0;
    engine::Transform* muzzle = nullptr;
    engine::Weak<engine::SceneObject> barrel;
    TestAim* aim = nullptr;
    std::shared_ptr<engine::Template> bullet;
    std::shared_ptr<TurretStats> stats;

    // Taken in Awake; a reference set later does not change it.
    bool awakeSawReferences = false;
    void Awake() override {
        awakeSawReferences =
            muzzle != nullptr && barrel && aim != nullptr && bullet != nullptr && stats != nullptr;
        Events().push_back(gameObject()->name() + ".TestTurret.Awake");
    }
};
ENGINE_REFLECT(TestTurret, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(damage, muzzle, barrel, aim, bullet, stats));

using LogCapture = test_support::LogCapture;

inline std::string SourceContent() {
    return std::string(SKIRMISH_SOURCE_DIR) + "/content";
}

}  // namespace testtypes
