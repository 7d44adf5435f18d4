#pragma once
// Sizes its widget to its layout group's preferred size, else its text's or image's.
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    const char* TypeName() const override { return "ContentSizeFitter"; }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sizes the widget now: to its layout group's preferred size, else its Text's or Image's.
    void Fit();
};

}  // namespace engine
