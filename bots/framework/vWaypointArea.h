#pragma once
// The scene counterpart of a run-time waypoint area: the authored points of a patrol group, in order.
// Authoring only; battles patrol the run-time areas the level builder makes from the level's records.
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"

class vWaypointArea : public engine::Behaviour {
public:
    std::vector<engine::Weak<engine::Transform>> waypoints;
};

ENGINE_REFLECT(vWaypointArea, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(waypoints));
