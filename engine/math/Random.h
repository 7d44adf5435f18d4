#pragma once
// The one random source all game code draws from. It forwards to a replaceable RandomSource: by default
// an XorShiftRandom that starts as if InitState(0) had been called, so an unseeded headless run is
// reproducible too. Tests install a ScriptedRandom with SetSource and go back with ResetSource.
// Main thread only: the source is not synchronised.
//
// InitState reseeds the default generator only; while another source is installed it changes nothing
// that source returns.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/math/RandomSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    // Uniform between a and b, both ends included.
    static float Range(float a, float b);
    // Uniform in [a, b); a when b <= a, whatever the source.
    static int32_t Range(int32_t a, int32_t b);
    // Mixed or double arguments take the float form, as a literal such as Range(0, 1.5f) intends.
    template <typename A, typename B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::floating_point<A> ||
              std::floating_point<B>)&&!(std::same_as<A, float> &&
                                         std::same_as<B, float>)) static float Range(A a, B b) {
        return Range(static_cast<float>(a), static_cast<float>(b));
    }
    // Uniform in [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    static void InitState(uint32_t seed);

    // Throws ArgumentNullError for a null source.
    static void SetSource(std::shared_ptr<RandomSource> source);
    // Back to the default generator (keeping its state).
    static void ResetSource();
    static std::shared_ptr<RandomSource> Source();

    // Default generator reinstalled and reseeded with 0: the state a fresh process starts in.
    static void ResetForTests();
};

}  // namespace engine
