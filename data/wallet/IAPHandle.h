#pragma once
// The wallet: every grant and spend of the player's gold, props, weapon unlock energy and whole goods of
// the GoodsConfig table goes through here into the published profile. Each change is written at once
// (saveNow) or marked for the profile's deferred write (the menu's return, an application pause, and
// after every tower floor's settlement).
//
// Gold spent counts toward the gold tasks; a prop use is recorded for the battle's tasks and is taken from
// the running battle's tower grants (WalletBattle) before the saved stock; the cartridge prop is never used
// up. Balances and stocks are not checked against going negative: callers check first (IsGoldEnough, the
// stock on the button). Granted goods can open the item-received pop-up through the registered
// WalletPresenter.
//
// With no published profile every operation does nothing (and returns 0 or false). Static; main thread
// only.
#include <cstdint>

#include "data/config/ConfigEnums.h"

class IAPHandle {
public:
    // Adds `count` to the balance (`add`), or sets the balance to `count`.
    static void GetGold(std::int32_t count, bool saveNow, bool add);
    static void CostGold(std::int32_t costGold, bool saveNow);
    static bool IsGoldEnough(std::int32_t targetGold);
    // The prop's new stock; a prop without a saved record changes nothing and gives `count`.
    static std::int32_t GetProp(FPSPropType propType, std::int32_t count, bool saveNow);
    // Uses `count` props: the battle's granted count first, then the stock. Returns what is left of both.
    static std::int32_t CostProp(FPSPropType propType, std::int32_t count, bool saveNow);
    // Adds unlock energy (a count of 0 or less unlocks the weapon outright); returns the new energy.
    static std::int32_t GetWeapon(FPSShooterWeaponType weaponType, std::int32_t count, bool saveNow);
    static std::int32_t GetWeapon(FPSMeleeWeaponType meleeType, std::int32_t count, bool saveNow);
    // Grants one goods by its class: a prop stock, a gun (unlocked and equipped; its exchange gold when
    // the player owns it already), a zombie arm (equipped) or gold. A goods without a GoodsConfig row
    // grants nothing (logged as a warning).
    static void GetGoods(GoodsType type, std::int32_t count, bool saveNow, bool ShowItemGetUI);
};
