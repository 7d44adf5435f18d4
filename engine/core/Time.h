#pragma once
// The frame clocks. Scaled time stands still at time scale 0; unscaled and real time go on. Inside a fixed
// step, deltaTime reads the fixed step and time reads the fixed-step time. Headless, real time advances by
// the same step as the frame, so runs reproduce exactly.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float step);
    static float fixedTime();
    static float smoothDeltaTime();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
