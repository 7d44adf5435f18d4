/*
 * Evaluates keyframe curves and converts them to and from content. Evaluation finds its segment by
 * binary search, so construction sorts the keys and insertion keeps them sorted. Straight lines
 * are not a separate mode: they come from tangents that make the cubic linear, which is why a
 * written curve needs no flag for them.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({Keyframe(t0, v0), Keyframe(t1, v1)});
    c.MakeLinear();
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // The negated comparison sends a NaN time to the first value too, instead of into the search.
    if (keys_.size() == 1 || !(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks above leave a key on both sides. Where inner keys share a time, the last of
    // them starts the segment, so the curve jumps there.
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // s is the position in the segment, 0 to 1. With flat tangents from 0 to 10, s = 0.25 gives
    // h01 = 0.15625 and so 1.5625. Tangents are slopes per unit of time, hence their scaling by
    // dt.
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Replaces the whole key, tangents included. The neighbours' tangents stay as they are, so a
    // straight-line curve needs MakeLinear again.
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::MakeLinear() {
    // Keys (0, 0), (2, 4), (3, 1) give slopes 2 and -3; the middle key comes in with 2 and leaves
    // with -3. The outer tangents of the end keys are left alone because Evaluate does not use
    // them.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (i + 1 < keys_.size()) {
            const float dt = keys_[i + 1].time - keys_[i].time;
            const float slope = dt > 0.0f ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
            keys_[i].outTangent = slope;
            keys_[i + 1].inTangent = slope;
        }
    }
}

}  // namespace engine

namespace engine::reflect {

void FieldCodec<AnimationCurve>::Read(const Json& value, AnimationCurve& out, ReadScope& scope) {
    const Json* keys = &value;
    bool linear = false;
    if (value.is_object()) {
        if (!value.contains("keys")) scope.Fail("a curve object needs \"keys\"");
        keys = &value.at("keys");
        if (value.contains("linear")) FieldCodec<bool>::Read(value.at("linear"), linear, scope);
    }
    if (!keys->is_array())
        scope.Fail(std::string("expected a list of curve keys, got ") + JsonKindName(*keys));
    std::vector<Keyframe> read;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadScope::Enter at(scope, i);
        const Json& k = (*keys)[i];
        if (!k.is_object() || !k.contains("time") || !k.contains("value"))
            scope.Fail("a curve key needs \"time\" and \"value\"");
        Keyframe key;
        FieldCodec<float>::Read(k.at("time"), key.time, scope);
        FieldCodec<float>::Read(k.at("value"), key.value, scope);
        if (k.contains("inTangent")) FieldCodec<float>::Read(k.at("inTangent"), key.inTangent, scope);
        if (k.contains("outTangent")) FieldCodec<float>::Read(k.at("outTangent"), key.outTangent, scope);
        read.push_back(key);
    }
    out = AnimationCurve(std::move(read));
    // Runs on the sorted keys and overrides the tangents given between them.
    if (linear) out.MakeLinear();
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys())
        keys.push_back(
            {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return keys;
}

}  // namespace engine::reflect
