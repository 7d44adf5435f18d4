#pragma once
// The loading panel the top-level controller shows while a battle's pools are warmed and while a scene
// loads: a progress of 0..1 mapped onto [m_start, m_end] and shown as "Loading : <n>%".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "flow/game/FPSGameControl.h"

// The progress text of both loading screens: n = (low + (high - low) * progress) * 100 rounded half to even.
std::string LoadingProgressText(float start, float end, float progress);

class LoadingUI : public engine::Behaviour, public ILoadingUI {
public:
    engine::Weak<engine::Text> progressUI;
    float m_start = 0.0f;
    float m_end = 1.0f;

    void InitProgress(float start, float end) override;
    void UpdateProgress(float progress) override;
};
