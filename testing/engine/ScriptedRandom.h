#pragma once
// A random source for tests: each form returns the values queued for it, in order, and every call is
// recorded with its arguments. Running out of script throws InvalidOperationError naming the call, so a
// test never silently draws something it did not dictate. By default a scripted value outside the
// call's range is refused the same way (SetCheckRanges(false) lets a test force one).
//
//   auto script = std::make_shared<engine::ScriptedRandom>();
//   script->QueueInts({3, 0}).QueueFloats({1.0f});
//   engine::Random::SetSource(script);
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/RandomSource.h"

namespace engine {

class ScriptedRandom : public RandomSource {
public:
    enum class Form { Value, RangeFloat, RangeInt, InsideUnitCircle, InsideUnitSphere, OnUnitSphere };

    struct Call {
        Form form;
        // The arguments of Range(float) (0 and 1 for Value); unused otherwise.
        float floatMin = 0.0f;
        float floatMax = 0.0f;
        // The arguments of Range(int); unused otherwise.
        int32_t intMin = 0;
        int32_t intMax = 0;
    };

    // Results of Value() and Range(float), shared in call order.
    ScriptedRandom& QueueFloat(float v);
    ScriptedRandom& QueueFloats(std::initializer_list<float> values);
    // Results of Range(int). A call with b <= a returns a and consumes nothing.
    ScriptedRandom& QueueInt(int32_t v);
    ScriptedRandom& QueueInts(std::initializer_list<int32_t> values);
    ScriptedRandom& QueueInsideUnitCircle(const Vector2& p);
    ScriptedRandom& QueueInsideUnitSphere(const Vector3& p);
    ScriptedRandom& QueueOnUnitSphere(const Vector3& p);
    void SetCheckRanges(bool check) { checkRanges_ = check; }

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // True when every queued value has been drawn.
    bool Exhausted() const;

    float Value() override;
    float Range(float a, float b) override;
    int32_t Range(int32_t a, int32_t b) override;
    Vector2 InsideUnitCircle() override;
    Vector3 InsideUnitSphere() override;
    Vector3 OnUnitSphere() override;

private:
    float NextFloat(const std::string& call, float lo, float hi);

    std::deque<float> floats_;
    std::deque<int32_t> ints_;
    std::deque<Vector2> circle_;
    std::deque<Vector3> ball_;
    std::deque<Vector3> sphere_;
    std::vector<Call> calls_;
    bool checkRanges_ = true;
};

}  // namespace engine
