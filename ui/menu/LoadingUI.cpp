/*
 * Turns a progress share into a whole percentage within a configured range and writes it to the
 * panel's text, if there is one.
 */
#include "ui/menu/LoadingUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/StrExt.h"
#include "engine/content/Reflect.h"

ENGINE_REFLECT(LoadingUI, ENGINE_BASE(engine::Behaviour), ENGINE_FIELDS(progressUI, m_start, m_end));

std::string LoadingProgressText(float start, float end, float progress) {
    // Reversed ends give the same text: 0.2 and 0.6, in either order, show 40% at progress 0.5.
    const float low = std::min(start, end);
    const float high = std::max(start, end);
    const float value = low + (high - low) * progress;
    const double scaled = std::nearbyint(static_cast<double>(value * 100.0f));
    std::int32_t n = 0;
    // Converting NaN or an out-of-range double to an integer is undefined, so NaN shows 0 and the
    // rest is clamped first.
    if (!std::isnan(scaled)) {
        n = static_cast<std::int32_t>(
            std::clamp(scaled, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                       static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    }
    return StrExt::Format("{0}{1}{2}", "Loading : ", n, "%");
}

void LoadingUI::InitProgress(float start, float end) {
    m_start = start;
    m_end = end;
}

void LoadingUI::UpdateProgress(float progress) {
    if (engine::Text* t = progressUI.Get()) t->set_text(LoadingProgressText(m_start, m_end, progress));
}
