#pragma once
// The frame-rate overlay. It keeps the label's text, style and rectangle; the window build's overlay
// layer calls OnGUI in each interface pass and draws the label. Headless there is no interface pass, so
// it stays inert.
#include <string>

#include "core/debug/GuiLabelStyle.h"
#include "core/singleton/PersistentSingleton.h"
#include "engine/math/Rect.h"

class DebugFPS : public PersistentSingleton<DebugFPS> {
public:
    static constexpr const char* kTypeName = "DebugFPS";

    GuiLabelStyle m_style;
    engine::Rect m_Rect;
    bool active = false;
    float activeDt = 0.0f;
    std::string fps;

    void Start() override;
    void SetActive(bool able);
    // One interface pass: while active, refreshes `fps` every 0.1 s of fixed steps from the smoothed
    // frame time, with two decimals.
    void OnGUI();
};
