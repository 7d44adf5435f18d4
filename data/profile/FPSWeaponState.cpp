/*
 * Answers questions about weapon, melee and prop records and switches which weapon is equipped in
 * a slot. The published profile supplies the player's energy and equipped flags, while the content
 * supplies costs, slots, sort orders and defaults; a weapon is unlocked once its energy reaches
 * its cost. Equipping changes the profile's maps in memory first, and saving is a separate step
 * that the caller can postpone. Functions that read or change the player's records throw when no
 * profile is published, so one must be in place before they are called.
 */
#include "data/profile/FPSWeaponState.h"

#include <algorithm>

#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "engine/base/Error.h"

namespace {

LocalData& Profile() {
    LocalData* profile = LocalData::Current();
    if (!profile) throw engine::InvalidOperationError("The weapon states need a published profile.");
    return *profile;
}

const ProfileContent& Content() {
    return ProfileContent::Get();
}

// A type without a table row costs 0, so any energy of 0 or more counts as unlocked.
std::int32_t UnlockEnergyCost(FPSShooterWeaponType type) {
    const WeaponsDefine* row = FPSWeaponState::GetWeaponDefine(type);
    return row ? row->UnlockEnergyCost : 0;
}

std::int32_t UnlockCost(FPSMeleeWeaponType type) {
    const MeleeWeaponDefine* row = FPSWeaponState::GetMeleeDefine(type);
    return row ? row->UnlockCost : 0;
}

// Uses find rather than the index operator, so asking about a weapon the profile lacks does not
// add a record for it.
bool IsEquipped(const std::map<FPSShooterWeaponType, FPSWeaponState>& map, FPSShooterWeaponType type) {
    auto it = map.find(type);
    return it != map.end() && it->second.equiped;
}

bool IsEquipped(const std::map<FPSMeleeWeaponType, FPSWeaponState>& map, FPSMeleeWeaponType type) {
    auto it = map.find(type);
    return it != map.end() && it->second.equiped;
}

// Equips `type` and unequips every other item of its slot; calls `changed` for each record touched
// (the equipped one always, whether or not the profile holds it).
template <class Type, class Items, class Changed>
void Equip(std::map<Type, FPSWeaponState>& states, const Items& items, Type type, FPSWeaponEquipState slot,
           Changed changed) {
    // Only records that are equipped now are changed and reported, so a callback that saves does
    // not write untouched weapons. The old weapons are released before the new one is equipped.
    for (const auto& item : items) {
        if (item.type == type || item.state != slot) continue;
        auto it = states.find(item.type);
        if (it != states.end() && it->second.equiped) {
            it->second.equiped = false;
            changed(item.type, it->second);
        }
    }
    auto it = states.find(type);
    // Stands in when the profile has no record of the type. It is never inserted into the map and
    // ends with this call, so a callback that wants to keep it must copy it.
    FPSWeaponState fresh;
    FPSWeaponState& record = it != states.end() ? it->second : fresh;
    record.equiped = true;
    changed(type, record);
}

}  // namespace

// The result is a copy, so changing it does not change the profile. A weapon without a record
// gives a default one.
FPSWeaponState FPSWeaponState::GetWeaponState(FPSShooterWeaponType type) {
    const auto& map = Profile().shotWeaponState;
    auto it = map.find(type);
    return it != map.end() ? it->second : FPSWeaponState{};
}

FPSWeaponState FPSWeaponState::GetMeleeState(FPSMeleeWeaponType type) {
    const auto& map = Profile().meleeWeaponState;
    auto it = map.find(type);
    return it != map.end() ? it->second : FPSWeaponState{};
}

// Scans the rows in order, and the first match wins. The pointer leads into the content table and
// is null for an unlisted type, which callers have to check.
const WeaponsDefine* FPSWeaponState::GetWeaponDefine(FPSShooterWeaponType type) {
    for (const auto& row : Content().Tables().Weapons)
        if (row.Type == type) return &row;
    return nullptr;
}

const MeleeWeaponDefine* FPSWeaponState::GetMeleeDefine(FPSMeleeWeaponType type) {
    for (const auto& row : Content().Tables().MeleeWeapon)
        if (row.Type == type) return &row;
    return nullptr;
}

GoodsType FPSWeaponState::GetGoodsType(FPSShooterWeaponType type) {
    const WeaponsDefine* row = GetWeaponDefine(type);
    return row ? row->GoodsType : GoodsType::None;
}

GoodsType FPSWeaponState::GetGoodsType(FPSMeleeWeaponType type) {
    const MeleeWeaponDefine* row = GetMeleeDefine(type);
    return row ? row->GoodsType : GoodsType::None;
}

// A weapon missing from the content list is treated as belonging to the main slot.
FPSWeaponEquipState FPSWeaponState::GetSlot(FPSShooterWeaponType type) {
    const ProfileGunItem* item = Content().GetGunItem(type);
    return item ? item->state : FPSWeaponEquipState::Equip2MainSlot;
}

FPSWeaponEquipState FPSWeaponState::GetSlot(FPSMeleeWeaponType type) {
    const ProfileMeleeItem* item = Content().GetMeleeItem(type);
    return item ? item->state : FPSWeaponEquipState::Equip2MainSlot;
}

FPSShooterWeaponType FPSWeaponState::GetDefaultWeapon(FPSWeaponEquipState slot) {
    const ProfileDefaults& d = Content().defaults;
    switch (slot) {
        case FPSWeaponEquipState::Equip2SniperSlot:
            return d.DefaultSniperWeapon;
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            return d.DefaultShotgunWeapon;
        default:
            return d.DefaultShotWeapon;
    }
}

// Every slot other than the melee one gives the zombie default. That includes the main slot, which
// GetSlot reports for a melee type missing from the content.
FPSMeleeWeaponType FPSWeaponState::GetDefaultMeleeWeapon(FPSWeaponEquipState slot) {
    const ProfileDefaults& d = Content().defaults;
    return slot == FPSWeaponEquipState::Equip2MeleeSlot ? d.DefaultMeleeWeapon : d.DefaultZombieWeapon;
}

bool FPSWeaponState::GetWeaponIsUnlock(FPSShooterWeaponType type) {
    return GetWeaponState(type).energy >= UnlockEnergyCost(type);
}

bool FPSWeaponState::GetMeleeIsUnlock(FPSMeleeWeaponType type) {
    return GetMeleeState(type).energy >= UnlockCost(type);
}

bool FPSWeaponState::GetWeaponIsEquip(FPSShooterWeaponType type) {
    return GetWeaponState(type).equiped;
}
bool FPSWeaponState::GetMeleeIsEquip(FPSMeleeWeaponType type) {
    return GetMeleeState(type).equiped;
}
std::int32_t FPSWeaponState::GetWeaponEnergyMax(FPSShooterWeaponType type) {
    return UnlockEnergyCost(type);
}
std::int32_t FPSWeaponState::GetMeleeEnergyMax(FPSMeleeWeaponType type) {
    return UnlockCost(type);
}

std::int32_t FPSWeaponState::GetWeaponEnergyAdReward(FPSShooterWeaponType type) {
    const WeaponsDefine* row = GetWeaponDefine(type);
    return row ? row->EnergyReward : 0;
}

std::int32_t FPSWeaponState::GetWeaponEnergyLevelReward(FPSShooterWeaponType type) {
    return GetWeaponEnergyAdReward(type);
}

float FPSWeaponState::GetWeaponEnergyPropgress(FPSShooterWeaponType type) {
    const std::int32_t cost = UnlockEnergyCost(type);
    // Avoids dividing by zero. A weapon that costs nothing therefore shows 0 progress, even where
    // GetWeaponIsUnlock reports it as unlocked.
    if (cost < 1) return 0.0f;
    const float p = static_cast<float>(GetWeaponState(type).energy) / static_cast<float>(cost);
    // Energy 30 of 40 gives 0.75; energy 50 of 40 is held at 1.
    return p < 0.0f ? 0.0f : std::min(p, 1.0f);
}

// Finds the locked, energy-unlocked weapon with the lowest UnlockSort, or None when no row
// qualifies.
FPSShooterWeaponType FPSWeaponState::GetCurrentLockWeapon() {
    const auto& rows = Content().Tables().Weapons;
    // Starting from the row count makes it an exclusive upper limit: with 10 rows, only sorts 1 to
    // 9 can win. The comparison is strict, so the earlier row wins a tie.
    auto best = static_cast<std::int64_t>(rows.size());
    FPSShooterWeaponType result = FPSShooterWeaponType::None;
    for (const auto& row : rows) {
        const bool locked = GetWeaponState(row.Type).energy < row.UnlockEnergyCost;
        if (locked && row.UnlockType == WeaponUnlockType::Energy && row.UnlockSort >= 1 &&
            row.UnlockSort < best) {
            result = row.Type;
            best = row.UnlockSort;
        }
    }
    return result;
}

// The same search as GetCurrentLockWeapon, over the melee table and its UnlockCost.
FPSMeleeWeaponType FPSWeaponState::GetCurrentLockMelee() {
    const auto& rows = Content().Tables().MeleeWeapon;
    auto best = static_cast<std::int64_t>(rows.size());
    FPSMeleeWeaponType result = FPSMeleeWeaponType::None;
    for (const auto& row : rows) {
        const bool locked = GetMeleeState(row.Type).energy < row.UnlockCost;
        if (locked && row.UnlockType == WeaponUnlockType::Energy && row.UnlockSort >= 1 &&
            row.UnlockSort < best) {
            result = row.Type;
            best = row.UnlockSort;
        }
    }
    return result;
}

// Returns the first equipped weapon of the slot in table order, or the slot's default when there
// is none.
FPSShooterWeaponType FPSWeaponState::GetDefaultEquipShotWeapon(FPSWeaponEquipState slot) {
    const auto& states = Profile().shotWeaponState;
    for (const auto& row : Content().Tables().Weapons) {
        if (IsEquipped(states, row.Type) && GetSlot(row.Type) == slot) {
            // An equipped None entry ends the search and leads to the default, so None is not
            // returned from the loop.
            if (row.Type != FPSShooterWeaponType::None) return row.Type;
            break;
        }
    }
    return GetDefaultWeapon(slot);
}

FPSMeleeWeaponType FPSWeaponState::GetDefaultEquipMeleeWeapon(FPSWeaponEquipState slot) {
    const auto& states = Profile().meleeWeaponState;
    // Walks the content items instead of the table rows, since each item carries its slot with it.
    for (const auto& item : Content().meleeWeapons) {
        if (IsEquipped(states, item.type) && item.state == slot) {
            if (item.type != FPSMeleeWeaponType::None) return item.type;
            break;
        }
    }
    return GetDefaultMeleeWeapon(slot);
}

// Returns a weapon that is still locked: the first in content order that shares the slot and skin
// type of the equipped weapon and has a higher level. List order decides, so with level 1 equipped
// and levels 3 and 2 listed in that order, level 3 is returned.
FPSShooterWeaponType FPSWeaponState::GetCurrentUnlockSkinWeapon(FPSWeaponEquipState slot) {
    const ProfileGunItem* current = Content().GetGunItem(GetDefaultEquipShotWeapon(slot));
    if (!current) return FPSShooterWeaponType::None;
    for (const auto& item : Content().shooterWeapons) {
        if (item.type == FPSShooterWeaponType::None || item.state != slot) continue;
        if (!GetWeaponIsUnlock(item.type) && item.weaponSkinType == current->weaponSkinType &&
            item.weaponLevel > current->weaponLevel)
            return item.type;
    }
    return FPSShooterWeaponType::None;
}

FPSShooterWeaponType FPSWeaponState::GetCurrentEquipedMainWeaponType() {
    const auto& rows = Content().Tables().Weapons;
    const auto& states = Profile().shotWeaponState;
    // This default names a slot, not a weapon; it decides which slot counts as the main one.
    const FPSWeaponEquipState main = Content().defaults.DefaultSelectWeapon;
    for (const auto& row : rows)
        if (IsEquipped(states, row.Type) && GetSlot(row.Type) == main) return row.Type;
    // With nothing equipped in that slot the last table row is used. The empty check is needed
    // because back() on an empty vector is undefined.
    return rows.empty() ? FPSShooterWeaponType::None : rows.back().Type;
}

// The change in memory happens either way; able only decides whether all weapon states are saved
// at once. Pass false when several switches are to share one save.
void FPSWeaponState::SwitchWeaponEquipState(FPSShooterWeaponType weaponType, bool able) {
    LocalData& profile = Profile();
    Equip(profile.shotWeaponState, Content().shooterWeapons, weaponType, GetSlot(weaponType),
          [](FPSShooterWeaponType, const FPSWeaponState&) {});
    if (able) profile.SaveAllWeaponState();
}

// The type only selects the slot. What gets equipped is that slot's default, which may be a
// different weapon.
void FPSWeaponState::SwitchWeaponEquipStateToDefault(FPSShooterWeaponType type, bool able) {
    SwitchWeaponEquipState(GetDefaultWeapon(GetSlot(type)), able);
}

void FPSWeaponState::SwitchWeaponEquipStateBackScene(FPSShooterWeaponType weaponType) {
    LocalData& profile = Profile();
    // Saves record by record through the callback instead of saving all states. The copy keeps the
    // profile's save call from being handed a reference into the map that Equip is working on.
    Equip(profile.shotWeaponState, Content().shooterWeapons, weaponType, GetSlot(weaponType),
          [&profile](FPSShooterWeaponType type, const FPSWeaponState& record) {
              profile.SaveWeaponStateBackScene(type, FPSWeaponState(record));
          });
}

void FPSWeaponState::SwitchMeleeWeaponEquipState(FPSMeleeWeaponType weaponType, bool saveNow) {
    LocalData& profile = Profile();
    Equip(profile.meleeWeaponState, Content().meleeWeapons, weaponType, GetSlot(weaponType),
          [](FPSMeleeWeaponType, const FPSWeaponState&) {});
    if (saveNow) profile.SaveAllMeleeState();
}

void FPSWeaponState::SwitchMeleeWeaponEquipStateToDefault(FPSMeleeWeaponType type, bool saveNow) {
    SwitchMeleeWeaponEquipState(GetDefaultMeleeWeapon(GetSlot(type)), saveNow);
}

// Replaces equipped weapons whose energy is below their cost with the default of their slot. For
// example, an equipped weapon with energy 20 and cost 50 is unequipped and the default takes its
// place.
void FPSWeaponState::CheckWeaponState() {
    LocalData& profile = Profile();
    for (const auto& item : Content().shooterWeapons) {
        // The iterator stays valid through the switch, because Equip changes records but neither
        // adds nor removes map entries. A default that is itself locked is simply equipped again,
        // so it stays in place.
        auto it = profile.shotWeaponState.find(item.type);
        if (it != profile.shotWeaponState.end() && it->second.equiped &&
            it->second.energy < UnlockEnergyCost(item.type))
            SwitchWeaponEquipState(GetDefaultWeapon(GetSlot(item.type)), false);
    }
    // The switches above pass false, so this single save covers them all. It runs even when
    // nothing was replaced.
    profile.SaveAllWeaponState();
    for (const auto& item : Content().meleeWeapons) {
        auto it = profile.meleeWeaponState.find(item.type);
        if (it != profile.meleeWeaponState.end() && it->second.equiped &&
            it->second.energy < UnlockCost(item.type))
            SwitchMeleeWeaponEquipState(GetDefaultMeleeWeapon(GetSlot(item.type)), false);
    }
    profile.SaveAllMeleeState();
}

// Returns a copy, or a default record for a prop the profile does not hold.
FPSPropState FPSPropState::GetPropState(FPSPropType prop) {
    const auto& map = Profile().propState;
    auto it = map.find(prop);
    return it != map.end() ? it->second : FPSPropState{};
}

// The first matching row decides; a prop without a row gives None. This reads content only, so it
// needs no published profile.
GoodsType FPSPropState::GetGoodsType(FPSPropType prop) {
    for (const auto& row : Content().Tables().Props)
        if (row.Type == prop) return row.GoodsType;
    return GoodsType::None;
}
