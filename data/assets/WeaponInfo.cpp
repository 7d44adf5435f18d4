#include "data/assets/WeaponInfo.h"

#include <cmath>

namespace {

template <class Item, class Type>
const Item* FirstOfType(const std::vector<Item>& items, Type type) {
    for (const Item& item : items)
        if (item.type == type) return &item;
    return nullptr;
}

}  // namespace

std::int32_t ShooterWeaponItem::GetRangeAvg() const {
    // Summed in single precision like the shown value always was; the float of any int32 sum is within
    // int32 range once halved.
    const float avg = (static_cast<float>(dropOffStart) + static_cast<float>(dropOffEnd)) * 0.5f;
    return static_cast<std::int32_t>(std::trunc(avg));
}

const ShooterWeaponItem* WeaponInfo::GetWeaponData(FPSShooterWeaponType type) const {
    return FirstOfType(shooterWeapons, type);
}
const MeleeWeaponItem* WeaponInfo::GetWeaponData(FPSMeleeWeaponType type) const {
    return FirstOfType(meleeWeapons, type);
}
const ThrowWeaponItem* WeaponInfo::GetWeaponData(FPSThrowWeaponType type) const {
    return FirstOfType(throwWeapons, type);
}
