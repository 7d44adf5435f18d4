#pragma once
// The player's weapon set for one life. It builds a pooled copy of every gun, the melee weapon and every
// throw weapon of the battle loadout (PlayerData), equips one, switches slots, turns the Fire flag of
// FPSInputData into attacks by the held weapon's fire input mode, casts the aim ray that drives automatic
// fire and the on-target flag, refills ammunition from props, takes up dropped guns, and keeps the control
// panel informed through the "INPUT_" events. A zombie player fights with a melee weapon drawn by a zombie
// arm. It runs in the frame's updates after the control panel (which writes the Fire flag) and before the
// body.
//
// Called by the battle flow: ResetData at every spawn, SetActive with battle input, AddWeaponAmmo and
// CheckAmmoAndSwitchWeapon from the ammunition offer, the speed and buff updates. Called by the control
// panel: WeaponSwitch, WeaponReload, WeaponAction, CancelAtttack, WeaponPickUp.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "bots/level/TriggerDropWeapon.h"
#include "core/debug/vTagMask.h"
#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigEnums.h"
#include "engine/animation/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "player/sight/FPSWeaponSight.h"
#include "player/weapons/FPSAttackControl.h"
#include "player/weapons/FPSWeaponKinds.h"

class FPSShooterWeapon;

class FPSWeaponManager : public engine::Behaviour, public IWeaponPickUpOffer {
public:
    static constexpr int kExecutionOrder = 10;
    const char* TypeName() const override { return "FPSWeaponManager"; }

    // One entry of the set.
    struct FPSWeapon {
        // The name of the weapon's type value ("AK47").
        std::string weaponName;
        // Position within its kind's loadout list (0 for the melee weapon).
        int index = 0;
        FPSWeaponType weaponType = FPSWeaponType::None;
        FPSWeaponEquipState equipType = FPSWeaponEquipState::UnEquip;
        engine::Weak<FPSAttackControl> attackControl;
        engine::Weak<engine::SceneObject> weaponObj;
    };

    // --- Player template
    engine::Weak<engine::Camera> worldCamera;
    engine::Transform* cameraTrans = nullptr;
    engine::Weak<engine::Camera> armCamera;
    engine::Weak<engine::Transform> effectContainer;
    engine::Weak<FPSWeaponSight> sight;
    // The arm root carrying the arm sway (IFPSArmSway).
    engine::Weak<engine::SceneObject> armSwaying;
    engine::Weak<engine::SceneObject> playerArm;
    engine::Weak<engine::Animator> armAnimator;
    engine::Weak<engine::Transform> offsetRoot;
    engine::Weak<engine::Transform> lShooterRoot, rShooterRoot, shooterIndepRoot;
    engine::Weak<engine::Transform> lMeleeRoot, rMeleeRoot, meleeIndepRoot;
    engine::Weak<engine::Transform> lThrowRoot, rThrowRoot, throwIndepRoot;
    // Frames skipped between two aim rays.
    int checkFrameDuration = 1;

    // --- Run-time state
    std::int32_t damageLayer = 0;
    std::int32_t obstacleLayer = 0;
    vTagMask hitTags;
    std::vector<std::string> ignoreTags;
    std::vector<FPSWeapon> weapons;
    // The component of the current weapon of each kind; the gun stays on the last gun equipped while
    // another kind is held.
    engine::Weak<FPSShooterWeapon> currentShotWeapon;
    IFPSMeleeWeapon* currentMeleeWeapon = nullptr;
    IFPSThrowWeapon* currentThrowWeapon = nullptr;
    bool isActive = false;
    // Index into `weapons`; -1 when nothing is held.
    int currentWeapon = -1;
    FPSWeaponType currentWeaponType = FPSWeaponType::None;
    FPSWeaponEquipState throwLastSlot = FPSWeaponEquipState::UnEquip;
    engine::Weak<engine::SceneObject> zombieArm;
    engine::Weak<engine::SceneObject> hitObject;
    int checkAutoFireDt = 0;

    // --- Battle flow
    // Builds the set for a new life and equips the start weapon.
    void ResetData();
    // Rebuilds the set from the loadout (every gun starts full again).
    void ResetWeapon();
    void SetActive(bool able);
    void AddWeaponAmmo(bool addProp);
    // Rockets granted outside the launcher (the rocket button's offer adds them to the stock): the
    // launcher's magazine and reserve are read again from the stock, so they are there at once and counted
    // once, and the control panel is told.
    void UpdateRocketAmmo();
    void CheckAmmoAndSwitchWeapon();
    void UpdateShotSpeed();
    void UpdateReloadSpeed();
    void UpdateWeaponBuff();
    float CurrentMoveSpeed() const;
    void SetImmortal(bool able);
    bool IsShotWeapon() const;
    void PvpSelectWeapon();

    // --- Control panel
    void WeaponSwitch(FPSWeaponEquipState slot);
    void WeaponReload();
    void WeaponAction();
    void CancelAtttack();
    void WeaponPickUp(AIDropWeaponData* data);
    FPSFireInputMode FireMode() const;
    bool CanAutoAttack() const;
    bool SpecialAction() const;
    FPSWeaponEquipState LevelWeaponType() const;

    // --- Dropped-gun volume
    void TriggerPickUpWeapon(bool isShow, AIDropWeaponData* data) override;

    // --- Also offered
    void EquipWeapon(const std::string& name);
    void WeaponResetState();
    FPSWeaponType GetCurrentWeaponType() const { return currentWeaponType; }
    FPSWeaponSpecialType SpecialType() const;
    bool IsOnSpecial() const;
    engine::SceneObject* SwpanObject(FPSShooterWeaponType type);
    engine::SceneObject* SwpanObject(FPSMeleeWeaponType type);
    engine::SceneObject* SwpanObject(FPSThrowWeaponType type);
    void ReleaseObject(engine::SceneObject* obj, bool resetParent);

    // Shows or hides the crosshair (a scoped gun hides it while it looks through the scope).
    void ShowSight(bool shown);

    // The held entry, or null.
    const FPSWeapon* Current() const;

    void Awake() override;
    void Update() override;

private:
    FPSWeapon* CurrentEntry();
    void FireInput();
    // The aim ray from the world camera; sets hitObject and PlayerData::IsAimTarget.
    void CastAimRay();
    bool CanAttack();
    bool WeaponIsAttackBegin() const;
    bool WeaponIsAttackEnd() const;
    bool WeaponIsCancelAttack() const;
    void Attack();
    void StopAttack();
    void AttackBegin();
    void AttackEnd();
    void OnWeaponAttackBegin();
    void OnWeaponAttackEnd();
    void OnWeaponActionEnd(FPSWeaponSpecialType type);
    void OnThrowEnd();
    // The ammunition report of the current gun.
    void OnGunAmmoChanged();
    void ResetAlgin(engine::SceneObject* copy);
    void SetArmSway(bool able);
    void ReturnZombieArm();
    FPSShooterWeapon* GetDropWeapon(FPSWeaponEquipState slot);
};
ENGINE_REFLECT(FPSWeaponManager, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(worldCamera, armCamera, effectContainer, sight, armSwaying, playerArm,
                             armAnimator, offsetRoot, lShooterRoot, rShooterRoot, shooterIndepRoot,
                             lMeleeRoot, rMeleeRoot, meleeIndepRoot, lThrowRoot, rThrowRoot, throwIndepRoot,
                             checkFrameDuration),
               ENGINE_METHODS(WeaponReload, WeaponAction, CancelAtttack, CheckAmmoAndSwitchWeapon));
