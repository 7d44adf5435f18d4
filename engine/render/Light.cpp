/*
 * Tracks enabled lights in enable order and picks the brightest directional one from that list.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/base/StaticReset.h"

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
StaticReset gReset([] { Enabled().clear(); });
}  // namespace

// This is the live list, so enabling or disabling a light while iterating over it invalidates the
// iterators.
const std::vector<Light*>& Light::All() {
    return Enabled();
}

Light* Light::MainDirectional() {
    Light* best = nullptr;
    for (Light* l : Enabled())
        if (l->type == LightType::Directional && (best == nullptr || l->intensity > best->intensity))
            best = l;
    return best;
}

void Light::OnEnable() {
    Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace engine
