/*
 * Describes the weapon asset as records with in-class defaults, registered field by field for the
 * engine's reflection. Guns, melee weapons and throwables extend one base record and are kept in
 * three separate vectors, so an item's C++ type tells its kind. A lookup picks its vector at
 * compile time by the enum of its argument, scans from the front and returns the address of the
 * first match. Those addresses stay good only while the owning WeaponInfo lives and its vectors
 * are not resized or reassigned.
 */
#pragma once
// The data asset of the player's weapon items ("LocalData/Data/WeaponInfo"): guns, melee weapons (zombie
// arms among them) and throwables. Lookups hand out pointers into the loaded asset, which is read-only.
#include <cstdint>
#include <string>
#include <vector>

#include "data/assets/AssetLink.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

// What every weapon item has.
struct WeaponBaseItem {
    std::string weaponName;
    std::int32_t damageMin = 0;
    std::int32_t damageMax = 1;
    bool autoFire = false;
    bool specialAction = false;
    FPSWeaponSpecialType fPSWeaponSpecialType = FPSWeaponSpecialType::None;
    // Separate from the `type` member of the derived items, which is what GetWeaponData()
    // compares; this field plays no part in the lookups.
    FPSWeaponType weaponType = FPSWeaponType::None;
    // BuildProfileContent() hands this to the profile's rules together with the item's type, for
    // guns and melee weapons but not for throwables.
    FPSWeaponEquipState state = FPSWeaponEquipState::UnEquip;  // the equip slot
    FPSFireInputMode fireMode = FPSFireInputMode::Touch;
    KillWeaponType weaponKillType = KillWeaponType::None;
    float weaponMoveSpeed = 250;
    float hitForce = 0;
    std::int32_t applyFouceLayer = 0;  // layer mask
    bool isIndepWeapon = false;
    AnimatorLink weaponAnimator;
    AnimatorLink armAnimator;
    SpriteLink weaponIcon;
    SpriteLink weaponIcon2;
    TemplateLink weaponPrefab;
    TemplateLink weaponModel;
    MaterialLink material;
    TextureLink mainTexture;
    TextureLink normalTexture;
    engine::Color mainColor;
    float smoothness = 0;
    float scale = 0;
    engine::Color emissionColor;
    engine::Vector3 modelEulerAngles;
    engine::Color modelColor;
    float modelIntensity = 1;
    engine::Vector3 modelPosition;
    engine::Vector3 modelRotation;
    bool useLeftIK = false;
    std::int32_t controllerIndex = 0;

    // Declaring the destructor and the copy operations means the compiler declares no move
    // operations for the base. Moving a derived item therefore still copies this part, strings
    // included, and a growing vector of items copies rather than moves them. The default
    // constructor must be spelled out because the copy constructor suppresses it. Assigning a
    // derived item to a WeaponBaseItem value keeps only the base fields.
    virtual ~WeaponBaseItem() = default;
    WeaponBaseItem() = default;
    WeaponBaseItem(const WeaponBaseItem&) = default;
    WeaponBaseItem& operator=(const WeaponBaseItem&) = default;
};
// Each member of the struct stands in this list, in declaration order. A field added above but not
// here is unknown to the reflection, so add and rename in both places.
ENGINE_RECORD(WeaponBaseItem, weaponName, damageMin, damageMax, autoFire, specialAction, fPSWeaponSpecialType,
              weaponType, state, fireMode, weaponKillType, weaponMoveSpeed, hitForce, applyFouceLayer,
              isIndepWeapon, weaponAnimator, armAnimator, weaponIcon, weaponIcon2, weaponPrefab, weaponModel,
              material, mainTexture, normalTexture, mainColor, smoothness, scale, emissionColor,
              modelEulerAngles, modelColor, modelIntensity, modelPosition, modelRotation, useLeftIK,
              controllerIndex);

struct ShooterWeaponItem : WeaponBaseItem {
    float fireTime = 0;
    float fireIdleTime = 0;
    float reloadTime = 0;
    float readyTime = 0;
    float pullBlotTime = 0;
    // The lookup key. Nothing here enforces that it is unique: of two guns with the same type,
    // GetWeaponData() finds the one earlier in the vector. An item left at None is found by a
    // lookup for None.
    FPSShooterWeaponType type = FPSShooterWeaponType::None;
    FPSLevelWeaponType weaponClassType = FPSLevelWeaponType::None;
    // Passed to the profile's rules as a plain int32, as is weaponSkinType, so the numeric values
    // of both enums matter beyond this struct.
    FPSWeaponLevel weaponLevel = FPSWeaponLevel::None;
    FPSWeaponSkinType weaponSkinType = FPSWeaponSkinType::None;
    std::int32_t dispersion = 0;
    std::int32_t clipSize = 0;
    std::int32_t ammoCount = 0;
    bool isEntity = false;
    float velocity = 0;
    // With 20 here and 45 in dropOffEnd, GetRangeAvg() sums to 65, halves to 32.5 and returns 32.
    // Truncation goes toward zero, so -3 and 0 give -1, and the order of the two values makes no
    // difference.
    std::int32_t dropOffStart = 0;
    std::int32_t dropOffEnd = 0;
    bool isPenetrate = false;
    bool isBeatBack = false;
    bool applyRecoil = false;
    float recoilLeft = -1;
    float recoilRight = 1;
    float recoilTop = 6;
    float recoilBottom = 3;
    float recoilRecoverSpeed = 10;
    bool isHideAimPoint = false;
    float aimPointDistanceMin = 0.15f;
    float aimPointDistanceMax = 0.6f;
    float aimPointShakeSpeed = 30;
    float aimPointRestoreSpeed = 2;
    bool applyToPVPMode = true;
    bool isRecoilSetting = true;
    bool isRotateCamera = false;
    bool isRandomWave = true;
    std::int32_t randomWaveStartIndex = 0;
    float randomWaveFactor = 0.1f;
    std::vector<engine::Vector3> recoilPattern;
    float recoilPatternFactor = 1;
    std::int32_t repeatIndex = 1;
    float recoilRecoverTimeSpeed = 10;
    float recoilTimeSeconds = 0.5f;
    bool canThreeAmmoMode = false;
    float threeAmmoModeSingleShotFireTime = 0.3f;
    float threeAmmoModeSingleAmmoFireTime = 0.1f;

    // The gun's shown range: the mean of the drop-off distances in single precision, truncated.
    std::int32_t GetRangeAvg() const;
};
// ENGINE_BASE names the parent record, so the common fields are not listed again here.
ENGINE_REFLECT(ShooterWeaponItem, ENGINE_BASE(WeaponBaseItem),
               ENGINE_FIELDS(fireTime, fireIdleTime, reloadTime, readyTime, pullBlotTime, type,
                             weaponClassType, weaponLevel, weaponSkinType, dispersion, clipSize, ammoCount,
                             isEntity, velocity, dropOffStart, dropOffEnd, isPenetrate, isBeatBack,
                             applyRecoil, recoilLeft, recoilRight, recoilTop, recoilBottom,
                             recoilRecoverSpeed, isHideAimPoint, aimPointDistanceMin, aimPointDistanceMax,
                             aimPointShakeSpeed, aimPointRestoreSpeed, applyToPVPMode, isRecoilSetting,
                             isRotateCamera, isRandomWave, randomWaveStartIndex, randomWaveFactor,
                             recoilPattern, recoilPatternFactor, repeatIndex, recoilRecoverTimeSpeed,
                             recoilTimeSeconds, canThreeAmmoMode, threeAmmoModeSingleShotFireTime,
                             threeAmmoModeSingleAmmoFireTime));

struct MeleeWeaponItem : WeaponBaseItem {
    float attackTime = 0;
    float thumpAttackTime = 0;
    float idleTime = 0;
    float readyTime = 0;
    FPSMeleeWeaponType type = FPSMeleeWeaponType::None;
    std::int32_t thumpAttackMut = 0;
    float idleDuration = 0;
    float idleDurationFirst = 1;
    std::int32_t health = 0;
    float attackDistance = 0;
    std::string decalTag1;
    float decalEAngle1 = 0;
    engine::Vector3 decalScale1;
    std::string decalTag2;
    float decalEAngle2 = 0;
    engine::Vector3 decalScale2;
};
ENGINE_REFLECT(MeleeWeaponItem, ENGINE_BASE(WeaponBaseItem),
               ENGINE_FIELDS(attackTime, thumpAttackTime, idleTime, readyTime, type, thumpAttackMut,
                             idleDuration, idleDurationFirst, health, attackDistance, decalTag1, decalEAngle1,
                             decalScale1, decalTag2, decalEAngle2, decalScale2));

struct ThrowWeaponItem : WeaponBaseItem {
    float throwTime = 0;
    float readyTime = 0;
    FPSThrowWeaponType type = FPSThrowWeaponType::None;
    float throwForce = 0;
    float triggerTime = 0;
    float attackDistance = 0;
};
ENGINE_REFLECT(ThrowWeaponItem, ENGINE_BASE(WeaponBaseItem),
               ENGINE_FIELDS(throwTime, readyTime, type, throwForce, triggerTime, attackDistance));

struct WeaponInfo {
    // BuildProfileContent() walks this vector front to back, so the profile's rules get the guns
    // in asset order.
    std::vector<ShooterWeaponItem> shooterWeapons;
    std::vector<MeleeWeaponItem> meleeWeapons;
    std::vector<ThrowWeaponItem> throwWeapons;

    // The first item of that type, or null.
    const ShooterWeaponItem* GetWeaponData(FPSShooterWeaponType type) const;
    const MeleeWeaponItem* GetWeaponData(FPSMeleeWeaponType type) const;
    const ThrowWeaponItem* GetWeaponData(FPSThrowWeaponType type) const;
};
ENGINE_RECORD(WeaponInfo, shooterWeapons, meleeWeapons, throwWeapons);
