#pragma once
// Small helpers the HUD's panels share for template references that may be left unset: a missing widget
// or object is skipped, as an unassigned reference of a template would be.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace hud {

inline void Show(const engine::Weak<engine::SceneObject>& obj, bool show) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(show);
}

template <class W>
void Enable(const engine::Weak<W>& widget, bool on) {
    if (W* w = widget.Get()) w->set_enabled(on);
}

inline void SetText(const engine::Weak<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->set_text(std::move(value));
}

// "{0}" of a whole number in plain digits.
inline std::string Digits(long long value) {
    return std::to_string(value);
}

}  // namespace hud
