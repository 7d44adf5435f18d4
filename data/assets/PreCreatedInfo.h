/*
 * Describes, as plain data without lookups, which templates are wanted and how many copies of
 * each. Small entry types come first, the group types collect them, and PreCreatedInfo at the end
 * holds the groups by value, so a type has to be defined above the one that contains it. A
 * template with a fixed role is a named PreCreatedObject; those chosen by a kind or tag sit in
 * vectors whose entries carry their own key and count. Each struct is followed by an ENGINE_RECORD
 * listing its fields, and the two must be changed together, because the asset is read through that
 * registration.
 */
#pragma once
// The data asset of the object templates to pre-create, by group, with the shared sounds, icons and
// interface templates ("LocalData/Data/PreCreatedInfo"). The asset loader warms pools from these groups and
// battle audio takes the audio group.
#include <cstdint>
#include <string>
#include <vector>

#include "data/assets/AssetLink.h"
#include "data/assets/DataAssetEnums.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"

// The common pairing of a template with its count, used wherever the field name alone says which
// object is meant. Entries that need a key or a second template repeat warmCount themselves
// instead of containing this type.
struct PreCreatedObject {
    std::int32_t warmCount = 1;  // copies to pre-create
    TemplateLink prefab;
};
ENGINE_RECORD(PreCreatedObject, warmCount, prefab);

// A radio call-out.
struct RadioData {
    std::string des;
    RadioType audioType = RadioType::None;
    float minDuraion = 0;  // seconds
    // The two display flags are independent of each other and start off, so a new entry is shown
    // in neither place until they are set.
    bool isShowInMap = false;
    bool isShowInBattleMessage = false;
    std::int32_t messageLanguageID = 0;
    // One call-out can have several clips; the choice among them is left to the code that plays
    // it.
    std::vector<AudioClipLink> audioClips;
};
ENGINE_RECORD(RadioData, des, audioType, minDuraion, isShowInMap, isShowInBattleMessage, messageLanguageID,
              audioClips);

// Cues held as vectors may have several clips or none, while the single links name exactly one
// sound each. Clips carry no warm count, unlike the templates in the other groups.
struct PreCreatedAudioAssets {
    std::vector<RadioData> pvpRadioData;
    std::vector<AudioClipLink> gameStartClip;
    std::vector<AudioClipLink> gameOverClip;
    std::vector<AudioClipLink> playerDeadClip;
    std::vector<AudioClipLink> playerGetDamgeClip;
    std::vector<AudioClipLink> counterClip;
    std::vector<AudioClipLink> killTargetSpecialClip;
    AudioClipLink zombieReviveClip;
    AudioClipLink headShotAudio;
    AudioClipLink btn;
    AudioClipLink btnTap;
    AudioClipLink btnEquip;
    AudioClipLink UIReward;
    AudioClipLink Star;
    AudioClipLink Score;
};
ENGINE_RECORD(PreCreatedAudioAssets, pvpRadioData, gameStartClip, gameOverClip, playerDeadClip,
              playerGetDamgeClip, counterClip, killTargetSpecialClip, zombieReviveClip, headShotAudio, btn,
              btnTap, btnEquip, UIReward, Star, Score);

struct LevelFuncData {
    LevelFuncType funcType = LevelFuncType::None;
    SpriteLink icon;
};
ENGINE_RECORD(LevelFuncData, funcType, icon);

// Ties one special type to its icon. Nothing here keeps two entries from sharing a type, so a
// reader of the list has to settle which one counts.
struct WeaponSpecialIconData {
    FPSWeaponSpecialType type = FPSWeaponSpecialType::None;
    SpriteLink icon;
};
ENGINE_RECORD(WeaponSpecialIconData, type, icon);

struct ProtertyIconData {
    // There is no neutral start value here: an entry whose type is never set counts as Damage.
    ProtertyType type = ProtertyType::Damage;
    SpriteLink icon;
    std::int32_t descID = 0;  // text ID
};
ENGINE_RECORD(ProtertyIconData, type, icon, descID);

struct PreCreatedUIAssets {
    // Each name is a separate PreCreatedObject with its own count, starting at 1. A new one has to
    // be added to the long registration below as well.
    PreCreatedObject globalTipsPrefab, globalHandPrefab, globalInterAdPrefab, globalAdRewardPrefab,
        killBattleResPrefab, killStateUIPrefab, killInputUIPrefab, pvpBattleResPrefab, matchUI,
        battleBuffUIPrefab, skyscraperResPrefab, cameraFollowUIPrefab, confirmUIPrefab, globalUnlockAniPrefab,
        pvpSelectPrefab, signInRewardUI, offLineUI, appEvaluationUI, battleSettingUI, playerInfoUI,
        battleReadyUI, weaponRewardUI, starRewardUI, getPropUI, ItemGetUI, taskUI, towerAewardUI,
        militaryRankRewardUI, militaryRankProgressUI, playerInfoSettingUI, killItem, goldItem, starItem,
        damageUI, costMoneyUI, iconFlyAni, starFlyAni;
    // Icons are bare links, as they are shown and not pre-created in numbers.
    SpriteLink goldIcon;
    SpriteLink sinlgeGoldIcon;
    std::vector<LevelFuncData> levelFuncDatas;
    std::vector<WeaponSpecialIconData> weaponSpecialIconDatas;
    std::vector<ProtertyIconData> protertyIconDatas;
};
ENGINE_RECORD(PreCreatedUIAssets, globalTipsPrefab, globalHandPrefab, globalInterAdPrefab,
              globalAdRewardPrefab, killBattleResPrefab, killStateUIPrefab, killInputUIPrefab,
              pvpBattleResPrefab, matchUI, battleBuffUIPrefab, skyscraperResPrefab, cameraFollowUIPrefab,
              confirmUIPrefab, globalUnlockAniPrefab, pvpSelectPrefab, signInRewardUI, offLineUI,
              appEvaluationUI, battleSettingUI, playerInfoUI, battleReadyUI, weaponRewardUI, starRewardUI,
              getPropUI, ItemGetUI, taskUI, towerAewardUI, militaryRankRewardUI, militaryRankProgressUI,
              playerInfoSettingUI, killItem, goldItem, starItem, damageUI, costMoneyUI, iconFlyAni,
              starFlyAni, goldIcon, sinlgeGoldIcon, levelFuncDatas, weaponSpecialIconDatas,
              protertyIconDatas);

// A group of one, kept as its own struct so that PreCreatedInfo holds it in the same way as the
// larger groups.
struct PreCreatedMemoneyAssets {
    PreCreatedObject PlayerController;
};
ENGINE_RECORD(PreCreatedMemoneyAssets, PlayerController);

struct PreCreatedDecalObjects {
    std::string tag;  // the surface tag
    // One count stands for both effects of the surface, so the hit effect and the decal cannot be
    // given different numbers.
    std::int32_t warmCount = 1;
    TemplateLink hitFxPrefab;
    TemplateLink decalFxPrefab;
};
ENGINE_RECORD(PreCreatedDecalObjects, tag, warmCount, hitFxPrefab, decalFxPrefab);

// A model together with the placement and light it is shown with. It has no warm count, which sets
// it apart from the other template entries.
struct PreCreatedUIModel {
    TemplateLink prefab;
    engine::Vector3 position;
    engine::Vector3 rotation;
    engine::Vector3 scale;
    engine::Vector3 modelEulerAngles;
    engine::Color modelColor;
    float modelIntensity = 1;
};
ENGINE_RECORD(PreCreatedUIModel, prefab, position, rotation, scale, modelEulerAngles, modelColor,
              modelIntensity);

// Keyed by model type, with a single template; PreCreatedWeapon below uses the same key but
// carries two.
struct PreCreatedAIModel {
    AIModelType type = AIModelType::None;
    std::int32_t warmCount = 1;
    TemplateLink modelPrefab;
};
ENGINE_RECORD(PreCreatedAIModel, type, warmCount, modelPrefab);

struct PreCreatedAIWeapon {
    // A new entry is keyed Random until a concrete weapon type is set.
    AIWeaponType type = AIWeaponType::Random;
    std::int32_t warmCount = 1;
    TemplateLink weaponPrefab;
};
ENGINE_RECORD(PreCreatedAIWeapon, type, warmCount, weaponPrefab);

// Mixes the three forms used in this header: named objects with a count, keyed vectors, and one
// posed model without a count.
struct PreCreatedCommonAssets {
    PreCreatedObject FxAddHealth;
    PreCreatedObject MergeRoot;
    std::vector<PreCreatedDecalObjects> DecalList;
    PreCreatedObject WeaponModeLight;
    PreCreatedObject AreaTrans;
    PreCreatedUIModel UIShowPersonModel;
    PreCreatedObject TPSFollowController;
    PreCreatedObject AIBulletShooter;
    PreCreatedObject AIBulletBom;
    PreCreatedObject AIBulletGrenadeT;
    PreCreatedObject AIBulletGrenadeCT;
    std::vector<PreCreatedAIModel> AIModelList;
    std::vector<PreCreatedAIWeapon> AIWeaponList;
};
ENGINE_RECORD(PreCreatedCommonAssets, FxAddHealth, MergeRoot, DecalList, WeaponModeLight, AreaTrans,
              UIShowPersonModel, TPSFollowController, AIBulletShooter, AIBulletBom, AIBulletGrenadeT,
              AIBulletGrenadeCT, AIModelList, AIWeaponList);

struct PreCreatedShooterAssets {
    PreCreatedObject BulletGrenade;
    PreCreatedObject BulletRPG;
    PreCreatedObject RagdollCT;
    PreCreatedObject FxGrenadeBoom;
};
ENGINE_RECORD(PreCreatedShooterAssets, BulletGrenade, BulletRPG, RagdollCT, FxGrenadeBoom);

// Has the same fields as PreCreatedAIWeapon but is a separate type with its own list, so one
// weapon type can have a different template and count in each.
struct PreCreatedAIDropWeapon {
    AIWeaponType type = AIWeaponType::Random;
    std::int32_t warmCount = 1;
    TemplateLink weaponPrefab;
};
ENGINE_RECORD(PreCreatedAIDropWeapon, type, warmCount, weaponPrefab);

struct PreCreatedTeamStageAssets {
    PreCreatedObject AIDropWeaponRoot;
    std::vector<PreCreatedAIDropWeapon> AIDropWeaponList;
};
ENGINE_RECORD(PreCreatedTeamStageAssets, AIDropWeaponRoot, AIDropWeaponList);

struct PreCreatedZombie {
    // The key is the melee weapon type, not the model type that ZombieList uses, so entries of the
    // two lists cannot be matched by key.
    FPSMeleeWeaponType type = FPSMeleeWeaponType::None;
    // Covers the arm and the ragdoll template alike.
    std::int32_t warmCount = 1;
    engine::Vector3 offsetPosition;
    TemplateLink meleeArmPrefab;
    TemplateLink meleeRagdollPrefab;
};
ENGINE_RECORD(PreCreatedZombie, type, warmCount, offsetPosition, meleeArmPrefab, meleeRagdollPrefab);

// Despite its name, this is the entry type of ZombieList and is keyed by AI model type.
struct PreCreatedWeapon {
    AIModelType type = AIModelType::None;
    std::int32_t warmCount = 1;
    TemplateLink prefab;
    TemplateLink model;
};
ENGINE_RECORD(PreCreatedWeapon, type, warmCount, prefab, model);

struct PreCreatedZombieStageAssets {
    std::vector<PreCreatedZombie> ZombieArmList;
    std::vector<PreCreatedWeapon> ZombieList;
    PreCreatedObject FxZombieDeath;
    PreCreatedObject FxZombieSprint;
    PreCreatedObject FxZombieShield;
};
ENGINE_RECORD(PreCreatedZombieStageAssets, ZombieArmList, ZombieList, FxZombieDeath, FxZombieSprint,
              FxZombieShield);

// The root that the asset loader fills as the first slot of its set. The groups are stored by
// value, so a pointer to one of them is good only while this object is alive.
struct PreCreatedInfo {
    PreCreatedAudioAssets audioAssets;
    PreCreatedUIAssets uiAssets;
    PreCreatedMemoneyAssets memoneyAssets;
    PreCreatedCommonAssets commonAssets;
    PreCreatedShooterAssets shooterAssets;
    PreCreatedTeamStageAssets teamAssets;
    PreCreatedZombieStageAssets zombieAssets;
};
ENGINE_RECORD(PreCreatedInfo, audioAssets, uiAssets, memoneyAssets, commonAssets, shooterAssets, teamAssets,
              zombieAssets);
