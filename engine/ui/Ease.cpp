/*
 * Turns a motion's time share into a distance share with polynomial curves; the in-out curves join
 * two halves at t = 0.5.
 */
#include "engine/ui/Ease.h"

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u falls from 1 at t = 0.5 to 0 at t = 1; t = 0.75 gives u = 0.5 and 1 - 0.125 / 2 =
            // 0.9375.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * u * u / 2.0f;
        }
    }
    return t;
}

}  // namespace engine
