#pragma once
// Small helpers the HUD's panels share for template references that may be left unset: a missing widget
// or object is skipped, as an unassigned reference of a template would be.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hud {

inline void Show(const engine::Weak<engine::SceneObject>& obj, bool show) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(show);
}

// Shows or hides the object a widget sits on.
template <class W>
void ShowObject(const engine::Weak<W>& widget, bool show) {
    if (W* w = widget.Get()) w->gameObject()->SetActive(show);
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

// A whole number with its thousands grouped by commas and no decimals ("1,200", "-35,000").
inline std::string Grouped(long long value) {
    const bool negative = value < 0;
    std::string digits =
        std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return negative ? "-" + out : out;
}

// The image shows the sprite at the sprite's own size (an empty image without one).
inline void SetSprite(engine::Image& image, std::shared_ptr<engine::Sprite> sprite) {
    image.sprite = std::move(sprite);
    image.SetNativeSize();
}

inline void Anchor(engine::Transform* transform, float x, float y) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) rect->set_anchoredPosition({x, y});
}

}  // namespace hud
