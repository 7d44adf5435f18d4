#pragma once
// Wiring the menu screens share: a handler attached to or detached from a widget's notification, where a
// widget the template left unset is skipped. Screens attach in OnEnable and detach with the same call in
// OnDisable (on = false).
#include <memory>
#include <numbers>

#include "data/assets/AssetLink.h"
#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace menu {

// Adds (on) or removes the handler on `member` of the widget, e.g. Wire(on, closeBtn, &Button::onClick, f).
template <class W, class Event, class Handler>
void Wire(bool on, const engine::Weak<W>& widget, Event W::*member, const Handler& handler) {
    W* w = widget.Get();
    if (w == nullptr) return;
    if (on) {
        (w->*member).Add(handler);
    } else {
        (w->*member).Remove(handler);
    }
}

// The common case: a button's click.
inline void WireButton(bool on, const engine::Weak<engine::Button>& button,
                       const engine::Delegate<void()>& handler) {
    Wire(on, button, &engine::Button::onClick, handler);
}

// The sprite a link names, or none.
inline std::shared_ptr<engine::Sprite> SpriteOf(const SpriteLink* link) {
    return link != nullptr ? link->Get() : nullptr;
}

// The menu's lists lean their rows: a row placed at `position` along the view (0 its start edge, 1 its end
// edge) sits 2 pi x position to the right of the list's column.
inline void Lean(engine::Transform* row, float position) {
    auto* rect = dynamic_cast<engine::RectTransform*>(row);
    if (rect == nullptr) return;
    engine::Vector2 at = rect->anchoredPosition();
    at.x = 2.0f * std::numbers::pi_v<float> * position;
    rect->set_anchoredPosition(at);
}

}  // namespace menu
