#pragma once
// The battle's on-screen control panel: the move stick, the look pad with its right fire zone and the left
// fire button (which together make the Fire flag), jump, crouch, reload and the ammunition counters,
// special and cancel, the four weapon slots, the grenade, blood-tonic and rocket buttons with their
// counters, pause, the pick-up offer and the zombie skill. Every frame while input is on it copies the
// stick into FPSInputData and, unless automatic fire is on, sets the Fire flag from the fire buttons. Its
// buttons call the body and the weapon manager of the battle's player; it shows what the weapon manager
// reports on the bus ("INPUT_" events, "MAIN_UpdatePropUI", "MODE_UpdateBuff"), listening while enabled.
// A prop button with an empty stock offers the prop through the advertisement-or-gold dialog.
//
// One pooled copy per battle, opened (ResetData), switched (SetActive) and closed by the interface facade.
// The zombie skill runs 20 s from a press: 5 s of effect, then the cool-down; switching input off stops it,
// and its effect with it when it is still on.
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/records/AIDropWeaponData.h"
#include "data/assets/DataAssetEnums.h"
#include "data/config/ConfigEnums.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "flow/ui/ScreenInterfaces.h"
#include "player/input/ButtonHandle.h"
#include "player/input/JoystickPad.h"
#include "player/input/TouchPad.h"

class FPSWeaponManager;

class InputUI : public engine::Behaviour, public IInputUI {
public:
    const char* TypeName() const override { return "InputUI"; }

    // The text of a banned slot or prop ("{0}" the slot's or the prop's name).
    static constexpr std::int32_t kBannedTip = 1265;
    static constexpr float kZombieSkillSeconds = 20.0f;
    // The skill's effect ends once the count-down falls below this.
    static constexpr float kZombieSkillEffectEnd = 15.0f;

    // --- Pads
    engine::Weak<JoystickPad> movementCtrl;
    engine::Weak<TouchPad> rotationCtrl;
    engine::Weak<ButtonHandle> btnLeftFire;
    // --- Buttons
    engine::Weak<engine::Button> btnPause, btnJump;
    engine::Weak<engine::Toggle> btnCrouch;
    engine::Weak<engine::Button> btnGrenade, btnRPG, btnHealth, btnReload, skillBtn;
    engine::Weak<engine::Button> slotMain, slotSniper, slotHandgun, slotMelee;
    engine::Weak<engine::Button> btnSpecial, btnPickUpWeapon, btnCancel;
    // --- Counters
    engine::Weak<engine::Text> throwPropTxt, rpgPropTxt, healthPropTxt, ammoPropTxt;
    engine::Weak<engine::Text> slotMainAmmoTxt, slotMainTotalTxt, slotSniperAmmoTxt, slotSniperTotalTxt;
    engine::Weak<engine::Text> slotHandgunAmmoTxt, slotHandgunTotalTxt;
    // --- Images
    engine::Weak<engine::Image> leftFireImg, rightFireImg, specialImg, pickUpImg;
    engine::Weak<engine::Image> slotMainSelect, slotSniperSelect, slotHandgunSelect, slotMeleeSelect;
    engine::Weak<engine::Image> slotMainImg, slotSniperImg, slotHandgunImg, slotMeleeImg;
    engine::Weak<engine::Image> zombieSkillMask;
    engine::Weak<engine::SceneObject> slotMainBan, slotSniperBan, slotHandgunBan, slotMeleeBan;
    engine::Weak<engine::SceneObject> propGrenadeBan, propHealthBan, propRPGBan, propAmmoBan;
    // --- Sprites and colours
    std::shared_ptr<engine::Sprite> shotSpr, throwSpr, aimSpr, zombieSpr, threeShotModeSprite, meleeSpr;
    engine::Color selectWeaponColor = engine::Color::white;
    engine::Color unSelectWeaponColor = engine::Color(1, 1, 1, 0.5f);
    engine::Color grenadeColor = engine::Color::white;
    engine::Color otherWeaponColor = engine::Color::white;
    engine::Color meleeSpecialColor = engine::Color::red;

    // --- State
    bool inputAble = false;
    // The gun offered for pick-up (a copy of the drop's record).
    std::optional<AIDropWeaponData> triggerWeaponData;
    bool triggerAble = false;
    engine::RoutineHandle delaySkillCor;
    float delaySeconds = 0.0f;
    bool zombieSkillAble = false;

    // --- Interface facade
    void ResetData() override;
    void SetActive(bool able, bool resetState) override;

    // --- Buttons
    void OnJump();
    void OnSwitchCrouch(bool on);
    void OnReload();
    void OnSpecilaAction();
    void OnThrowAction();
    void OnRPGAction();
    void OnHealthAction();
    void OnCancelAttack();
    void OnSwitchWeapon(FPSWeaponEquipState slot);
    void OnSwitchWeaponRPG();
    void OnPause();
    void OnPickUpWeapon();
    void ZombieSkill();
    void StopUseZombieSkill();

    // --- Bus handlers
    void UpdatePropUI();
    void UpdateSpecialBtnAble();
    void UpdateAttackBtnAble();
    void UpdateSlotAble();
    void UpdateDropWeaponAble(bool able, AIDropWeaponData* data);
    void UpdateAmmo(FPSShooterWeaponType type, std::int32_t ammo, std::int32_t reserve);
    void UpdateSpecialBtnIcon(FPSWeaponSpecialType type, bool onSpecial);
    void UpdateAttackBtnIcon(bool isShotWeapon);
    void UpdateCancelBtnAble(bool able);
    void UpdateSlotSelect(FPSWeaponEquipState slot);
    void UpdateBuffEfect();

    // --- Offered without a caller
    void SetMovement();
    void SetMobileMovement();
    void SetButtonsData();
    void SetThreeModeShotIcon(bool special);
    void UpdateZombieSkillUI(bool able);

    // The dialog's answers to the prop offers.
    void GetGradeAction(bool success);
    void GetHealthAction(bool success);
    void GetRPGAction(bool success);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool on);
    void Wire(bool on);
    engine::Routine ZombieSkillRoutine();
    void SetFireIcons(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color* colour);
    void ShowBannedTip(const std::string& name);
    // Opens the dialog for `prop` (placement PropRewardAd, paused); the answer goes to `answer`.
    void OfferProp(FPSPropType prop, void (InputUI::*answer)(bool));
    static FPSWeaponManager* Weapons();

    // The zombie skill's effect is on (between the press and the end of its 5 s).
    bool skillEffectOn_ = false;
    bool subscribed_ = false;
    engine::Delegate<void()> slotHandlers_[4];
};
ENGINE_REFLECT(InputUI, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_FIELDS(movementCtrl, rotationCtrl, btnLeftFire, btnPause, btnJump, btnCrouch,
                             btnGrenade, btnRPG, btnHealth, btnReload, skillBtn, slotMain, slotSniper,
                             slotHandgun, slotMelee, btnSpecial, btnPickUpWeapon, btnCancel, throwPropTxt,
                             rpgPropTxt, healthPropTxt, ammoPropTxt, slotMainAmmoTxt, slotMainTotalTxt,
                             slotSniperAmmoTxt, slotSniperTotalTxt, slotHandgunAmmoTxt, slotHandgunTotalTxt,
                             leftFireImg, rightFireImg, specialImg, pickUpImg, slotMainSelect,
                             slotSniperSelect, slotHandgunSelect, slotMeleeSelect, slotMainImg, slotSniperImg,
                             slotHandgunImg, slotMeleeImg, zombieSkillMask, slotMainBan, slotSniperBan,
                             slotHandgunBan, slotMeleeBan, propGrenadeBan, propHealthBan, propRPGBan,
                             propAmmoBan, shotSpr, throwSpr, aimSpr, zombieSpr, threeShotModeSprite, meleeSpr,
                             selectWeaponColor, unSelectWeaponColor, grenadeColor, otherWeaponColor,
                             meleeSpecialColor),
               ENGINE_METHODS());
