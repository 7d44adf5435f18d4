#pragma once
// What a debug overlay label looks like: the immediate-mode overlay layer of the window build reads it.
#include <cstdint>

#include "engine/math/Color.h"

struct GuiLabelStyle {
    int32_t fontSize = 0;
    bool background = true;
    engine::Color textColor = engine::Color::white;
};
