/*
 * Keeps a local hold flag and the player-wide one in step: a press sets both, while release, exit
 * and ResetData clear both.
 */
#include "player/input/ButtonHandle.h"

#include "battle/data/BattleData.h"

void ButtonHandle::OnPointerDown(engine::PointerEventData& /*e*/) {
    isDown = true;
    BattleData::Player.IsLeftFireDown = true;
}

void ButtonHandle::OnPointerUp(engine::PointerEventData& /*e*/) {
    ResetData();
}

void ButtonHandle::OnPointerExit(engine::PointerEventData& /*e*/) {
    ResetData();
}

void ButtonHandle::ResetData() {
    isDown = false;
    BattleData::Player.IsLeftFireDown = false;
}
