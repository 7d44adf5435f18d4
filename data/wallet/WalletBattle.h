#pragma once
// What the wallet needs of the running battle, which lives above this layer: the props that tower buffs
// granted for the battle, which a prop use takes before the saved stock. The battle registers its
// implementation when it is linked in (BattleData); with none registered the wallet acts as between
// battles: no granted props.
#include <cstdint>

#include "data/config/ConfigEnums.h"

class WalletBattle {
public:
    virtual ~WalletBattle() = default;
    // The battle's granted count of a prop: 0 when none, negative when unlimited.
    virtual std::int32_t GetBuffPropState(FPSPropType prop) const = 0;
    // Overwrites the granted count with what a use leaves of it.
    virtual void SetBuffPropState(FPSPropType prop, std::int32_t count) = 0;

    // The registered battle (null removes it); it must outlive its registration.
    static void Register(WalletBattle* battle);
    static WalletBattle* Current();
};
