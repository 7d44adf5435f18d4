/*
 * Fixes the numbers and names of the choices that the data assets' records store. Each enumeration
 * has explicit 32-bit values and is followed by an ENGINE_ENUM list that repeats its enumerators,
 * so a new one has to be added in both places. The identifiers serve as the names, so renaming one
 * changes what data must spell, and renumbering one changes the meaning of stored numbers.
 */
#pragma once
// The enumerations of the data assets' records, with their names for JSON.
#include <cstdint>

#include "data/level/LevelEnums.h"
#include "engine/reflect/Reflect.h"

// Per-mode features; LevelModeConfigData::selectTypes holds a bit set of these (bit n: feature n).
enum class ModeFunctionType : std::int32_t {
    // As a bit position, None is bit 0 and still has the mask value 1; an empty set is 0.
    // PropHealth with AIAutoLock is (1 << 2) | (1 << 11) = 2052.
    None = 0,
    PropGrenade = 1,
    PropHealth = 2,
    PropRPG = 3,
    PropAmmo = 4,
    WeaponRifie = 5,
    WeaponSniper = 6,
    WeaponShotgun = 7,
    WeaponMelee = 8,
    Prop = 9,
    AIStartImmortal = 10,
    AIAutoLock = 11,
    PlayerSkill = 12,
    PlayerJump = 13,
    PlayerCrouch = 14,
    ResEnableTotalInfo = 15,
};
ENGINE_ENUM(ModeFunctionType, None, PropGrenade, PropHealth, PropRPG, PropAmmo, WeaponRifie, WeaponSniper,
            WeaponShotgun, WeaponMelee, Prop, AIStartImmortal, AIAutoLock, PlayerSkill, PlayerJump,
            PlayerCrouch, ResEnableTotalInfo);

// Why an advertisement was shown, as reported to analytics. Content and code may use any number in 0..42;
// only the placements below have a name.
enum class LogAdType : std::int32_t {
    None = 0,
    LevelStartAd = 1,
    // The jump from 1 to 23 is part of the numbering. An unlisted number such as 10 can be held,
    // as the underlying type is fixed, but it matches no enumerator, so a switch needs a default
    // path.
    OnApplicationPause = 23,
    PropRewardAd = 24,
    ClipRewardAd = 25,
    KillReviveRewardAd = 26,
    OfflineRewardAd = 27,
    TryWeaponAd = 33,
    TryPVPWeaponAd = 34,
    TryZombieAd = 35,
    GetGold = 36,
    BattleReadyGetProp = 38,
    WeaponAdReward = 39,
    BattleEndMultipleReward = 40,
    StarRrward = 41,
    BattleBuff = 42,
};
ENGINE_ENUM(LogAdType, None, LevelStartAd, OnApplicationPause, PropRewardAd, ClipRewardAd, KillReviveRewardAd,
            OfflineRewardAd, TryWeaponAd, TryPVPWeaponAd, TryZombieAd, GetGold, BattleReadyGetProp,
            WeaponAdReward, BattleEndMultipleReward, StarRrward, BattleBuff);

// Values 1 to 6 form pairs, each odd value switching something on and the next even one cancelling
// it; 7 and 8 are two melee variants and do not follow that pattern.
enum class FPSWeaponSpecialType : std::int32_t {
    None = 0,
    // An identifier cannot begin with a digit, so the underscore is needed, and it is part of the
    // listed name too.
    _2XScope = 1,
    Cancel_2XScope = 2,
    ThreeAmmoMode = 3,
    CancelThreeAmmoMode = 4,
    Silencer = 5,
    CancelSilencer = 6,
    MeleeWeaponNormal = 7,
    MeleeWeaponSpecial = 8,
};
ENGINE_ENUM(FPSWeaponSpecialType, None, _2XScope, Cancel_2XScope, ThreeAmmoMode, CancelThreeAmmoMode,
            Silencer, CancelSilencer, MeleeWeaponNormal, MeleeWeaponSpecial);

enum class FPSWeaponType : std::int32_t { None = 0, Melee = 1, Shooter = 2, Throw = 3 };
ENGINE_ENUM(FPSWeaponType, None, Melee, Shooter, Throw);

// There is no None here: a zero-initialised field means Touch.
enum class FPSFireInputMode : std::int32_t {
    Touch = 0,
    TouchUp = 1,
    TouchAndAim = 2,
    TouchAndAimCloseScope = 3
};
ENGINE_ENUM(FPSFireInputMode, Touch, TouchUp, TouchAndAim, TouchAndAimCloseScope);

// These numbers do not line up with FPSWeaponType: 2 is Rifle here but Shooter there, so values
// must not be carried across by number.
enum class FPSLevelWeaponType : std::int32_t { None = 0, Handgun = 1, Rifle = 2, Sinper = 3 };
ENGINE_ENUM(FPSLevelWeaponType, None, Handgun, Rifle, Sinper);

enum class FPSWeaponLevel : std::int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3 };
ENGINE_ENUM(FPSWeaponLevel, None, Level1, Level2, Level3);

enum class FPSWeaponSkinType : std::int32_t {
    None = 0,
    RPG = 1,
    P90 = 2,
    AWP = 3,
    Remington_870 = 4,
    AK47 = 5,
    M4A1 = 6,
    MP5 = 7,
    M249 = 8,
    SSG08 = 9,
    G3SG1 = 10,
    Barrett = 11,
    Gatlin = 12,
    Famas = 13,
    GalilAR = 14,
    RPD = 15,
    Benelli_M4 = 16,
    UMP = 17,
    SSG558 = 18,
};
ENGINE_ENUM(FPSWeaponSkinType, None, RPG, P90, AWP, Remington_870, AK47, M4A1, MP5, M249, SSG08, G3SG1,
            Barrett, Gatlin, Famas, GalilAR, RPD, Benelli_M4, UMP, SSG558);

enum class FPSThrowWeaponType : std::int32_t { None = 0, M67 = 1 };
ENGINE_ENUM(FPSThrowWeaponType, None, M67);

enum class RadioType : std::int32_t { None = 0, GetDamage = 1, FindEnemy = 2, KillEnemy = 3, Death = 4 };
ENGINE_ENUM(RadioType, None, GetDamage, FindEnemy, KillEnemy, Death);

enum class LevelFuncType : std::int32_t {
    None = 0,
    EvaluationApp = 1,
    RandomReward = 2,
    BoxReward = 3,
    WeaponReward = 4
};
ENGINE_ENUM(LevelFuncType, None, EvaluationApp, RandomReward, BoxReward, WeaponReward);

// Zero is Damage, so a zeroed field cannot stand for "no property".
enum class ProtertyType : std::int32_t {
    Damage = 0,
    Ammo = 1,
    MoveSpeed = 2,
    AttackRate = 3,
    Health = 4,
    AttackRange = 5,
    HeadshotDamage = 6,
};
ENGINE_ENUM(ProtertyType, Damage, Ammo, MoveSpeed, AttackRate, Health, AttackRange, HeadshotDamage);
