/*
 * Forwards draws to whichever source is installed, falling back on a default generator. Both are
 * held in one static built on first use, and resetting only points current back at the fallback.
 */
#include "engine/math/Random.h"

#include "engine/base/Error.h"
#include "engine/math/XorShiftRandom.h"

namespace engine {

namespace {
// Members initialise in declaration order, so fallback must stay ahead of current, which copies
// it.
struct Shared {
    std::shared_ptr<XorShiftRandom> fallback = std::make_shared<XorShiftRandom>(0u);
    std::shared_ptr<RandomSource> current = fallback;
};

Shared& State() {
    static Shared shared;
    return shared;
}

RandomSource& Current() {
    return *State().current;
}
}  // namespace

float Random::Range(float a, float b) {
    return Current().Range(a, b);
}

int32_t Random::Range(int32_t a, int32_t b) {
    // The draw happens before the range test, so an empty range still consumes one: Range(5, 5)
    // draws, then returns 5.
    const int32_t v = Current().Range(a, b);
    return b <= a ? a : v;
}

float Random::value() {
    return Current().Value();
}
Vector2 Random::insideUnitCircle() {
    return Current().InsideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return Current().InsideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Current().OnUnitSphere();
}

void Random::InitState(uint32_t seed) {
    State().fallback->Seed(seed);
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    if (!source) throw ArgumentNullError("source");
    State().current = std::move(source);
}

void Random::ResetSource() {
    State().current = State().fallback;
}

std::shared_ptr<RandomSource> Random::Source() {
    return State().current;
}

void Random::ResetForTests() {
    State().fallback->Seed(0);
    ResetSource();
}

}  // namespace engine
