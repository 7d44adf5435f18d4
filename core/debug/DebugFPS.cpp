/*
 * Keeps the overlay's frame-rate text up to date: Start sets the look, SetActive switches it, and
 * OnGUI rewrites the text at intervals.
 */
#include "core/debug/DebugFPS.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/system/Screen.h"

void DebugFPS::Start() {
    m_style = GuiLabelStyle{};
    m_style.fontSize = 50;
    m_Rect = engine::Rect(static_cast<float>(engine::Screen::width()) / 2.0f,
                          static_cast<float>(engine::Screen::height()) / 2.0f, 200.0f, 200.0f);
}

void DebugFPS::SetActive(bool able) {
    active = able;
    activeDt = 0.0f;
}

void DebugFPS::OnGUI() {
    if (!active) return;
    activeDt += engine::Time::fixedDeltaTime();
    if (activeDt > 0.1f) {
        activeDt = 0.0f;
        char text[64];
        // Frames per second is the reciprocal of the smoothed frame time: 0.02 s gives "50.00".
        std::snprintf(text, sizeof text, "%.2f", 1.0 / static_cast<double>(engine::Time::smoothDeltaTime()));
        fps = text;
    }
}
