#pragma once
// Easing curves of interface motion: each maps a share of a motion's time (0..1, clamped) to the share of
// its distance covered.
#include "engine/reflect/Reflect.h"

namespace engine {

enum class Ease { Linear, OutQuad, OutCubic, InOutCubic, InOutQuint };
ENGINE_ENUM(Ease, Linear, OutQuad, OutCubic, InOutCubic, InOutQuint);

float EaseValue(Ease ease, float t);

}  // namespace engine
