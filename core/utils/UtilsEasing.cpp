/*
 * Maps elapsed time to a value that runs from b at t = 0 to b + c at t = d, each family with its
 * own acceleration. Nothing clamps t, so callers keep it within 0..d, and d must not be zero.
 */
#include <cmath>

#include "core/utils/Utils.h"

// Easing curves: t elapsed, b start, c change, d duration.

float Utils::QuadIn(float t, float b, float c, float d) {
    return ChangeQuadEaseIn(t, b, c, d);
}
float Utils::QuadOut(float t, float b, float c, float d) {
    return ChangeQuadEaseOut(t, b, c, d);
}

float Utils::ChangeQuadEaseIn(float t, float b, float c, float d) {
    const float u = t / d;
    return b + c * u * u;
}

float Utils::ChangeQuadEaseOut(float t, float b, float c, float d) {
    const float u = t / d;
    return b - c * u * (u - 2.0f);
}

float Utils::ChangeCubicEaseIn(float t, float b, float c, float d) {
    const float u = t / d;
    return b + c * u * u * u;
}

float Utils::ChangeCubicEaseOut(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b + c * (u * u * u + 1.0f);
}

float Utils::ChangeExponentialEaseOut(float t, float b, float c, float d) {
    // The power term only falls to 2^-10 at t = d, so without this case the curve would end at
    // about 0.999 of the change.
    if (t == d) return b + c;
    return b + c * (1.0f - std::pow(2.0f, -10.0f * t / d));
}

float Utils::ChangeQuartOut(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b - c * (u * u * u * u - 1.0f);
}
