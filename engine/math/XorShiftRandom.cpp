#include "engine/math/XorShiftRandom.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [-1, 1] with both ends reachable.
float Signed(XorShiftRandom& r) {
    return r.Value() * 2.0f - 1.0f;
}
}  // namespace

void XorShiftRandom::Seed(uint32_t seed) {
    uint64_t s = seed;
    const uint64_t a = SplitMix64(s);
    const uint64_t b = SplitMix64(s);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    // xorshift is stuck at an all-zero state.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t XorShiftRandom::NextUInt32() {
    uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

float XorShiftRandom::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float XorShiftRandom::Range(float a, float b) {
    const float t = Value();
    // Weighted form: exact at both ends and free of overflow in (b - a).
    const float v = a * (1.0f - t) + b * t;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int32_t XorShiftRandom::Range(int32_t a, int32_t b) {
    if (b <= a) return a;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Multiply-shift with rejection of the short leftover range: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

Vector2 XorShiftRandom::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Signed(*this), Signed(*this));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 XorShiftRandom::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(*this), Signed(*this), Signed(*this));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 XorShiftRandom::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(*this), Signed(*this), Signed(*this));
        const float sqr = p.sqrMagnitude();
        // Points too near the centre have no reliable direction.
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

}  // namespace engine
