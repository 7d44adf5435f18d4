#pragma once
// What a random source must provide: the uniform forms game code draws. `Random` forwards to one
// shared instance; tests replace it with a ScriptedRandom to dictate exact draws.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform in [0, 1], both ends included.
    virtual float Value() = 0;
    // Uniform between a and b, both ends included (either order).
    virtual float Range(float a, float b) = 0;
    // Uniform in [a, b); a when b <= a.
    virtual int32_t Range(int32_t a, int32_t b) = 0;
    // Uniform inside the unit disc (boundary included).
    virtual Vector2 InsideUnitCircle() = 0;
    // Uniform inside the unit ball (boundary included).
    virtual Vector3 InsideUnitSphere() = 0;
    // Uniform on the unit sphere's surface.
    virtual Vector3 OnUnitSphere() = 0;
};

}  // namespace engine
