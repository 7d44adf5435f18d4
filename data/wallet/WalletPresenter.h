#pragma once
// The screens the wallet opens when it grants goods, which the interface facade owns above this layer:
// the item-received pop-up for a prop, a gun, a melee item or gold, and the flying gold icons. The battle
// flow registers the facade at start-up; with nothing registered (tests, tools) the wallet shows nothing
// and every grant still happens.
#include <cstdint>
#include <functional>

#include "data/config/ConfigEnums.h"

class WalletPresenter {
public:
    using Callback = std::function<void()>;
    virtual ~WalletPresenter() = default;

    // The item-received pop-up for `value` of the item, after `delay` seconds; `onClose` (may be empty)
    // when it closes.
    virtual void ShowUnlockUI(FPSPropType type, Callback onClose, std::int32_t value, float delay) = 0;
    virtual void ShowUnlockUI(FPSShooterWeaponType type, Callback onClose, std::int32_t value,
                              float delay) = 0;
    virtual void ShowUnlockUI(FPSMeleeWeaponType type, Callback onClose, std::int32_t value, float delay) = 0;
    // The same for gold; `isLittle` asks for the small form.
    virtual void ShowUnlockUI(std::int32_t value, bool isLittle, Callback onClose, float delay) = 0;
    // The gold icons flying to the balance.
    virtual void PlayGoldAni(bool endRlease) = 0;

    // The registered presenter (null removes it); it must outlive its registration.
    static void Register(WalletPresenter* presenter);
    static WalletPresenter* Current();
};
