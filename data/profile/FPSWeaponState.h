#pragma once
// The saved unlock energy and equip flag of one gun or melee item, and the static rules around them:
// when a weapon counts as unlocked, which weapon of an equip slot is equipped (at most one per slot among
// the guns, and among the melee items), the slot defaults, the next weapon to offer for unlocking and the
// repair of locked weapons left equipped. The rules read and change the published profile
// (LocalData::Current()) and the installed content (ProfileContent::Get()).
//
// Lookups hand out copies: a change reaches the profile only through a saver (LocalData::SaveWeaponState
// and the like) or one of the equip operations here.
#include <cstdint>

#include "data/config/ConfigSchema.h"
#include "engine/reflect/Reflect.h"

struct FPSWeaponState {
    std::int32_t energy = 0;
    bool equiped = false;

    void SetEquip(bool isEquip) { equiped = isEquip; }
    void SetEnergy(int count) { energy = count; }

    // --- Lookups (gun form, then melee form)
    static FPSWeaponState GetWeaponState(FPSShooterWeaponType type);
    static FPSWeaponState GetMeleeState(FPSMeleeWeaponType type);
    static const WeaponsDefine* GetWeaponDefine(FPSShooterWeaponType type);
    static const MeleeWeaponDefine* GetMeleeDefine(FPSMeleeWeaponType type);
    static GoodsType GetGoodsType(FPSShooterWeaponType type);
    static GoodsType GetGoodsType(FPSMeleeWeaponType type);
    static FPSWeaponEquipState GetSlot(FPSShooterWeaponType type);
    static FPSWeaponEquipState GetSlot(FPSMeleeWeaponType type);
    static FPSShooterWeaponType GetDefaultWeapon(FPSWeaponEquipState slot);
    static FPSMeleeWeaponType GetDefaultMeleeWeapon(FPSWeaponEquipState slot);
    // A weapon without a table row costs nothing to unlock.
    static bool GetWeaponIsUnlock(FPSShooterWeaponType type);
    static bool GetMeleeIsUnlock(FPSMeleeWeaponType type);
    static bool GetWeaponIsEquip(FPSShooterWeaponType type);
    static bool GetMeleeIsEquip(FPSMeleeWeaponType type);
    static std::int32_t GetWeaponEnergyMax(FPSShooterWeaponType type);
    static std::int32_t GetMeleeEnergyMax(FPSMeleeWeaponType type);
    static std::int32_t GetWeaponEnergyAdReward(FPSShooterWeaponType type);
    static std::int32_t GetWeaponEnergyLevelReward(FPSShooterWeaponType type);
    static float GetWeaponEnergyPropgress(FPSShooterWeaponType type);
    static FPSShooterWeaponType GetCurrentLockWeapon();
    static FPSMeleeWeaponType GetCurrentLockMelee();
    static FPSShooterWeaponType GetDefaultEquipShotWeapon(FPSWeaponEquipState slot);
    static FPSMeleeWeaponType GetDefaultEquipMeleeWeapon(FPSWeaponEquipState slot);
    static FPSShooterWeaponType GetCurrentUnlockSkinWeapon(FPSWeaponEquipState slot);
    // The gun whose asset item the menu shows as the player's weapon model (the caller fetches the item
    // with Global::GetWeaponCfg); the gun of the Weapons table's last row when none is equipped there.
    static FPSShooterWeaponType GetCurrentEquipedMainWeaponType();

    // --- Changes
    static void SwitchWeaponEquipState(FPSShooterWeaponType weaponType, bool able);
    static void SwitchWeaponEquipStateToDefault(FPSShooterWeaponType type, bool able);
    static void SwitchWeaponEquipStateBackScene(FPSShooterWeaponType weaponType);
    static void SwitchMeleeWeaponEquipState(FPSMeleeWeaponType weaponType, bool saveNow);
    static void SwitchMeleeWeaponEquipStateToDefault(FPSMeleeWeaponType type, bool saveNow);
    static void CheckWeaponState();
};
ENGINE_RECORD(FPSWeaponState, energy, equiped);

// The saved stock and lock flag of one prop.
struct FPSPropState {
    std::int32_t count = 0;
    bool isLock = true;

    void SetCount(int c) { count = c; }
    void SetLockState(bool lock) { isLock = lock; }

    // The profile's record (a copy), or a new locked record with stock 0 that is not stored.
    static FPSPropState GetPropState(FPSPropType prop);
    static GoodsType GetGoodsType(FPSPropType prop);
};
ENGINE_RECORD(FPSPropState, count, isLock);
