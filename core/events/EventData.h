#pragma once
// The names of the events on the bus (bz_GlobalEvent.h), by family: APP_, MAIN_ (menu updates), BATTLE_
// (battle to the HUD), INPUT_ (weapons to the touch controls), MODE_ (game over, weapon pick-up, buffs).
//
// Each name is bound to one argument signature; the comment after each constant gives the front end every
// sender and listener of it must use. Texts travel as `const char*` and records as pointers, so a null one is
// refused by the send.
struct EventData {
    EventData() = delete;

    static constexpr const char* APP_MediaSource = "APP_MediaSource";          // <>
    static constexpr const char* MAIN_UpdatePropUI = "MAIN_UpdatePropUI";      // <>
    static constexpr const char* MAIN_GetGold = "MAIN_GetGold";                // <>
    static constexpr const char* MAIN_UpdateGold = "MAIN_UpdateGold";          // <bool ani, bool textAni>
    static constexpr const char* MAIN_UpdateFunction = "MAIN_UpdateFunction";  // <>
    static constexpr const char* MAIN_PlayerLevelUPSuccess = "MAIN_PlayerLevelUPSuccess";  // <bool success>
    static constexpr const char* MAIN_UpdatePlayerInfo = "MAIN_UpdatePlayerInfo";          // <>
    static constexpr const char* MAIN_UpdatePlayModeOrder = "MAIN_UpdatePlayModeOrder";    // never used
    static constexpr const char* BATTLE_CostClip2DEffect =
        "BATTLE_CostClip2DEffect";  // <int32_t value, bool isAdd>
    static constexpr const char* BATTLE_GetDamage2DEffect = "BATTLE_GetDamage2DEffect";  // <>
    // The one constant whose text differs from its name.
    static constexpr const char* BATTLE_HitDamageValueEffect =
        "BATTLE_HitDamage2DEffect";  // <vDamage*, bool hasArmor>
    static constexpr const char* BATTLE_ZombieSkill2DEffect = "BATTLE_ZombieSkill2DEffect";  // <>
    static constexpr const char* BATTLE_UpdateReviveCountDown =
        "BATTLE_UpdateReviveCountDown";  // <int32_t num>
    static constexpr const char* BATTLE_UpdateZombieCountDown =
        "BATTLE_UpdateZombieCountDown";  // <int32_t num>
    static constexpr const char* BATTLE_UpdateInvincibleCountDown =
        "BATTLE_UpdateInvincibleCountDown";                                                // <float progress>
    static constexpr const char* BATTLE_UpdateLevelModeUI = "BATTLE_UpdateLevelModeUI";    // <LevelType mode>
    static constexpr const char* BATTLE_UpdatePlayerHealth = "BATTLE_UpdatePlayerHealth";  // <>
    static constexpr const char* BATTLE_UpdateDamageDir =
        "BATTLE_UpdateDamageDir";  // <engine::Vector3 senderPos>
    // <bool isTDead, const char* killed, vDamage* damage>
    static constexpr const char* BATTLE_AddKillInfo = "BATTLE_AddKillInfo";
    static constexpr const char* BATTLE_AddCostGoldInfo = "BATTLE_AddCostGoldInfo";  // <int32_t gold>
    // <const char* name, const char* message>
    static constexpr const char* BATTLE_AddRadioInfo = "BATTLE_AddRadioInfo";
    static constexpr const char* BATTLE_PlayerHeadShot = "BATTLE_PlayerHeadShot";  // <bool state>
    // <FPSShooterWeaponType type, int32_t ammo, int32_t total>
    static constexpr const char* INPUT_UpdateAmmo = "INPUT_UpdateAmmo";
    // <bool able, AIDropWeaponData* data>
    static constexpr const char* INPUT_UpdateDropWeaponAble = "INPUT_UpdateDropWeaponAble";
    static constexpr const char* INPUT_UpdateSpecialBtnAble = "INPUT_UpdateSpecialBtnAble";  // <>
    // <FPSWeaponSpecialType type, bool onSpecial>
    static constexpr const char* INPUT_UpdateSpecialBtnIcon = "INPUT_UpdateSpecialBtnIcon";
    static constexpr const char* INPUT_UpdateCancelBtnAble = "INPUT_UpdateCancelBtnAble";  // <bool able>
    static constexpr const char* INPUT_UpdateAttackBtnIcon =
        "INPUT_UpdateAttackBtnIcon";  // <bool isShotWeapon>
    static constexpr const char* INPUT_UpdateAttackBtnAble = "INPUT_UpdateAttackBtnAble";  // <>
    static constexpr const char* INPUT_UpdateSlotAble = "INPUT_UpdateSlotAble";            // <>
    // <FPSWeaponEquipState slotType>
    static constexpr const char* INPUT_UpdateSlotSelect = "INPUT_UpdateSlotSelect";
    static constexpr const char* INPUT_WatcherSwitchNext = "INPUT_WatcherSwitchNext";  // <>
    static constexpr const char* MODE_CheckGameOver = "MODE_CheckGameOver";  // <GameOverState state>
    static constexpr const char* MODE_PickupWeapon = "MODE_PickupWeapon";    // <int32_t dropID>
    static constexpr const char* MODE_UpdateBuff = "MODE_UpdateBuff";        // <>
};
