#pragma once
// The default random source: xorshift128 seeded through splitmix64. Every form is built from 32-bit
// draws with integer arithmetic and exactly rounded float steps, so one seed gives the same sequence
// on every platform and compiler (which the standard library's distributions do not promise).
#include <array>
#include <cstdint>

#include "engine/math/RandomSource.h"

namespace engine {

class XorShiftRandom : public RandomSource {
public:
    explicit XorShiftRandom(uint32_t seed = 0) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt32();

    float Value() override;
    float Range(float a, float b) override;
    int32_t Range(int32_t a, int32_t b) override;
    Vector2 InsideUnitCircle() override;
    Vector3 InsideUnitSphere() override;
    Vector3 OnUnitSphere() override;

private:
    std::array<uint32_t, 4> state_{};
};

}  // namespace engine
