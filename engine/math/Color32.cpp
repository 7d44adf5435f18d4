#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
uint8_t ToByte(float component) {
    // Clamp01 maps NaN through unchanged; treat it as 0 so the conversion stays defined.
    const float c = component == component ? Mathf::Clamp01(component) : 0.0f;
    return static_cast<uint8_t>(Mathf::RoundToInt(c * 255.0f));
}

uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Truncates like a plain conversion; extrapolation beyond the byte range saturates.
    return static_cast<uint8_t>(Mathf::Clamp(Mathf::TruncateToInt(v), 0, 255));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& from, const Color32& to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t),
            LerpByte(from.a, to.a, t)};
}

}  // namespace engine
