/*
 * Implements the scalar helpers that need branches or several steps: integer conversion, clamping,
 * angle arithmetic, easing and wrapping. The angle functions rest on Repeat, which brings a
 * difference into one turn before the shorter direction is chosen. The damping functions keep
 * their state in the caller's velocity variable, so the same variable has to be passed from step
 * to step.
 */
#include "engine/math/Mathf.h"

namespace engine {

int32_t Mathf::Abs(int32_t v) {
    // Negating the lowest int32 would overflow, as its positive counterpart does not exist.
    if (v == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return v < 0 ? -v : v;
}

int32_t Mathf::TruncateToInt(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; anything at or above it does not fit.
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    // Strictly less, since -2^31 itself fits in an int32.
    if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A descending range works too: a = 10, b = 0, value = 2.5 gives
    // 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// From 350 to 10 the difference wraps to 20, so t = 0.5 gives 360; the result is not wrapped back
// into one turn.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// A negative maxDelta moves away from the target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the target is returned exactly as passed, even if it lies a full turn away
    // from current.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns early, before the velocity is
    // touched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x) for the spring's decay.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees to maxSpeed * smoothTime is what caps the speed. The
    // real target is kept aside for the arrival test below.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving past the target snaps onto it and stops, so the spring never overshoots.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Moves the target to its equivalent nearest to current, so the spring takes the short way
    // round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) {
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330.
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // Rounding can land a value just below a multiple of length on length itself; that is the wrap point.
    return r >= length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    // With length 3, t = 4 stays 4 in the doubled range and folds back to 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Mathf::Approximately(float a, float b) {
    // The absolute term lets two zeros match, since their relative tolerance is 0 and the
    // comparison is strict.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine
