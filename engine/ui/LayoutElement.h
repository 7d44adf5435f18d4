#pragma once
// What a layout group reads of a child instead of its current size, and whether it leaves the child alone.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutElement : public Behaviour {
public:
    const char* TypeName() const override { return "LayoutElement"; }
    bool ignoreLayout = false;
    // Negative: not set.
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
          flexibleHeight = -1;

    // The widget's element while it is enabled, else null.
    static const LayoutElement* Of(const RectTransform& widget);
};

}  // namespace engine
