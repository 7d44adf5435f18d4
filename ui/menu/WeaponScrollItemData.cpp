/*
 * Answers the weapon screen's questions about one grid item by branching on its kind. Gun, Melee
 * and Prop set the kind together with the matching type and asset pointer. The queries then take
 * names, icons and attribute figures from the asset, prices and unlock rules from the config rows,
 * and energy, equip flags and stock from the saved state. Many queries that don't fit the kind
 * fall back to a fixed value, so callers can ask without checking first. The two advertisement
 * methods grant their reward through IAPHandle and then open the unlock popup.
 */
#include "ui/menu/WeaponScrollItemData.h"

#include <algorithm>
#include <cmath>

#include "core/text/StrExt.h"
#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Sprite.h"
#include "flow/ui/FPSUIControl.h"

namespace {

// The damage of the strongest weapon, the biggest magazine store and so on: what a full bar shows.
constexpr float kDamageFull = 350.0f;
constexpr float kAmmoFull = 300.0f;
constexpr float kHealthFull = 700.0f;
constexpr float kRangeFull = 300.0f;
constexpr float kAttackRangeFull = 3.0f;
// Serves as both the speed of an empty bar and the span above it, so the bar is full at 300.
constexpr float kMoveSpeedBase = 150.0f;
// Cycles longer than this count as 2 seconds, which keeps a sliver of the bar (0.025) for the
// slowest guns.
constexpr float kFireCycleCap = 2.0f;
// A shorter cycle fills the bar outright, which also keeps a zero cycle out of the division.
constexpr float kFastestFireCycle = 0.05f;
constexpr float kShakeFull = 60.0f;
constexpr const char* kInfinite = "\xE2\x88\x9E";

float Clamp01(float v) {
    // NaN has to be caught first: std::clamp compares with < and would hand it back unchanged.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

std::string OneDecimal(float v) {
    return engine::NumberFormat::Fixed(v, 1);
}

// One shared default row with static lifetime, so GetWeaponDefine can return a reference even when
// there is no row to refer to.
const WeaponsDefine& EmptyWeaponRow() {
    static const WeaponsDefine row{};
    return row;
}

}  // namespace

// Stores the address of the item, not a copy, so the argument must outlive the record and must
// never be a temporary. Melee and Prop do the same.
WeaponScrollItemData WeaponScrollItemData::Gun(const ShooterWeaponItem& item) {
    WeaponScrollItemData d;
    d.equipType = EquipUIItemType::Weapon;
    d.weaponType = FPSWeaponType::Shooter;
    d.shotData = &item;
    return d;
}

WeaponScrollItemData WeaponScrollItemData::Melee(const MeleeWeaponItem& item) {
    WeaponScrollItemData d;
    // Any state other than the zombie slot ends up as Melee, so callers have to filter out
    // unwanted states before building the record.
    d.equipType = item.state == FPSWeaponEquipState::Equip2ZombieSlot ? EquipUIItemType::Zombie
                                                                      : EquipUIItemType::Melee;
    d.meleeType = item.type;
    d.meleeItem = &item;
    return d;
}

WeaponScrollItemData WeaponScrollItemData::Prop(const PropItemData& item) {
    WeaponScrollItemData d;
    d.equipType = EquipUIItemType::Prop;
    d.propType = item.type;
    d.propData = &item;
    return d;
}

const WeaponBaseItem* WeaponScrollItemData::WeaponItem() const {
    if (IsGun()) return shotData;
    if (IsMelee()) return meleeItem;
    return nullptr;
}

bool WeaponScrollItemData::IsOwned() const {
    if (IsGun()) return FPSWeaponState::GetWeaponIsUnlock(CheckWeaponType());
    if (IsMelee()) return FPSWeaponState::GetMeleeIsUnlock(meleeType);
    return false;
}

// A tried weapon counts as unlocked here but not in IsOwned. Use this for what the player may
// equip now, and IsOwned for what has really been earned.
bool WeaponScrollItemData::GetWeaponIsUnlock() const {
    if (IsProp()) return false;
    return IsOwned() || IsAdTry();
}

bool WeaponScrollItemData::IsEquiped() const {
    if (IsGun()) return FPSWeaponState::GetWeaponIsEquip(CheckWeaponType());
    if (IsMelee()) return FPSWeaponState::GetMeleeIsEquip(meleeType);
    return false;
}

// Caches both pictures rather than the current one, so that GetItemIcon can still pick by the lock
// state at the time of each call. The flag is set even if no asset was found; from then on
// GetItemIcon returns the cached pointers, null or not.
void WeaponScrollItemData::ResolveIcons() {
    if (const WeaponBaseItem* item = WeaponItem()) {
        lockedIcon = item->weaponIcon.Get();
        ownedIcon = item->weaponIcon2.Get();
    } else if (propData != nullptr) {
        lockedIcon = propData->uiShadow.Get();
        ownedIcon = propData->uiSprite.Get();
    }
    iconsResolved = true;
}

std::shared_ptr<engine::Sprite> WeaponScrollItemData::GetItemIcon() const {
    if (IsProp()) {
        const bool locked = GetPropState().isLock;
        if (iconsResolved) return locked ? lockedIcon : ownedIcon;
        if (propData == nullptr) return nullptr;
        return locked ? propData->uiShadow.Get() : propData->uiSprite.Get();
    }
    // Follows IsOwned, so an advertisement try doesn't change which picture a weapon gets.
    const bool owned = IsOwned();
    if (iconsResolved) return owned ? ownedIcon : lockedIcon;
    const WeaponBaseItem* item = WeaponItem();
    if (item == nullptr) return nullptr;
    return owned ? item->weaponIcon2.Get() : item->weaponIcon.Get();
}

// The reference points into the asset or to a static empty string, never into this record, so it
// stays valid after a copied record is gone.
const std::string& WeaponScrollItemData::GetItemName() const {
    static const std::string kNone;
    if (const WeaponBaseItem* item = WeaponItem()) return item->weaponName;
    return propData != nullptr ? propData->propName : kNone;
}

std::int32_t WeaponScrollItemData::GetGoldUnlockCost() const {
    if (IsGun()) return GetWeaponDefine().UnlockGoldCost;
    if (const MeleeWeaponDefine* row = GetZombieDefine()) return row->UnlockGoldCost;
    return 0;
}

WeaponUnlockType WeaponScrollItemData::GetWeaponUnlockType() const {
    if (IsGun()) return GetWeaponDefine().UnlockType;
    if (const MeleeWeaponDefine* row = GetZombieDefine()) return row->UnlockType;
    return WeaponUnlockType::Default;
}

std::int32_t WeaponScrollItemData::UnlockEnergyCost() const {
    if (IsGun()) return FPSWeaponState::GetWeaponEnergyMax(CheckWeaponType());
    if (IsMelee()) return FPSWeaponState::GetMeleeEnergyMax(meleeType);
    return 0;
}

// Fraction of the unlock energy saved so far: 30 of 120 gives 0.25. Guns that aren't unlocked by
// energy give 0, as does a cost of zero or less, which would otherwise be a divisor. Items that
// aren't guns give 1.
float WeaponScrollItemData::GetWeaponEnergyProgress() const {
    if (!IsGun()) return 1.0f;
    const WeaponsDefine& row = GetWeaponDefine();
    if (row.UnlockType != WeaponUnlockType::Energy || row.UnlockEnergyCost <= 0) return 0.0f;
    return static_cast<float>(GetWeaponState().energy) / static_cast<float>(row.UnlockEnergyCost);
}

std::int32_t WeaponScrollItemData::GetEnergyCurrent() const {
    return IsGun() ? GetWeaponState().energy : 0;
}

std::int32_t WeaponScrollItemData::GetEnergyAdReward() const {
    return IsGun() ? GetWeaponDefine().EnergyReward : 0;
}

std::string WeaponScrollItemData::GetEnergyTotal() const {
    return StrExt::Format("{0}{1}", " / ", IsGun() ? GetWeaponDefine().UnlockEnergyCost : 0);
}

std::string WeaponScrollItemData::GetAdRewardEnergyStr() const {
    return StrExt::Format("{0}{1}", "+", GetEnergyAdReward());
}

bool WeaponScrollItemData::IsAdTry() const {
    if (IsGun()) return adTyrState;
    if (equipType == EquipUIItemType::Zombie) return zombieAdTyrState;
    if (equipType == EquipUIItemType::Melee) return meleeAdTyrState;
    return false;
}

// Each kind has its own flag and the kinds exclude one another, so one call writes at most one
// flag. It changes this record alone; copies held elsewhere keep their old mark.
void WeaponScrollItemData::SetAdTryState(bool tried) {
    if (IsGun()) adTyrState = tried;
    if (equipType == EquipUIItemType::Zombie) zombieAdTyrState = tried;
    if (equipType == EquipUIItemType::Melee) meleeAdTyrState = tried;
}

// Returns a copy. Changing it saves nothing until it is passed to SaveWeaponState.
FPSWeaponState WeaponScrollItemData::GetWeaponState() const {
    if (IsGun()) return FPSWeaponState::GetWeaponState(CheckWeaponType());
    if (IsMelee()) return FPSWeaponState::GetMeleeState(meleeType);
    return {};
}

const WeaponsDefine& WeaponScrollItemData::GetWeaponDefine() const {
    if (!IsGun()) return EmptyWeaponRow();
    const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(CheckWeaponType());
    return row != nullptr ? *row : EmptyWeaponRow();
}

// Covers melee weapons as well as zombies. Unlike GetWeaponDefine this can be null, so callers
// must check the result.
const MeleeWeaponDefine* WeaponScrollItemData::GetZombieDefine() const {
    return IsMelee() ? FPSWeaponState::GetMeleeDefine(meleeType) : nullptr;
}

FPSPropState WeaponScrollItemData::GetPropState() const {
    return FPSPropState::GetPropState(propType);
}

FPSShooterWeaponType WeaponScrollItemData::CheckWeaponType() const {
    return shotData != nullptr ? shotData->type : FPSShooterWeaponType::None;
}

FPSMeleeWeaponType WeaponScrollItemData::CheckMeleeType() const {
    return meleeType;
}

void WeaponScrollItemData::SaveWeaponState(const FPSWeaponState& state) const {
    if (!IsGun()) return;
    if (LocalData* profile = LocalData::Current()) profile->SaveWeaponState(CheckWeaponType(), state);
}

void WeaponScrollItemData::WeaponEquip() const {
    if (IsGun()) FPSWeaponState::SwitchWeaponEquipState(CheckWeaponType(), true);
    if (IsMelee()) FPSWeaponState::SwitchMeleeWeaponEquipState(meleeType, true);
}

// Takes no gold itself: the caller checks the balance and charges the price first. The -1 stands
// in the place where AdGetEnergy passes a reward amount.
void WeaponScrollItemData::GoldUnlockWeapon() const {
    if (IsGun()) IAPHandle::GetWeapon(CheckWeaponType(), -1, true);
    if (IsMelee()) IAPHandle::GetWeapon(meleeType, -1, true);
}

bool WeaponScrollItemData::AdGetEnergy() const {
    if (!IsGun()) return false;
    const FPSShooterWeaponType type = CheckWeaponType();
    const std::int32_t reward = GetEnergyAdReward();
    const std::int32_t energy = IAPHandle::GetWeapon(type, reward, false);
    // With a cost of 120, a resulting energy of 90 shows just the reward gained and returns false;
    // 120 or more goes on to equip the gun and shows the popup with -1 in place of an amount.
    if (energy < UnlockEnergyCost()) {
        FPSUIControl::Instance()->ShowUnlockUI(type, nullptr, reward, 0.0f);
        return false;
    }
    WeaponEquip();
    FPSUIControl::Instance()->ShowUnlockUI(type, nullptr, -1, 0.0f);
    return true;
}

void WeaponScrollItemData::AdGetProp() const {
    if (!IsProp()) return;
    const std::int32_t count = GetPropRewardCount();
    IAPHandle::GetProp(propType, count, false);
    FPSUIControl::Instance()->ShowUnlockUI(propType, nullptr, count, 0.0f);
}

std::int32_t WeaponScrollItemData::GetPropRewardCount() const {
    return Global::GetPropAdRewardCount(propType);
}

float WeaponScrollItemData::GetDamageProgress() const {
    const WeaponBaseItem* item = WeaponItem();
    return item != nullptr ? Clamp01(static_cast<float>(item->damageMin) / kDamageFull) : 0.0f;
}

std::string WeaponScrollItemData::GetDamageValue() const {
    const WeaponBaseItem* item = WeaponItem();
    return std::to_string(item != nullptr ? item->damageMin : 0);
}

// Rates the whole store, clip size times clip count: 30 x 5 = 150 rounds fill half the bar. A
// total of zero stands for unlimited ammunition and fills it, in line with GetAmmoValue, which
// shows kInfinite for a count of zero.
float WeaponScrollItemData::GetAmmoProgress() const {
    if (shotData == nullptr || !IsGun()) return 0.0f;
    const float total = static_cast<float>(shotData->clipSize * shotData->ammoCount);
    if (total == 0.0f) return 1.0f;
    return Clamp01(total / kAmmoFull);
}

std::string WeaponScrollItemData::GetAmmoValue() const {
    if (shotData == nullptr || !IsGun() || shotData->ammoCount == 0) return kInfinite;
    return StrExt::Format("{0}{1}{2}", shotData->clipSize, "/", shotData->clipSize * shotData->ammoCount);
}

// Speed 150 or less leaves the bar empty, 225 fills half of it and 300 or more all of it.
float WeaponScrollItemData::GetMoveSpeedProgress() const {
    const WeaponBaseItem* item = WeaponItem();
    return item != nullptr ? Clamp01((item->weaponMoveSpeed - kMoveSpeedBase) / kMoveSpeedBase) : 0.0f;
}

std::string WeaponScrollItemData::GetMoveSpeedValue() const {
    const WeaponBaseItem* item = WeaponItem();
    if (item == nullptr) return {};
    return StrExt::Format("{0}{1}", static_cast<std::int32_t>(item->weaponMoveSpeed), "cm/s");
}

float WeaponScrollItemData::GetFireRateProgress() const {
    if (IsGun() && shotData != nullptr) {
        const float t = shotData->fireTime + shotData->fireIdleTime + shotData->pullBlotTime;
        if (t < kFastestFireCycle) return 1.0f;
        // Works out as 0.05 / t: a cycle of 0.1 s gives 0.5 and one of 1 s gives 0.05.
        return Clamp01(100.0f / std::min(t, kFireCycleCap) / 2000.0f);
    }
    if (IsMelee() && meleeItem != nullptr) return Clamp01(meleeItem->attackTime * 0.5f);
    return 0.0f;
}

std::string WeaponScrollItemData::GetFireRateValue() const {
    float t = 0.0f;
    if (IsGun() && shotData != nullptr)
        t = shotData->fireTime + shotData->fireIdleTime + shotData->pullBlotTime;
    if (IsMelee() && meleeItem != nullptr) t = meleeItem->attackTime;
    // A weapon without a cycle has no rate to show.
    if (t <= 0.0f) return "0/s";
    // The cycle time turned into a rate: 0.25 s per shot shows as 4 per second, with one decimal.
    return OneDecimal(1.0f / t) + "/s";
}

float WeaponScrollItemData::GetHealthProgress() const {
    return IsMelee() && meleeItem != nullptr ? Clamp01(static_cast<float>(meleeItem->health) / kHealthFull)
                                             : 0.0f;
}

std::string WeaponScrollItemData::GetHealthValue() const {
    return std::to_string(IsMelee() && meleeItem != nullptr ? meleeItem->health : 0);
}

float WeaponScrollItemData::GetAttackRangeProgress() const {
    return IsMelee() && meleeItem != nullptr ? Clamp01(meleeItem->attackDistance / kAttackRangeFull) : 0.0f;
}

std::string WeaponScrollItemData::GetAttackRangeValue() const {
    const float distance = IsMelee() && meleeItem != nullptr ? meleeItem->attackDistance : 0.0f;
    return StrExt::Format("{0}{1} ", OneDecimal(distance), "m");
}

float WeaponScrollItemData::GetRangeProgress() const {
    if (!IsGun() || shotData == nullptr) return 0.0f;
    return Clamp01(static_cast<float>(shotData->GetRangeAvg()) / kRangeFull);
}

// Weighs recovery speed against recoil, so a higher figure means a steadier gun. Recoils of 2, 2,
// 5 and 1 add up to 10, and with a recovery speed of 6 the value is 40 / 10 x 6 = 24. Magnitudes
// are summed because opposite sides may carry opposite signs.
float WeaponScrollItemData::GetShakeValue() const {
    if (!IsGun() || shotData == nullptr) return 0.0f;
    // The spread the recoil can push the aim through, sideways and upward.
    const float extent = std::abs(shotData->recoilLeft) + std::abs(shotData->recoilRight) +
                         std::abs(shotData->recoilTop) + std::abs(shotData->recoilBottom);
    if (extent <= 0.0f) return 0.0f;
    return 40.0f / extent * shotData->recoilRecoverSpeed;
}

// Continuing that example, 24 of 60 gives 0.4.
float WeaponScrollItemData::GetShakeProgress() const {
    if (!IsGun()) return 1.0f;
    return std::min(GetShakeValue() / kShakeFull, 1.0f);
}
