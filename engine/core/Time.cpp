/*
 * Gives static access to the current runtime's clock, throwing InvalidOperationError when no
 * runtime exists.
 */
#include "engine/core/Time.h"

#include "engine/base/Error.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
Runtime::Clock& C() {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) throw InvalidOperationError("Time read with no runtime");
    return rt->clock();
}
}  // namespace

float Time::deltaTime() {
    auto& c = C();
    return c.inFixed ? c.fixedDeltaTime : c.deltaTime;
}
float Time::time() {
    auto& c = C();
    // The clock adds up in double and is narrowed only on reading, so float rounding does not
    // build up over a long run.
    return static_cast<float>(c.inFixed ? c.fixedTime : c.time);
}
double Time::timeAsDouble() {
    return C().time;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return C().realTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::set_timeScale(float scale) {
    // The negated test also rejects NaN, which fails every comparison. Zero is allowed and stops
    // scaled time.
    if (!(scale >= 0.0f)) throw ArgumentError("Time scale must be a non-negative number");
    // The running frame's delta is already worked out, so a new scale first shows in the next
    // frame.
    C().timeScale = scale;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::set_fixedDeltaTime(float step) {
    if (!(step > 0.0f)) throw ArgumentError("The fixed step must be positive");
    C().fixedDeltaTime = step;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::smoothDeltaTime() {
    return C().smoothDeltaTime;
}
std::int64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixed;
}

}  // namespace engine
