/*
 * Answers each random draw from a queue of values a test has filled, so the outcome of code under
 * test is fixed in advance. Both float forms share one queue, while integers, circle points, ball
 * points and sphere points have their own. A draw first logs its call, then takes the front value,
 * then checks it against the range. A draw that throws is therefore still in the log, and a value
 * refused for its range has already left its queue.
 */
#include "testing/engine/ScriptedRandom.h"

#include <cmath>
#include <sstream>

#include "engine/base/Error.h"

namespace engine {

namespace {
std::string Describe(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

template <typename T>
T Pop(std::deque<T>& queue, const std::string& call, const char* kind) {
    // Calling front() on an empty deque is undefined, so the check has to come first.
    if (queue.empty()) {
        throw InvalidOperationError("ScriptedRandom: " + call + " was called but no scripted " + kind +
                                    " is left");
    }
    // Copied before pop_front, which destroys the element that front() refers to.
    T v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

ScriptedRandom& ScriptedRandom::QueueFloat(float v) {
    floats_.push_back(v);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueInt(int32_t v) {
    ints_.push_back(v);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueInts(std::initializer_list<int32_t> values) {
    ints_.insert(ints_.end(), values);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueInsideUnitCircle(const Vector2& p) {
    circle_.push_back(p);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueInsideUnitSphere(const Vector3& p) {
    ball_.push_back(p);
    return *this;
}
ScriptedRandom& ScriptedRandom::QueueOnUnitSphere(const Vector3& p) {
    sphere_.push_back(p);
    return *this;
}

bool ScriptedRandom::Exhausted() const {
    return floats_.empty() && ints_.empty() && circle_.empty() && ball_.empty() && sphere_.empty();
}

float ScriptedRandom::NextFloat(const std::string& call, float lo, float hi) {
    const float v = Pop(floats_, call, "float");
    // Both ends are allowed, so 1.0 passes for Value. The negated form also refuses NaN, for which
    // both comparisons are false.
    if (checkRanges_ && !(v >= lo && v <= hi)) {
        throw InvalidOperationError("ScriptedRandom: " + call + " was scripted " + Describe(v) +
                                    ", which is outside [" + Describe(lo) + ", " + Describe(hi) + "]");
    }
    return v;
}

float ScriptedRandom::Value() {
    calls_.push_back({Form::Value, 0.0f, 1.0f, 0, 0});
    return NextFloat("value", 0.0f, 1.0f);
}

float ScriptedRandom::Range(float a, float b) {
    calls_.push_back({Form::RangeFloat, a, b, 0, 0});
    const std::string call = "Range(" + Describe(a) + ", " + Describe(b) + ")";
    // The bounds may come in either order: Range(5, 2) is checked against [2, 5], while the error
    // text still names the call as it was made.
    return NextFloat(call, a < b ? a : b, a < b ? b : a);
}

int32_t ScriptedRandom::Range(int32_t a, int32_t b) {
    calls_.push_back({Form::RangeInt, 0.0f, 0.0f, a, b});
    // Sits after the log entry and before Pop, so Range(3, 3) is recorded yet works with an empty
    // queue.
    if (b <= a) return a;
    const std::string call = "Range(" + std::to_string(a) + ", " + std::to_string(b) + ")";
    const int32_t v = Pop(ints_, call, "int");
    // The upper bound is exclusive, unlike the float form: Range(0, 3) accepts 0, 1 and 2 and
    // refuses 3.
    if (checkRanges_ && (v < a || v >= b)) {
        throw InvalidOperationError("ScriptedRandom: " + call + " was scripted " + std::to_string(v) +
                                    ", which is outside [" + std::to_string(a) + ", " + std::to_string(b) +
                                    ")");
    }
    return v;
}

Vector2 ScriptedRandom::InsideUnitCircle() {
    calls_.push_back({Form::InsideUnitCircle});
    const Vector2 p = Pop(circle_, "insideUnitCircle", "point");
    // Compares the squared length, which needs no root; the small slack lets through points on the
    // rim that rounding pushes just above 1.
    if (checkRanges_ && !(p.sqrMagnitude() <= 1.0f + 1e-6f)) {
        throw InvalidOperationError(
            "ScriptedRandom: insideUnitCircle was scripted a point outside the unit circle");
    }
    return p;
}

Vector3 ScriptedRandom::InsideUnitSphere() {
    calls_.push_back({Form::InsideUnitSphere});
    const Vector3 p = Pop(ball_, "insideUnitSphere", "point");
    if (checkRanges_ && !(p.sqrMagnitude() <= 1.0f + 1e-6f)) {
        throw InvalidOperationError(
            "ScriptedRandom: insideUnitSphere was scripted a point outside the unit sphere");
    }
    return p;
}

Vector3 ScriptedRandom::OnUnitSphere() {
    calls_.push_back({Form::OnUnitSphere});
    const Vector3 p = Pop(sphere_, "onUnitSphere", "point");
    // The point must lie on the surface, so both shorter and longer vectors are refused: a zero
    // vector is off by 1, far above the tolerance.
    if (checkRanges_ && !(std::fabs(p.sqrMagnitude() - 1.0f) <= 1e-4f)) {
        throw InvalidOperationError("ScriptedRandom: onUnitSphere was scripted a point off the unit sphere");
    }
    return p;
}

}  // namespace engine
