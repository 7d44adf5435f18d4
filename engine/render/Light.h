#pragma once
// Lights. The window back end lights "Lit" materials with the brightest enabled directional light (its
// forward axis is the direction the light travels) plus a fixed ambient term; point and spot lights are
// kept as state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    const char* TypeName() const override { return "Light"; }
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    // Every enabled light of the current runtime, in the order they were enabled.
    static const std::vector<Light*>& All();
    // The enabled directional light with the highest intensity (the first of equals); null when none.
    static Light* MainDirectional();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
