/*
 * Builds the table that ties keyboard and mouse input to the battle's touch widgets. A row gives
 * the action's label, the kind of control, the widgets it drives and its keys; the two cycling
 * rows add a direction, -1 for previous and +1 for next.
 */
#include "ui/menu/DesktopControls.h"

using engine::KeyCode;
using engine::TouchControlKind;

std::vector<engine::TouchControlBinding> DesktopControlTable() {
    // The two cycling rows share this list, in the same order as keys 1 to 4, so reordering it
    // alone would put them out of step. The third slot's widget is slotHandgun although its row is
    // labelled "Shotgun".
    const std::vector<std::string> slots{"slotMain", "slotSniper", "slotHandgun", "slotMelee"};
    return {
        {"Move", TouchControlKind::Stick, {"movementCtrl"}, {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}},
        {"Look", TouchControlKind::LookPad, {"rotationCtrl"}, {}},
        {"Fire", TouchControlKind::Button, {"btnLeftFire"}, {KeyCode::Mouse0}},
        {"Reload", TouchControlKind::Button, {"btnReload"}, {KeyCode::R}},
        {"Jump", TouchControlKind::Button, {"btnJump"}, {KeyCode::Space}},
        {"Crouch", TouchControlKind::Button, {"btnCrouch"}, {KeyCode::C}},
        {"Previous weapon", TouchControlKind::Cycle, slots, {KeyCode::Q}, -1},
        {"Next weapon", TouchControlKind::Cycle, slots, {KeyCode::E}, +1},
        {"Main weapon", TouchControlKind::Button, {"slotMain"}, {KeyCode::Alpha1}},
        {"Sniper rifle", TouchControlKind::Button, {"slotSniper"}, {KeyCode::Alpha2}},
        {"Shotgun", TouchControlKind::Button, {"slotHandgun"}, {KeyCode::Alpha3}},
        {"Melee", TouchControlKind::Button, {"slotMelee"}, {KeyCode::Alpha4}},
        {"Grenade", TouchControlKind::Button, {"btnGrenade"}, {KeyCode::G}},
        {"Pick up weapon", TouchControlKind::Button, {"btnPickUpWeapon"}, {KeyCode::F}},
        {"Capture the pointer", TouchControlKind::Capture, {}, {KeyCode::Tab}},
    };
}
