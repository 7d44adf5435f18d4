/*
 * Joins the battle's touch controls to the game. While input is on, Update copies the stick and
 * fire buttons into FPSInputData; clicks become calls on the weapon manager, the body and the
 * player control; global events repaint the panel. ResetData lays out the buttons for the mode and
 * the player's side, SetActive switches input, and OnEnable and OnDisable connect and disconnect
 * clicks and events. The grenade, tonic and rocket buttons check for a ban, then for stock, then
 * offer a reward whose outcome goes to a handler of their own. The zombie skill runs as a routine
 * over many frames.
 */
#include "player/input/InputUI.h"

#include <string>

#include "battle/buffs/BattleBuffState.h"
#include "battle/data/BattleData.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "core/text/StrExt.h"
#include "data/global/AssetsData.h"
#include "data/global/Global.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/wallet/IAPHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "flow/player/FPSPlayerControl.h"
#include "flow/ui/FPSUIControl.h"
#include "player/body/FPSController.h"
#include "player/input/FPSInputData.h"
#include "player/weapons/FPSWeaponManager.h"

using S = FPSWeaponEquipState;

namespace {

// Stands in for a negative ammo or buff count, and is the fixed text of the ammo prop.
const char* const kInfinity = "\u221E";

// The widget helpers skip an empty reference, so a template may leave a control out without each
// caller having to check.
template <class W>
void Show(const engine::Weak<W>& widget, bool shown) {
    if (W* w = widget.Get()) w->gameObject()->SetActive(shown);
}

void Show(const engine::Weak<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

template <class W>
void Usable(const engine::Weak<W>& widget, bool usable) {
    if (W* w = widget.Get()) w->set_interactable(usable);
}

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->set_text(value);
}

// One switch for both directions lets a single list of events serve subscribing and unsubscribing,
// so the two cannot drift apart.
template <class... Ts>
void Listen(bool on, const char* name, const engine::Delegate<void(Ts...)>& handler) {
    if (on)
        bz_GlobalEvent<Ts...>::Register(name, handler);
    else
        bz_GlobalEvent<Ts...>::Unregister(name, handler);
}

// The same switch for a widget's own event. The member Wire(bool) hides this name inside the
// class, hence the leading :: at the calls.
template <class... Ts>
void Wire(bool on, engine::MulticastDelegate<void(Ts...)>& event,
          const engine::Delegate<void(Ts...)>& handler) {
    if (on)
        event.Add(handler);
    else
        event.Remove(handler);
}

bool PlayerIsZombie() {
    return BattleData::Settlement.PlayerIsZombie;
}

bool ModeEnables(ModeFunctionType function) {
    return Global::IsFunEnabled(function, BattleData::Mode.playMode);
}

// The profile holds some of the prop and may use it.
bool InStock(FPSPropType prop) {
    const FPSPropState state = FPSPropState::GetPropState(prop);
    return !state.isLock && state.count > 0;
}

std::string PropName(FPSPropType prop) {
    // A prop without a configuration entry gives an empty name.
    const PropItemData* item = Global::GetPropCfg(prop);
    return item ? item->propName : std::string();
}

void ShowTip(std::int32_t textID) {
    FPSUIControl::Instance()->ShowTipsUI(MultiLanguage::Instance().GetWord(textID));
}

}  // namespace

// Fetched anew on each call and possibly null, so callers test the result before using it.
FPSWeaponManager* InputUI::Weapons() {
    return FPSPlayerControl::Instance()->playerWeaponMgr.Get();
}

// --- Shown, switched -----------------------------------------------------------------------------------

void InputUI::ResetData() {
    FPSInputData::ResetData();
    if (ButtonHandle* left = btnLeftFire.Get()) left->ResetData();
    if (JoystickPad* stick = movementCtrl.Get()) stick->ResetData();
    if (TouchPad* look = rotationCtrl.Get()) {
        look->ResetData();
        look->ResetFireButtonData();
    }
    // A zombie player loses the grenade, launcher and reload buttons and the four weapon slots
    // whatever the mode allows; jump, crouch and health depend on the mode alone.
    const bool zombie = PlayerIsZombie();
    Show(btnPause, true);
    Show(btnJump, ModeEnables(ModeFunctionType::PlayerJump));
    Show(btnCrouch, ModeEnables(ModeFunctionType::PlayerCrouch));
    Show(btnHealth, ModeEnables(ModeFunctionType::PropHealth));
    Show(btnGrenade, ModeEnables(ModeFunctionType::PropGrenade) && !zombie);
    Show(btnRPG, ModeEnables(ModeFunctionType::PropRPG) && !zombie);
    Show(btnReload, ModeEnables(ModeFunctionType::PropAmmo) && !zombie);
    Show(skillBtn, zombie && BattleData::Player.MeleeWeapon != FPSMeleeWeaponType::Zombie1);
    for (auto* slot : {&slotMain, &slotSniper, &slotHandgun, &slotMelee}) Show(*slot, !zombie);
    // A dropped weapon offered before the reset is forgotten together with its button, so a later
    // tap cannot collect it.
    triggerWeaponData.reset();
    triggerAble = false;
    Show(btnPickUpWeapon, false);
}

// Switches input on or off. Switching off also closes the settings screen and ends a running
// skill. The pads are switched as components too, since inputAble by itself only stops Update from
// copying their values.
void InputUI::SetActive(bool able, bool resetState) {
    inputAble = able;
    if (!able) {
        FPSUIControl::Instance()->HideSettingUI(SettingCloseType::None);
        StopUseZombieSkill();
    }
    if (resetState) {
        // ResetData zeroes the axes and the Fire flag, so the stick and buttons are sampled after
        // it; the other way round, a control still held would read as released until the next
        // Update.
        FPSInputData::ResetData();
        SetMovement();
        SetButtonsData();
    }
    UpdateBuffEfect();
    triggerWeaponData.reset();
    triggerAble = false;
    Show(btnPickUpWeapon, false);
    if (JoystickPad* stick = movementCtrl.Get()) stick->set_enabled(able);
    if (TouchPad* look = rotationCtrl.Get()) look->set_enabled(able);
}

void InputUI::OnEnable() {
    Wire(true);
    Subscribe(true);
}

void InputUI::OnDisable() {
    Wire(false);
    Subscribe(false);
    // A hidden panel's skill routine stops with it.
    StopUseZombieSkill();
}

void InputUI::Wire(bool on) {
    using engine::Bind;
    // Bind builds a new delegate on each call, so removal relies on two delegates with the same
    // target and method comparing equal.
    auto click = [&](const engine::Weak<engine::Button>& button, void (InputUI::*handler)()) {
        if (engine::Button* b = button.Get()) ::Wire(on, b->onClick, Bind(this, handler));
    };
    click(btnJump, &InputUI::OnJump);
    click(btnReload, &InputUI::OnReload);
    click(btnSpecial, &InputUI::OnSpecilaAction);
    click(btnGrenade, &InputUI::OnThrowAction);
    click(btnRPG, &InputUI::OnRPGAction);
    click(btnHealth, &InputUI::OnHealthAction);
    click(btnCancel, &InputUI::OnCancelAttack);
    click(btnPause, &InputUI::OnPause);
    click(btnPickUpWeapon, &InputUI::OnPickUpWeapon);
    click(skillBtn, &InputUI::ZombieSkill);
    // The slot buttons pass their slot; the handlers are kept so that the same ones come off again.
    static constexpr S kSlots[] = {S::Equip2MainSlot, S::Equip2SniperSlot, S::Equip2ShotgunSlot,
                                   S::Equip2MeleeSlot};
    // The index ties kSlots, buttons and slotHandlers_ together, so all three must keep one order:
    // index 2 is slotHandgun, which asks for Equip2ShotgunSlot.
    const engine::Weak<engine::Button>* buttons[] = {&slotMain, &slotSniper, &slotHandgun, &slotMelee};
    for (int i = 0; i < 4; ++i) {
        engine::Button* b = buttons[i]->Get();
        if (b == nullptr) continue;
        if (on) {
            // The slot is captured by value because the loop index is gone by the time of a click.
            // Two lambdas cannot be compared, which is why the delegate is stored for removal.
            slotHandlers_[i] = engine::Delegate<void()>([this, slot = kSlots[i]] { OnSwitchWeapon(slot); });
            b->onClick.Add(slotHandlers_[i]);
        } else {
            b->onClick.Remove(slotHandlers_[i]);
        }
    }
    if (engine::Toggle* crouch = btnCrouch.Get())
        ::Wire(on, crouch->onValueChanged, Bind(this, &InputUI::OnSwitchCrouch));
}

void InputUI::Subscribe(bool on) {
    // A repeated call with the same value does nothing, which keeps subscribing and unsubscribing
    // in pairs.
    if (on == subscribed_) return;
    subscribed_ = on;
    using engine::Bind;
    Listen(on, EventData::MAIN_UpdatePropUI, Bind(this, &InputUI::UpdatePropUI));
    Listen(on, EventData::INPUT_UpdateSpecialBtnAble, Bind(this, &InputUI::UpdateSpecialBtnAble));
    Listen(on, EventData::INPUT_UpdateAttackBtnAble, Bind(this, &InputUI::UpdateAttackBtnAble));
    Listen(on, EventData::INPUT_UpdateSlotAble, Bind(this, &InputUI::UpdateSlotAble));
    Listen(on, EventData::INPUT_UpdateDropWeaponAble, Bind(this, &InputUI::UpdateDropWeaponAble));
    Listen(on, EventData::INPUT_UpdateAmmo, Bind(this, &InputUI::UpdateAmmo));
    Listen(on, EventData::INPUT_UpdateSpecialBtnIcon, Bind(this, &InputUI::UpdateSpecialBtnIcon));
    Listen(on, EventData::INPUT_UpdateAttackBtnIcon, Bind(this, &InputUI::UpdateAttackBtnIcon));
    Listen(on, EventData::INPUT_UpdateCancelBtnAble, Bind(this, &InputUI::UpdateCancelBtnAble));
    Listen(on, EventData::INPUT_UpdateSlotSelect, Bind(this, &InputUI::UpdateSlotSelect));
    Listen(on, EventData::MODE_UpdateBuff, Bind(this, &InputUI::UpdateBuffEfect));
}

void InputUI::Update() {
    // With input off neither the axes nor Fire are written, so the last stored values stay until
    // something resets them.
    if (!inputAble) return;
    SetMovement();
    SetButtonsData();
}

void InputUI::SetMovement() {
    if (const JoystickPad* stick = movementCtrl.Get()) {
        FPSInputData::MovementX = stick->horizontalVirtualAxis;
        FPSInputData::MovementY = stick->verticalVirtualAxis;
    }
}

void InputUI::SetMobileMovement() {
    SetMovement();
}

void InputUI::SetButtonsData() {
    // With AutoFire on, the buttons leave the Fire flag alone and do not overwrite it each frame.
    if (FPSInputData::GetButtonDown(ButtonInputType::AutoFire)) return;
    const ButtonHandle* left = btnLeftFire.Get();
    // Either button is enough: the right one is read from the player data, the left one from its
    // own handle, and a missing left button counts as released.
    const bool down = BattleData::Player.IsRightFireDown || (left != nullptr && left->isDown);
    FPSInputData::SetButtonState(ButtonInputType::Fire, down);
}

// --- Buttons -------------------------------------------------------------------------------------------

void InputUI::OnJump() {
    if (FPSController* body = FPSPlayerControl::Instance()->playerMgr.Get()) body->TriggerJump();
}

void InputUI::OnSwitchCrouch(bool on) {
    FPSInputData::SetButtonState(ButtonInputType::Crouch, on);
}

void InputUI::OnReload() {
    if (FPSWeaponManager* weapons = Weapons()) weapons->WeaponReload();
}

void InputUI::OnSpecilaAction() {
    if (FPSWeaponManager* weapons = Weapons()) weapons->WeaponAction();
}

void InputUI::OnCancelAttack() {
    if (FPSWeaponManager* weapons = Weapons()) weapons->CancelAtttack();
    Show(btnCancel, false);
}

void InputUI::OnPause() {
    if (!inputAble) return;
    FPSUIControl::Instance()->ShowSettingUI(false, true);
}

void InputUI::OnSwitchWeapon(FPSWeaponEquipState slot) {
    // A banned slot only brings up the tip; the weapon in hand and the highlighted slot stay as
    // they were.
    if (BattleData::Player.IsBanWeapon(slot)) {
        ShowBannedTip(BattleBuffState::GetBanWeaponSlotStr(slot));
        return;
    }
    if (FPSWeaponManager* weapons = Weapons()) weapons->WeaponSwitch(slot);
    // The highlight follows the request at once; an INPUT_UpdateSlotSelect event can repaint it
    // later.
    UpdateSlotSelect(slot);
}

void InputUI::OnSwitchWeaponRPG() {
    OnSwitchWeapon(S::Equip2RPGSlot);
}

void InputUI::ShowBannedTip(const std::string& name) {
    FPSUIControl::Instance()->ShowTipsUI(MultiLanguage::Instance().GetWord(kBannedTip, name));
}

// Offers a prop through the reward dialog and hands the outcome to `answer`. When there is no
// dialog to show, the answer is an immediate false, which the handlers treat as nothing granted.
void InputUI::OfferProp(FPSPropType prop, void (InputUI::*answer)(bool)) {
    IRewardAdConfirmUI* dialog = FPSUIControl::Instance()->ShowConfirmUI();
    if (dialog == nullptr) {
        (this->*answer)(false);
        return;
    }
    // Set before GetProps, so that a dialog closing during that call would still find its handler.
    dialog->onClose = [this, answer](bool success) { (this->*answer)(success); };
    dialog->GetProps(prop, Global::GetPropAdRewardCount(prop), LogAdType::PropRewardAd, true);
}

void InputUI::OnThrowAction() {
    // ResetData hides this button for a zombie; the test here also covers a call that comes by
    // another way.
    if (PlayerIsZombie()) return;
    if (BattleData::Player.IsBanProp(FPSPropType::Grenade)) {
        ShowBannedTip(PropName(FPSPropType::Grenade));
        return;
    }
    // A grenade is equipped like a weapon, through its own slot. Nothing is taken from the stock
    // here.
    if (InStock(FPSPropType::Grenade)) {
        if (FPSWeaponManager* weapons = Weapons()) weapons->WeaponSwitch(S::Equip2ThrowSlot);
        UpdateSlotSelect(S::Equip2ThrowSlot);
        return;
    }
    OfferProp(FPSPropType::Grenade, &InputUI::GetGradeAction);
    ShowTip(MultiLanguage::Config().Grenadenotenough);
}

void InputUI::GetGradeAction(bool success) {
    if (!success) return;
    IAPHandle::GetProp(FPSPropType::Grenade, Global::GetPropAdRewardCount(FPSPropType::Grenade), false);
    // The grant refreshes the counter but equips nothing; taking a grenade in hand needs another
    // tap.
    UpdatePropUI();
}

void InputUI::OnHealthAction() {
    if (BattleData::Player.IsBanProp(FPSPropType::BloodTonic)) {
        ShowBannedTip(PropName(FPSPropType::BloodTonic));
        return;
    }
    if (FPSPropState::GetPropState(FPSPropType::BloodTonic).count > 0) {
        // Unlike the grenade and the rocket, which equip a slot first, a tonic works on the tap
        // itself: one is spent, the counter is repainted and the health is added.
        IAPHandle::CostProp(FPSPropType::BloodTonic, 1, false);
        UpdatePropUI();
        FPSPlayerControl::Instance()->AddHealth(BattleData::Player.BloodTonicAddHealthRate);
        return;
    }
    OfferProp(FPSPropType::BloodTonic, &InputUI::GetHealthAction);
    ShowTip(MultiLanguage::Config().BloodTonicNotEnough);
}

void InputUI::GetHealthAction(bool success) {
    if (!success) return;
    // One of the granted tonics is drunk at once.
    IAPHandle::GetProp(FPSPropType::BloodTonic, Global::GetPropAdRewardCount(FPSPropType::BloodTonic) - 1,
                       false);
    UpdatePropUI();
    // With a reward of 3, two tonics go to the stock above and the third is used here, so no
    // CostProp call is needed.
    FPSPlayerControl::Instance()->AddHealth(BattleData::Player.BloodTonicAddHealthRate);
}

void InputUI::OnRPGAction() {
    if (BattleData::Player.IsBanProp(FPSPropType::RPGBullet)) {
        ShowBannedTip(PropName(FPSPropType::RPGBullet));
        return;
    }
    if (InStock(FPSPropType::RPGBullet)) {
        // OnSwitchWeapon makes a second ban check, this time on the slot instead of the prop, so
        // either ban keeps the launcher away.
        OnSwitchWeapon(S::Equip2RPGSlot);
        return;
    }
    OfferProp(FPSPropType::RPGBullet, &InputUI::GetRPGAction);
}

void InputUI::GetRPGAction(bool success) {
    if (!success) return;
    IAPHandle::GetProp(FPSPropType::RPGBullet, Global::GetPropAdRewardCount(FPSPropType::RPGBullet), false);
    // The launcher holds what the stock holds: granted rockets load an emptied one at once.
    if (FPSWeaponManager* weapons = Weapons()) weapons->UpdateRocketAmmo();
    UpdatePropUI();
}

void InputUI::OnPickUpWeapon() {
    // The flag drops on the first tap, so a second tap on the same offer does nothing until
    // UpdateDropWeaponAble raises it again.
    if (!triggerAble) return;
    triggerAble = false;
    if (!triggerWeaponData) return;
    // The offer is copied out and cleared before the call, so that a new offer arriving during
    // WeaponPickUp would not be wiped afterwards. The pointer passed on refers to this local copy
    // and ends with the method.
    AIDropWeaponData data = *triggerWeaponData;
    triggerWeaponData.reset();
    if (FPSWeaponManager* weapons = Weapons()) weapons->WeaponPickUp(&data);
}

// --- Zombie skill ----------------------------------------------------------------------------------------

void InputUI::ZombieSkill() {
    // True while a skill is running or recharging, so the flag blocks a new start instead of
    // permitting it.
    if (zombieSkillAble) return;
    StopUseZombieSkill();
    delaySkillCor = StartRoutine(ZombieSkillRoutine());
}

// One countdown drives two phases: the effect lasts while delaySeconds is at or above
// kZombieSkillEffectEnd, and the rest down to zero is the recharge. If the total were 10 and the
// effect end 6, the effect would last about 4 seconds and the recharge 6. The mask shows the share
// left of the whole, so it would stand at 0.5 with 5 seconds to go.
engine::Routine InputUI::ZombieSkillRoutine() {
    delaySeconds = kZombieSkillSeconds;
    UpdateZombieSkillUI(true);
    // Records that Skill(true) still needs its Skill(false), which lets StopUseZombieSkill undo
    // the effect if the routine is cut short.
    skillEffectOn_ = true;
    FPSPlayerControl::Instance()->Skill(true);
    bz_GlobalEvent<>::Send(EventData::BATTLE_ZombieSkill2DEffect);
    engine::Image* mask = zombieSkillMask.Get();
    while (delaySeconds >= kZombieSkillEffectEnd) {
        if (mask != nullptr) mask->set_fillAmount(delaySeconds / kZombieSkillSeconds);
        co_await engine::NextFrame{};
        // Subtracted after the wait, so it is the new frame's time that counts; a phase can
        // overrun by up to one frame.
        delaySeconds -= engine::Time::deltaTime();
    }
    skillEffectOn_ = false;
    FPSPlayerControl::Instance()->Skill(false);
    while (delaySeconds > 0.0f) {
        if (mask != nullptr) mask->set_fillAmount(delaySeconds / kZombieSkillSeconds);
        co_await engine::NextFrame{};
        delaySeconds -= engine::Time::deltaTime();
    }
    // The finished routine is forgotten, so a later stop has no old handle to act on.
    delaySkillCor = {};
    UpdateZombieSkillUI(false);
}

// Called when input goes off, when the panel is disabled and before each new skill, so it has to
// work with no skill running as well.
void InputUI::StopUseZombieSkill() {
    UpdateZombieSkillUI(false);
    StopRoutine(delaySkillCor);
    delaySkillCor = {};
    // Stopped during its effect, the skill's effect ends too (else a zombie would keep its armour or
    // speed until the next spawn).
    if (skillEffectOn_) {
        skillEffectOn_ = false;
        FPSPlayerControl::Instance()->Skill(false);
    }
}

void InputUI::UpdateZombieSkillUI(bool able) {
    // Here `able` means in progress: true shows the mask and locks the button, false hides the
    // mask and frees it.
    zombieSkillAble = able;
    if (engine::Image* mask = zombieSkillMask.Get()) mask->gameObject()->SetActive(able);
    Usable(skillBtn, !able);
}

// --- What the weapon manager reports ---------------------------------------------------------------------

void InputUI::UpdateAmmo(FPSShooterWeaponType type, std::int32_t ammo, std::int32_t reserve) {
    // The weapon's slot picks the pair of labels. Each case that breaks sets both pointers and the
    // others return, so neither is null after the switch.
    const engine::Weak<engine::Text>* clip = nullptr;
    const engine::Weak<engine::Text>* total = nullptr;
    switch (FPSWeaponState::GetSlot(type)) {
        case S::Equip2MainSlot:
            clip = &slotMainAmmoTxt;
            total = &slotMainTotalTxt;
            break;
        case S::Equip2SniperSlot:
            clip = &slotSniperAmmoTxt;
            total = &slotSniperTotalTxt;
            break;
        case S::Equip2ShotgunSlot:
            clip = &slotHandgunAmmoTxt;
            total = &slotHandgunTotalTxt;
            break;
        case S::Equip2RPGSlot:
            // Rockets are counted from the prop stock, so the ammo figures passed in are not used
            // for them.
            UpdatePropUI();
            return;
        default:
            return;
    }
    // Zero is shown as 0; only a negative count is unlimited. With ammo 30 and reserve -1 the
    // first label reads 30 and the second a slash, the infinity sign and two spaces.
    SetText(*clip, ammo < 0 ? std::string(kInfinity) : std::to_string(ammo));
    SetText(*total,
            StrExt::Format("{0}{1}  ", "/", reserve < 0 ? std::string(kInfinity) : std::to_string(reserve)));
}

void InputUI::UpdatePropUI() {
    const PlayerData& player = BattleData::Player;
    auto counter = [&](const engine::Weak<engine::Text>& text, FPSPropType prop) {
        // A negative buff count means unlimited and hides the stock. Otherwise the two are added:
        // a buff of 2 and a stock of 3 show 5.
        const std::int32_t buff = player.GetBuffPropState(prop);
        SetText(text, buff < 0 ? std::string(kInfinity)
                               : std::to_string(buff + FPSPropState::GetPropState(prop).count));
    };
    counter(healthPropTxt, FPSPropType::BloodTonic);
    counter(throwPropTxt, FPSPropType::Grenade);
    counter(rpgPropTxt, FPSPropType::RPGBullet);
    SetText(ammoPropTxt, kInfinity);
}

void InputUI::UpdateSlotSelect(FPSWeaponEquipState slot) {
    struct Slot {
        S state;
        engine::Weak<engine::Image>* icon;
        engine::Weak<engine::Image>* frame;
    };
    // All four slots are repainted on each call, so no earlier highlight is left behind. A slot
    // outside this table, such as the throw or launcher slot, leaves all four unselected.
    for (const Slot& s : {Slot{S::Equip2MainSlot, &slotMainImg, &slotMainSelect},
                          Slot{S::Equip2SniperSlot, &slotSniperImg, &slotSniperSelect},
                          Slot{S::Equip2ShotgunSlot, &slotHandgunImg, &slotHandgunSelect},
                          Slot{S::Equip2MeleeSlot, &slotMeleeImg, &slotMeleeSelect}}) {
        if (engine::Image* icon = s.icon->Get())
            icon->color = s.state == slot ? selectWeaponColor : unSelectWeaponColor;
        if (engine::Image* frame = s.frame->Get()) frame->set_enabled(s.state == slot);
    }
}

void InputUI::UpdateSlotAble() {
    // The three shooter slots start off and come back on only for weapons the player carries, so a
    // slot whose weapon is gone is disabled. The melee slot is not touched.
    Usable(slotMain, false);
    Usable(slotSniper, false);
    Usable(slotHandgun, false);
    for (const FPSShooterWeaponType type : BattleData::Player.ShooterWeapon) {
        switch (FPSWeaponState::GetSlot(type)) {
            case S::Equip2MainSlot:
                Usable(slotMain, true);
                break;
            case S::Equip2SniperSlot:
                Usable(slotSniper, true);
                break;
            case S::Equip2ShotgunSlot:
                Usable(slotHandgun, true);
                break;
            default:
                break;
        }
    }
}

void InputUI::UpdateAttackBtnAble() {
    const LocalData* profile = LocalData::Current();
    // Without a published profile both settings count as off.
    const bool autoLock = profile != nullptr && profile->autoLock;
    const bool autoFireSetting = profile != nullptr && profile->autoFire;
    FPSInputData::SetButtonState(ButtonInputType::AutoLock, autoLock);
    const FPSWeaponManager* weapons = Weapons();
    const bool canAuto = weapons != nullptr && weapons->CanAutoAttack();
    // AutoFire needs both the saved setting and a weapon able to attack by itself. With the
    // setting on and a weapon that cannot, the flag goes off, so SetButtonsData writes Fire from
    // the buttons again.
    const bool autoFire = canAuto && autoFireSetting;
    FPSInputData::SetButtonState(ButtonInputType::AutoFire, autoFire);
    // Without a weapon manager the mode counts as touch and autoFire is false, so the left button
    // is shown.
    const bool touch = weapons == nullptr || weapons->FireMode() == FPSFireInputMode::Touch;
    Show(btnLeftFire, touch && !autoFire);
    if (TouchPad* look = rotationCtrl.Get()) look->UpdateUI(canAuto);
}

// Gives both fire buttons the same picture; a null colour keeps their present tint. SetNativeSize
// comes after the sprite change because the size follows the sprite.
void InputUI::SetFireIcons(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color* colour) {
    for (const auto* img : {&leftFireImg, &rightFireImg}) {
        engine::Image* image = img->Get();
        if (image == nullptr) continue;
        image->sprite = sprite;
        if (colour != nullptr) image->color = *colour;
        image->SetNativeSize();
    }
}

void InputUI::UpdateAttackBtnIcon(bool isShotWeapon) {
    if (!isShotWeapon) {
        SetFireIcons(throwSpr, &grenadeColor);
        return;
    }
    const FPSWeaponManager* weapons = Weapons();
    // Stays for other weapons and for a missing weapon manager. Melee is tested first, so the
    // sniper test applies only to weapons that are not melee.
    std::shared_ptr<engine::Sprite> sprite = shotSpr;
    if (weapons != nullptr && weapons->GetCurrentWeaponType() == FPSWeaponType::Melee)
        sprite = PlayerIsZombie() ? zombieSpr : meleeSpr;
    else if (weapons != nullptr && weapons->LevelWeaponType() == S::Equip2SniperSlot)
        sprite = aimSpr;
    SetFireIcons(sprite, &otherWeaponColor);
}

void InputUI::SetThreeModeShotIcon(bool special) {
    SetFireIcons(special ? threeShotModeSprite : shotSpr, nullptr);
}

void InputUI::UpdateSpecialBtnAble() {
    const FPSWeaponManager* weapons = Weapons();
    // Shown only when there is a weapon manager, its weapon has a special action and firing is by
    // touch.
    Show(btnSpecial,
         weapons != nullptr && weapons->SpecialAction() && weapons->FireMode() == FPSFireInputMode::Touch);
}

void InputUI::UpdateSpecialBtnIcon(FPSWeaponSpecialType type, bool /*onSpecial*/) {
    if (engine::Image* image = specialImg.Get()) {
        image->sprite = AssetsData::GetWeaponSpecialFuncIcon(type);
        image->color =
            type == FPSWeaponSpecialType::MeleeWeaponSpecial ? meleeSpecialColor : engine::Color::white;
        image->SetNativeSize();
    }
    // The type reads as the action the button offers next, not the mode in force: an offer to
    // cancel goes with the three-shot icon, an offer to start it with the plain one. Other types
    // leave the fire icons alone.
    if (type == FPSWeaponSpecialType::CancelThreeAmmoMode) SetFireIcons(threeShotModeSprite, nullptr);
    if (type == FPSWeaponSpecialType::ThreeAmmoMode) SetFireIcons(shotSpr, nullptr);
}

void InputUI::UpdateCancelBtnAble(bool able) {
    Show(btnCancel, able);
}

void InputUI::UpdateBuffEfect() {
    const PlayerData& player = BattleData::Player;
    // These lines only show or hide the ban marks and disable no button; the slot, grenade, tonic
    // and rocket handlers test the ban themselves and answer with a tip.
    Show(slotMainBan, player.IsBanWeapon(S::Equip2MainSlot));
    Show(slotSniperBan, player.IsBanWeapon(S::Equip2SniperSlot));
    Show(slotHandgunBan, player.IsBanWeapon(S::Equip2ShotgunSlot));
    Show(slotMeleeBan, player.IsBanWeapon(S::Equip2MeleeSlot));
    Show(propGrenadeBan, player.IsBanProp(FPSPropType::Grenade));
    Show(propHealthBan, player.IsBanProp(FPSPropType::BloodTonic));
    Show(propRPGBan, player.IsBanProp(FPSPropType::RPGBullet));
    Show(propAmmoBan, player.IsBanProp(FPSPropType::Cartridge));
    // A buff can change the prop counts as well as the bans, so the counters are repainted too.
    UpdatePropUI();
}

void InputUI::UpdateDropWeaponAble(bool able, AIDropWeaponData* data) {
    triggerAble = able;
    if (able && data != nullptr) {
        // Stored as a copy, so `data` need not outlive this call although the tap may come many
        // frames later.
        triggerWeaponData = *data;
        if (engine::Image* image = pickUpImg.Get()) {
            // A weapon without a configuration entry leaves the previous icon in place.
            if (const ShooterWeaponItem* item = Global::GetWeaponCfg(data->shotWeapon)) {
                image->sprite = item->weaponIcon2.Get();
                image->SetNativeSize();
            }
        }
    } else {
        triggerWeaponData.reset();
    }
    Show(btnPickUpWeapon, able);
}
