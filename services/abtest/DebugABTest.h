#pragma once
// The testers' group-switch panel. A choice is saved and takes effect at the next launch, so choosing
// quits the application; closing without a choice only removes the panel. A tester's debug control arms
// it with Init.
//
// The panel is kept as state and the list of widgets of the current pass (`Layout`): the window build's
// immediate-mode pass draws that list and calls `onPress` of the button pressed. Labels and sizes are
// the panel's own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singleton/PersistentSingleton.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class DebugABTest : public PersistentSingleton<DebugABTest> {
public:
    static constexpr const char* kTypeName = "DebugABTest";

    struct Widget {
        enum class Kind { Button, Space, ScrollViewBegin, ScrollViewEnd };
        Kind kind = Kind::Button;
        std::string label;
        float width = 0.0f;
        float height = 0.0f;  // a space's size is its height
        std::function<void()> onPress;
    };

    // Arms the panel (creating it on first use).
    static void Init();

    void SwitchToGroup(std::int32_t id, const std::string& name);
    void ExitDebugGroup();
    void SetExpanded(bool expanded) { this->expanded = expanded; }

    // The widgets of this pass, in drawing order; none until armed.
    std::vector<Widget> Layout();

    void Start() override;

    bool isInited = false;
    bool expanded = false;
    engine::Vector2 scrollPosition{0.0f, 0.0f};
    std::int32_t currentID = -1;
    engine::Rect area{120.0f, 0.0f, 400.0f, 600.0f};
};
