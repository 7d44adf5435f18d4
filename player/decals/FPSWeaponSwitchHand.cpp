/*
 * Moves a weapon between the hands by changing its transform's parent. Awake has to cache the
 * weapon's transform and InitHandTrans has to supply the hands first; a switch with either one
 * absent leaves the weapon where it is.
 */
#include "player/decals/FPSWeaponSwitchHand.h"

#include "engine/math/Quaternion.h"

void FPSWeaponSwitchHand::Awake() {
    weaponTrans = transform();
}

void FPSWeaponSwitchHand::InitHandTrans(engine::Transform* left, engine::Transform* right) {
    leftHandTrans = left;
    rightHandTrans = right;
}

void FPSWeaponSwitchHand::SwitchToLeft() {
    engine::Transform* hand = leftHandTrans.Get();
    if (hand == nullptr || weaponTrans == nullptr) return;
    weaponTrans->SetParent(hand, true);
    // The stored pose is relative to the hand, so it is applied after the parent changes.
    if (const FPSWeaponEquipOffset* pose = offset.Get()) {
        weaponTrans->set_localPosition(pose->localPos);
        weaponTrans->set_localRotation(engine::Quaternion::Euler(pose->localRotate));
    }
}

void FPSWeaponSwitchHand::SwitchToRight() {
    engine::Transform* hand = rightHandTrans.Get();
    if (hand == nullptr || weaponTrans == nullptr) return;
    weaponTrans->SetParent(hand, true);
}
