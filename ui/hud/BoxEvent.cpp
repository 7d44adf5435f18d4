/*
 * Passes pointer presses to OnPress, tested first because calling an empty std::function throws.
 */
#include "ui/hud/BoxEvent.h"

void BoxEvent::OnPointerDown(engine::PointerEventData& /*e*/) {
    if (OnPress) OnPress(true);
}

void BoxEvent::OnPointerUp(engine::PointerEventData& /*e*/) {
    if (OnPress) OnPress(false);
}
