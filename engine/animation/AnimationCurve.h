#pragma once
// A keyframe curve: cubic Hermite segments between keys with in and out tangents (slopes in value per
// unit of time). Before the first key and after the last the curve holds the end values. An empty curve
// evaluates to 0; a single key to its value.
//
// In content a curve is a list of keys, each {"time", "value", "inTangent", "outTangent"} (missing tangents
// are 0), or {"keys": [...], "linear": true} whose tangents are made to join the keys by straight lines.
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: the smooth step from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts a key (replacing one at the same time); returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Sets every tangent so that consecutive keys join by straight lines.
    void MakeLinear();

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

template <>
struct engine::reflect::FieldCodec<engine::AnimationCurve> {
    static void Read(const Json& value, engine::AnimationCurve& out, ReadScope& scope);
    static Json Write(const engine::AnimationCurve& curve);
};
