#pragma once
// One item of the weapon screen's grid: a gun, a zombie arm, a melee weapon or a prop of the data assets,
// with the queries the screen, its cells, its attribute bars and its preview ask of it. The record holds
// pointers into the loaded weapon and prop assets (read-only, alive for the run) and the item's try mark;
// the saved energy, equip flags and stock are read from the published profile on every query, so the
// record never holds a stale copy of them. "Locked" means the saved energy is below the unlock cost.
#include <cstdint>
#include <memory>
#include <string>

#include "data/assets/PropInfo.h"
#include "data/assets/WeaponInfo.h"
#include "data/config/ConfigSchema.h"
#include "data/profile/FPSWeaponState.h"

namespace engine {
class Sprite;
}

// The kind of a grid item.
enum class EquipUIItemType : std::int32_t { Weapon = 0, Prop = 1, Zombie = 2, Melee = 3 };

struct WeaponScrollItemData {
    EquipUIItemType equipType = EquipUIItemType::Weapon;
    FPSWeaponType weaponType = FPSWeaponType::None;
    // Gun.
    const ShooterWeaponItem* shotData = nullptr;
    bool adTyrState = false;
    // Prop.
    FPSPropType propType = FPSPropType::None;
    const PropItemData* propData = nullptr;
    // Zombie arm or melee weapon.
    FPSMeleeWeaponType meleeType = FPSMeleeWeaponType::None;
    const MeleeWeaponItem* meleeItem = nullptr;
    bool zombieAdTyrState = false;
    bool meleeAdTyrState = false;
    // The two icons (locked, then owned), looked up once by ResolveIcons: a grid redraws its cells as it
    // scrolls, and each lookup by path would search the content again.
    std::shared_ptr<engine::Sprite> lockedIcon;
    std::shared_ptr<engine::Sprite> ownedIcon;
    bool iconsResolved = false;

    static WeaponScrollItemData Gun(const ShooterWeaponItem& item);
    static WeaponScrollItemData Melee(const MeleeWeaponItem& item);
    static WeaponScrollItemData Prop(const PropItemData& item);

    bool IsGun() const { return equipType == EquipUIItemType::Weapon; }
    bool IsMelee() const {
        return equipType == EquipUIItemType::Zombie || equipType == EquipUIItemType::Melee;
    }
    bool IsProp() const { return equipType == EquipUIItemType::Prop; }
    // The weapon item behind a gun or melee item (null for a prop).
    const WeaponBaseItem* WeaponItem() const;

    // Unlocked by energy, or tried through an advertisement; props never.
    bool GetWeaponIsUnlock() const;
    // Unlocked by energy alone.
    bool IsOwned() const;
    bool IsEquiped() const;
    void ResolveIcons();
    std::shared_ptr<engine::Sprite> GetItemIcon() const;
    const std::string& GetItemName() const;
    std::int32_t GetGoldUnlockCost() const;
    WeaponUnlockType GetWeaponUnlockType() const;
    float GetWeaponEnergyProgress() const;
    std::int32_t GetEnergyCurrent() const;
    std::int32_t GetEnergyAdReward() const;
    std::string GetEnergyTotal() const;
    std::string GetAdRewardEnergyStr() const;
    bool IsAdTry() const;
    void SetAdTryState(bool tried);

    FPSWeaponState GetWeaponState() const;
    // The gun's Weapons row; an empty row for the others.
    const WeaponsDefine& GetWeaponDefine() const;
    const MeleeWeaponDefine* GetZombieDefine() const;
    FPSPropState GetPropState() const;
    FPSShooterWeaponType CheckWeaponType() const;
    FPSMeleeWeaponType CheckMeleeType() const;
    std::int32_t UnlockEnergyCost() const;
    void SaveWeaponState(const FPSWeaponState& state) const;
    // Equips the item in its slot (saved); nothing for a prop.
    void WeaponEquip() const;
    // Fills the energy to the unlock cost (saved).
    void GoldUnlockWeapon() const;
    // Adds the gun's advertisement energy (deferred save); returns whether the gun is now unlocked, in
    // which case it is equipped (saved) and shown fully unlocked; else the energy gained is shown.
    bool AdGetEnergy() const;
    // Adds the prop's advertisement amount to its stock (deferred save) and shows it received.
    void AdGetProp() const;
    std::int32_t GetPropRewardCount() const;

    // The attribute bars: a 0..1 progress and the value text of each measure.
    float GetDamageProgress() const;
    std::string GetDamageValue() const;
    float GetAmmoProgress() const;
    std::string GetAmmoValue() const;
    float GetMoveSpeedProgress() const;
    std::string GetMoveSpeedValue() const;
    float GetFireRateProgress() const;
    std::string GetFireRateValue() const;
    float GetHealthProgress() const;
    std::string GetHealthValue() const;
    float GetAttackRangeProgress() const;
    std::string GetAttackRangeValue() const;
    float GetRangeProgress() const;
    float GetShakeValue() const;
    float GetShakeProgress() const;
};
