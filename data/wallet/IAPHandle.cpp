/*
 * Moves gold, props and weapons in and out of the saved profile. GetGoods looks up a goods row and
 * hands the grant to the prop, weapon or gold step. The two cost steps also feed the tasks: gold
 * spent goes straight to FPSTaskControl, while props used are noted in the battle's task record.
 * The changes work on the current profile and do nothing without one, and saveNow chooses between
 * a write at once and the deferred one. The battle and the interface are optional partners,
 * reached through registered pointers that are not owned here.
 */
#include "data/wallet/IAPHandle.h"

#include "data/profile/FPSWeaponState.h"
#include "data/profile/LocalData.h"
#include "data/profile/ProfileContent.h"
#include "data/profile/ProfileMath.h"
#include "data/task/BattleEndTaskData.h"
#include "data/task/FPSTaskControl.h"
#include "data/task/TaskContext.h"
#include "data/wallet/WalletBattle.h"
#include "data/wallet/WalletPresenter.h"
#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"

namespace {

// Returned by reference so that Register can write through it; null until a battle's wallet
// registers.
WalletBattle*& RegisteredBattle() {
    static WalletBattle* battle = nullptr;
    return battle;
}

WalletPresenter*& RegisteredPresenter() {
    static WalletPresenter* presenter = nullptr;
    return presenter;
}

// The presenter is the interface facade, an object of one runtime: a new runtime starts without it until its
// interface registers again. (The battle's wallet lives as long as the process.)
const engine::StaticReset kReset([] { RegisteredPresenter() = nullptr; });

// Writes a prop record at once or marks it for the deferred write.
void SaveProp(LocalData& profile, FPSPropType type, const FPSPropState& record, bool saveNow) {
    if (saveNow)
        profile.SavePropState(type, record);
    else
        profile.SavePropStateBackScene(type, record);
}

// `count` more energy; a count of 0 or less unlocks at once, whatever energy the weapon had.
FPSWeaponState WithEnergy(FPSWeaponState record, std::int32_t count, std::int32_t unlockCost) {
    // Energy 30 with a count of 5 becomes 35. A count of -1 with an unlock cost of 100 gives
    // exactly 100, and the old 30 is dropped.
    record.energy = count <= 0 ? unlockCost : profile_detail::AddInt32(record.energy, count);
    return record;
}

}  // namespace

void WalletBattle::Register(WalletBattle* battle) {
    RegisteredBattle() = battle;
}

WalletBattle* WalletBattle::Current() {
    return RegisteredBattle();
}

// Keeps the bare pointer, so the presenter must outlive its registration; registering null takes
// it out again.
void WalletPresenter::Register(WalletPresenter* presenter) {
    RegisteredPresenter() = presenter;
}

WalletPresenter* WalletPresenter::Current() {
    return RegisteredPresenter();
}

// With add set, count is an amount to add; without it, count is the new balance, which is how
// CostGold uses the same save.
void IAPHandle::GetGold(std::int32_t count, bool saveNow, bool add) {
    LocalData* profile = LocalData::Current();
    if (!profile) return;
    if (saveNow)
        profile->SaveGold(count, add);
    else
        profile->SaveGoldBackScene(count, add);
}

void IAPHandle::CostGold(std::int32_t costGold, bool saveNow) {
    LocalData* profile = LocalData::Current();
    if (!profile) return;
    // Subtracted in 64 bits, so the result cannot overflow before it is clamped. The balance is
    // not checked against the cost here; a caller that must not overspend asks IsGoldEnough first.
    profile->playerGold =
        profile_detail::ClampToInt32(static_cast<std::int64_t>(profile->playerGold) - costGold);
    // Runs once the balance in memory is reduced, and gets the amount spent, not what is left.
    FPSTaskControl::Instance()->SetUseGoldProgress(costGold);
    // The cost is already taken off, so the balance is saved as a whole; adding here would count
    // it twice.
    if (saveNow)
        profile->SaveGold(profile->playerGold, false);
    else
        profile->SaveGoldBackScene(profile->playerGold, false);
}

bool IAPHandle::IsGoldEnough(std::int32_t targetGold) {
    const LocalData* profile = LocalData::Current();
    return profile && profile->playerGold >= targetGold;
}

std::int32_t IAPHandle::GetProp(FPSPropType propType, std::int32_t count, bool saveNow) {
    LocalData* profile = LocalData::Current();
    if (!profile) return 0;
    auto it = profile->propState.find(propType);
    if (it == profile->propState.end()) return count;
    // The sum is made on a copy, and the profile gets it through the save step.
    FPSPropState record = it->second;
    record.count = profile_detail::AddInt32(record.count, count);
    SaveProp(*profile, propType, record, saveNow);
    return record.count;
}

// Uses the battle's own supply first and the saved stock for the rest, and returns what is left of
// both together. With 2 in the battle, 5 saved and a cost of 3, the battle supply goes to 0 and
// the saved count becomes 5 + 2 - 3 = 4.
std::int32_t IAPHandle::CostProp(FPSPropType propType, std::int32_t count, bool saveNow) {
    LocalData* profile = LocalData::Current();
    if (!profile) return 0;
    FPSPropState record = FPSPropState::GetPropState(propType);
    WalletBattle* battle = WalletBattle::Current();
    const std::int32_t buff = battle ? battle->GetBuffPropState(propType) : 0;
    // Unlimited for this battle: nothing is used.
    if (buff < 0) return record.count;
    // Noted after the unlimited case has returned, so unlimited use does not reach the tasks.
    // Cartridges are noted too, but no stock is taken for them.
    TaskContext::Get().BattleEndTask().AddPropUseInfo(propType, count);
    if (propType == FPSPropType::Cartridge) return record.count;
    // The battle's supply covers the whole cost, so the saved record stays as it is and needs no
    // write. With 5 in the battle, 10 saved and a cost of 2, the supply becomes 3 and the result
    // is 13.
    if (buff >= count) {
        battle->SetBuffPropState(propType, buff - count);
        return profile_detail::ClampToInt32(static_cast<std::int64_t>(buff) + record.count - count);
    }
    if (buff > 0) battle->SetBuffPropState(propType, 0);
    record.count = profile_detail::ClampToInt32(static_cast<std::int64_t>(record.count) + buff - count);
    SaveProp(*profile, propType, record, saveNow);
    return record.count;
}

// The weapon's energy maximum serves as its unlock cost, so a count of 0 or less fills the weapon
// up to it. Returns the new energy.
std::int32_t IAPHandle::GetWeapon(FPSShooterWeaponType weaponType, std::int32_t count, bool saveNow) {
    LocalData* profile = LocalData::Current();
    if (!profile) return 0;
    const FPSWeaponState record = WithEnergy(FPSWeaponState::GetWeaponState(weaponType), count,
                                             FPSWeaponState::GetWeaponEnergyMax(weaponType));
    if (saveNow)
        profile->SaveWeaponState(weaponType, record);
    else
        profile->SaveWeaponStateBackScene(weaponType, record);
    return record.energy;
}

std::int32_t IAPHandle::GetWeapon(FPSMeleeWeaponType meleeType, std::int32_t count, bool saveNow) {
    LocalData* profile = LocalData::Current();
    if (!profile) return 0;
    const FPSWeaponState record = WithEnergy(FPSWeaponState::GetMeleeState(meleeType), count,
                                             FPSWeaponState::GetMeleeEnergyMax(meleeType));
    if (saveNow)
        profile->SaveMeleeState(meleeType, record);
    else
        profile->SaveMeleeStateBackScene(meleeType, record);
    return record.energy;
}

// Props, locked guns and zombie goods return from their own case. What leaves the switch is paid
// in gold, so a class without a case pays its count as gold.
void IAPHandle::GetGoods(GoodsType type, std::int32_t count, bool saveNow, bool ShowItemGetUI) {
    if (!LocalData::Current()) return;
    const GoodsConfigDefine* row =
        ProfileContent::Get().Tables().GetGoodsConfigByID(static_cast<std::int32_t>(type));
    if (!row) {
        engine::Debug::LogWarning("GetGoods: no GoodsConfig row for goods " +
                                  std::to_string(static_cast<std::int32_t>(type)) + "; nothing granted");
        return;
    }
    // May be null; the grant is made all the same and only the display is left out.
    WalletPresenter* presenter = WalletPresenter::Current();
    switch (row->Type) {
        case GoodsClassType::Prop:
            // A claim in the menu must reach the store as the caller asks, not wait for the next battle.
            GetProp(row->PropType, count, saveNow);
            if (ShowItemGetUI && presenter) presenter->ShowUnlockUI(row->PropType, nullptr, count, 0.0f);
            return;
        case GoodsClassType::Weapon:
            if (!FPSWeaponState::GetWeaponIsUnlock(row->WeaponType)) {
                // -1 asks for the full unlock, so the caller's count plays no part and the popup
                // shows 1.
                GetWeapon(row->WeaponType, -1, saveNow);
                FPSWeaponState::SwitchWeaponEquipState(row->WeaponType, true);
                if (ShowItemGetUI && presenter) presenter->ShowUnlockUI(row->WeaponType, nullptr, 1, 0.0f);
                return;
            }
            // A gun the player owns already is paid out as its exchange gold.
            count = row->ExchangeGoldCount;
            // Goes on to the gold payout with the replaced count: a gun with an exchange value of
            // 500 pays 500, whatever count was asked for.
            break;
        // Only the equip state is switched; neither count nor saveNow is used.
        case GoodsClassType::Zombie:
            FPSWeaponState::SwitchMeleeWeaponEquipState(row->ZombieType, true);
            if (ShowItemGetUI && presenter) presenter->ShowUnlockUI(row->ZombieType, nullptr, 1, 0.0f);
            return;
        default:
            break;
    }
    GetGold(count, saveNow, true);
    // The gold animation plays for every payout that has a presenter; ShowItemGetUI governs only
    // the popup.
    if (presenter) {
        presenter->PlayGoldAni(true);
        if (ShowItemGetUI) presenter->ShowUnlockUI(count, false, nullptr, 0.0f);
    }
}
