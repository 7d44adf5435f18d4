#pragma once
// The player's record for the running battle: the loadout the player spawns with in each mode, the base
// values and the multipliers that talents and tower buffs put on them, the tower buffs and debuffs with
// their bans and grants, and the input and aiming flags through which the controls, the camera, the
// weapons and the HUD talk to each other (this record only meets them; it resets CameraFireOffsetAble).
//
// One record for the whole run, held as BattleData::Player: InitData refills it when a battle starts or a
// tower floor follows, ResetData on every (re)start. A revive keeps base values, multipliers, bans,
// granted props and buff-granted guns; a tower replay starts those again from the talents before the
// floor's new buff state is drawn, so no effect of the previous attempt outlives its buff list. Main thread
// only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/BattleBuffState.h"
#include "battle/records/AutoLockData.h"
#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigSchema.h"

class PlayerData {
public:
    ::AutoLockData AutoLockData;
    bool CameraFireOffsetAble = false;
    float CameraFireOffsetHor = 0.0f;
    float CameraFireOffsetVer = 0.0f;
    float CameraFireRecoverSpeed = 0.0f;
    float AimAccuracy = 1.0f;
    float GlobalRotate = 0.0f;
    bool IsRightFireDown = false;
    bool IsLeftFireDown = false;
    bool IsAimTarget = false;
    bool IsShooting = false;
    bool IsMoveing = false;
    bool IsRotateing = false;
    bool IsOnGround = true;
    bool IsOpenScope = false;
    // The enum value name of the gun or melee weapon held at spawn ("AK47").
    std::string StartWeaponName;
    std::vector<FPSShooterWeaponType> ShooterWeapon;
    std::vector<FPSThrowWeaponType> ThrowWeapon;
    // The melee weapon; for a zombie player, the zombie arms.
    FPSMeleeWeaponType MeleeWeapon = FPSMeleeWeaponType::None;
    // The tower buffs of the battle; an empty state outside the tower.
    std::shared_ptr<BattleBuffState> BuffState = std::make_shared<BattleBuffState>();
    std::int32_t PlayerHealth = 100;
    float PlayerMoveSpeed = 5.0f;
    float DefaultJumpSpeed = 6.0f;
    float BloodTonicAddHealthRate = 1.0f;
    float PlayerIdleAddHealthRate = 0.2f;
    float PlayerHealthScale = 0.0f;
    float DamageScale = 0.0f;
    // 1 + the head-shot talent, before buffs.
    float HeadshotDamageScale = 1.0f;
    float PlayerMoveSpeedScale = 0.0f;
    float ShotSpeedScale = 0.0f;
    float ReloadSpeedScale = 0.0f;
    std::vector<FPSWeaponEquipState> TempBanWeapon;
    std::vector<FPSPropType> TempBanProp;
    // Prop counts granted by tower buffs for this battle, on top of the saved stock; negative: unlimited.
    std::map<FPSPropType, std::int32_t> TempPropState;
    std::vector<FPSShooterWeaponType> TempBuffTryShooterWeaponState;
    // Weapons tried for this battle through a rewarded advertisement; kept until the next settlement.
    std::vector<FPSShooterWeaponType> TempAdTryShooterWeaponState;
    std::vector<FPSMeleeWeaponType> TempTryMeleeWeaponState;

    // Base values and talent multipliers for a new battle; bans, grants and buff guns emptied.
    void InitData();
    // Per (re)start: aim assist and recoil flag reset, the loadout again, and with resetData in the tower
    // the buff effects from the talents again and the floor's buffs drawn anew.
    void ResetData(bool resetData);
    // The loadout of the current mode (other modes keep theirs).
    void ResetWeaponData();
    // Appends the M67 grenade to the throwables and the rocket launcher to the end of the guns.
    void EquipProp(bool grenade, bool rpg);
    void ClearAllWeapon();

    // The player's maximum health now (a zombie player's from the arms' item), rounded half to even.
    std::int32_t GetHealth() const;
    float GetMoveSpeed() const;
    // The time a gun should use for its base shot interval or reload time.
    float GetShotSpeedScale(float originTime) const;
    float GetReloadSpeedScale(float originTime) const;
    float GetDamageScale(bool isHeadShot) const;

    // A new buff state for the floor, with the floor's debuffs applied.
    void InitBuffs(std::int32_t floor);
    void AddBuff(std::int32_t buffID);
    // Applies a taken row's effect, recomputing a multiplier from the talent and the whole buff list.
    void ResetBuffProperty(const BattleBuffDefine& buffDef);
    // Grants props: a first grant sets the count, later grants add to a count of 1 or more; a count used
    // up (0) or unlimited (negative) stays.
    void SetBuffProp(FPSPropType propType, std::int32_t param);

    bool IsBanProp(FPSPropType type) const;
    bool IsBanWeapon(FPSWeaponEquipState slot) const;
    // The buff count of a prop; 0 when none was granted.
    std::int32_t GetBuffPropState(FPSPropType prop) const;
    // The first gun slot that is not `slot` (main, then sniper, then shotgun).
    FPSWeaponEquipState GetEquipTypeByBanSlot(FPSWeaponEquipState slot) const;

    void AddAdTyrWeapon(FPSShooterWeaponType type);
    void AddAdTyrWeapon(FPSMeleeWeaponType type);
    bool IsAdTryWeapon(FPSShooterWeaponType type) const;
    bool IsAdTryWeapon(FPSMeleeWeaponType type) const;
    void ClearAdTyrWeaponState();

private:
    // Empties the bans, the granted props and the buff guns; the base values and the talent multipliers.
    void ResetBattleValues();
};
