/*
 * Builds the player's side of a battle: starting attributes from constants and talents, weapons
 * from the profile or the match, and the tower's buffs on top. A reset refills the weapons first;
 * a full reset in the tower then clears the old buff effects and draws the floor's new state.
 * Buffs act through ResetBuffProperty, which changes multipliers, bans, prop grants or buff guns,
 * and the getters combine base values with the multipliers when asked. AddBuff works on the state
 * InitBuffs creates, so that reset has to come first.
 */
#include "battle/data/PlayerData.h"

#include <algorithm>

#include "battle/content/BattleContent.h"
#include "battle/data/BattleData.h"
#include "battle/data/DefaultConfigData.h"
#include "battle/match/MatchData.h"
#include "data/profile/FPSWeaponState.h"
#include "data/profile/PlayerBaseAttribute.h"
#include "data/profile/ProfileMath.h"
#include "engine/math/Mathf.h"

namespace {

float Talent(PlayerAttributeType type) {
    return PlayerBaseAttribute::GetPlayerAttributeTotalValue(type);
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class E>
std::string NameOf(E value) {
    return std::string(ConfigEnumName(value));
}

}  // namespace

// Sets attributes only. Weapons and buffs follow in ResetData, which BattleData::InitData calls
// after this.
void PlayerData::InitData() {
    ResetBattleValues();
}

void PlayerData::ResetBattleValues() {
    // The lists of advertisement trial weapons are not cleared here, so trials granted before the
    // battle survive its start.
    TempBanWeapon.clear();
    TempBanProp.clear();
    TempPropState.clear();
    TempBuffTryShooterWeaponState.clear();
    PlayerMoveSpeed = DefaultConfigData::PlayerMoveSpeed;
    DefaultJumpSpeed = DefaultConfigData::DefaultJumpSpeed;
    BloodTonicAddHealthRate = DefaultConfigData::BloodTonicAddHealthRate;
    PlayerIdleAddHealthRate = DefaultConfigData::ZombieAddHealthRate;
    PlayerHealth = DefaultConfigData::PlayerHealth;
    PlayerHealthScale = Talent(PlayerAttributeType::HealthPoint);
    DamageScale = Talent(PlayerAttributeType::BaseDamage);
    // The same sum as in the HeadDamage case of ResetBuffProperty. The two have to stay alike, or
    // taking a buff would lose or double the base bonus.
    HeadshotDamageScale =
        Talent(PlayerAttributeType::HeadShotDamage) + DefaultConfigData::HeadshotDamageScale;
    PlayerMoveSpeedScale = Talent(PlayerAttributeType::MovingSpeed);
    // No talent feeds shot and reload speed, so they start at 0 and change only through buffs.
    ShotSpeedScale = 0.0f;
    ReloadSpeedScale = 0.0f;
}

void PlayerData::ResetData(bool resetData) {
    AutoLockData.ResetData(true);
    CameraFireOffsetAble = false;
    // Runs on a revive too, so the lists are rebuilt from the equipped or match weapons and
    // changes made to them during the battle are dropped.
    ResetWeaponData();
    if (resetData && BattleData::Mode.playMode == LevelType::Skyscraper) {
        // A replay of the floor draws a new buff state; the effects of the previous attempt's buffs go
        // with the old one, so the multipliers, bans, grants and buff guns start from the talents again.
        ResetBattleValues();
        InitBuffs(BattleData::Mode.playLevel);
    }
}

void PlayerData::ResetWeaponData() {
    using S = FPSWeaponEquipState;
    const LevelType mode = BattleData::Mode.playMode;
    // A guard: a mode without a loadout returns before the lists are cleared and keeps the weapons
    // it has. A new mode needs a case both here and in the switch below.
    switch (mode) {
        case LevelType::Mission:
        case LevelType::Skyscraper:
        case LevelType::PVPMelee:
        case LevelType::PVPSniper:
        case LevelType::PVPTeam:
        case LevelType::PVPElimination:
        case LevelType::PVPZombie:
            break;
        default:
            return;
    }
    ShooterWeapon.clear();
    ThrowWeapon.clear();
    switch (mode) {
        case LevelType::Mission:
        case LevelType::Skyscraper: {
            MeleeWeapon = FPSWeaponState::GetDefaultEquipMeleeWeapon(S::Equip2MeleeSlot);
            const FPSShooterWeaponType main = FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2MainSlot);
            // The order of the pushes fixes the positions in the list: main, sniper, shotgun, and
            // then the RPG from EquipProp.
            ShooterWeapon.push_back(main);
            ShooterWeapon.push_back(FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2SniperSlot));
            ShooterWeapon.push_back(FPSWeaponState::GetDefaultEquipShotWeapon(S::Equip2ShotgunSlot));
            EquipProp(true, true);
            StartWeaponName = NameOf(main);
            break;
        }
        case LevelType::PVPMelee:
            // Both lists stay empty in this mode, so the melee weapon is all the player carries
            // and also the one to start with.
            MeleeWeapon = MatchData::CurrentMeleeWeapon;
            StartWeaponName = NameOf(MeleeWeapon);
            break;
        case LevelType::PVPSniper:
            MeleeWeapon = MatchData::CurrentMeleeWeapon;
            ShooterWeapon.push_back(MatchData::CurrentSniperWeapon);
            StartWeaponName = NameOf(MatchData::CurrentSniperWeapon);
            break;
        case LevelType::PVPTeam:
            MeleeWeapon = MatchData::CurrentMeleeWeapon;
            ShooterWeapon.push_back(MatchData::CurrentMainWeapon);
            ShooterWeapon.push_back(MatchData::CurrentSniperWeapon);
            ShooterWeapon.push_back(MatchData::CurrentShotGunWeapon);
            EquipProp(true, true);
            StartWeaponName = NameOf(MatchData::CurrentMainWeapon);
            break;
        case LevelType::PVPElimination: {
            MeleeWeapon = MatchData::CurrentMeleeWeapon;
            // A slot left at None is skipped, so the list has no gaps and its front is the first
            // gun actually chosen.
            for (const FPSShooterWeaponType gun :
                 {MatchData::CurrentMainWeapon, MatchData::CurrentSniperWeapon,
                  MatchData::CurrentShotGunWeapon})
                if (gun != FPSShooterWeaponType::None) ShooterWeapon.push_back(gun);
            // Named before EquipProp runs: with no gun chosen, the RPG would otherwise be the
            // front of the list and replace the melee weapon as the start weapon.
            StartWeaponName = ShooterWeapon.empty() ? NameOf(MeleeWeapon) : NameOf(ShooterWeapon.front());
            EquipProp(true, true);
            break;
        }
        case LevelType::PVPZombie: {
            const bool zombie = BattleData::Settlement.PlayerIsZombie;
            // A zombie's arms come from the profile's zombie slot, while a human uses the match's
            // melee weapon. The choice follows the flag at the time of the reset.
            MeleeWeapon = zombie ? FPSWeaponState::GetDefaultEquipMeleeWeapon(S::Equip2ZombieSlot)
                                 : MatchData::CurrentMeleeWeapon;
            // The shotgun goes first here, unlike in the other modes, yet a human starts with the
            // main gun because StartWeaponName is set by name and not by position.
            ShooterWeapon.push_back(MatchData::CurrentShotGunWeapon);
            ShooterWeapon.push_back(MatchData::CurrentMainWeapon);
            ShooterWeapon.push_back(MatchData::CurrentSniperWeapon);
            EquipProp(true, true);
            StartWeaponName = zombie ? NameOf(MeleeWeapon) : NameOf(MatchData::CurrentMainWeapon);
            break;
        }
        default:
            break;
    }
}

void PlayerData::EquipProp(bool grenade, bool rpg) {
    if (grenade) ThrowWeapon.push_back(FPSThrowWeaponType::M67);
    if (rpg) ShooterWeapon.push_back(FPSShooterWeaponType::RPG);
}

// Leaves StartWeaponName as it was; the next ResetWeaponData for a mode with a loadout sets it
// again.
void PlayerData::ClearAllWeapon() {
    ShooterWeapon.clear();
    ThrowWeapon.clear();
    MeleeWeapon = FPSMeleeWeaponType::None;
}

std::int32_t PlayerData::GetHealth() const {
    float base = static_cast<float>(PlayerHealth);
    if (BattleData::Settlement.PlayerIsZombie) {
        // Content without an item for the arms is refused at battle start; the base health stands in.
        const WeaponInfo* weapons = BattleContent::Get().Weapons();
        if (const MeleeWeaponItem* arms = weapons ? weapons->GetWeaponData(MeleeWeapon) : nullptr)
            base = static_cast<float>(arms->health);
    }
    // The scale is a fraction on top of the base: 100 health with a scale of 0.15 gives 115. For a
    // zombie the same scale applies to the health of the arms.
    return engine::Mathf::RoundToInt(base + base * PlayerHealthScale);
}

float PlayerData::GetMoveSpeed() const {
    // Also a fraction on top: speed 5.0 with a scale of 0.1 gives 5.5.
    return PlayerMoveSpeed + PlayerMoveSpeed * PlayerMoveSpeedScale;
}

float PlayerData::GetShotSpeedScale(float originTime) const {
    // Takes and returns a time, not a speed, so a higher scale shortens it: 0.5 at a scale of 0.25
    // becomes 0.5 / 1.25 = 0.4.
    return originTime / (1.0f + ShotSpeedScale);
}

float PlayerData::GetReloadSpeedScale(float originTime) const {
    // Divides in the same way: a reload time of 3.0 at a scale of 0.5 becomes 2.0.
    return originTime / (1.0f + ReloadSpeedScale);
}

float PlayerData::GetDamageScale(bool isHeadShot) const {
    // Returns the bonus alone, without the base of 1 that BattleData::GetDamageScale starts from:
    // 0.2 and 1.0 give 1.2 for a head shot.
    return isHeadShot ? DamageScale + HeadshotDamageScale : DamageScale;
}

void PlayerData::InitBuffs(std::int32_t floor) {
    // A new object replaces the old one, so a holder of the earlier pointer keeps seeing the
    // previous attempt's buffs and has to fetch BuffState again.
    BuffState = std::make_shared<BattleBuffState>();
    BuffState->InitBuff(floor);
    // On a debuff floor the listed debuffs take effect at once. On other floors the state is only
    // prepared, and buffs come in through AddBuff.
    if (!BuffState->IsDebuffFloor) return;
    for (const std::int32_t id : BuffState->DebuffList) {
        const BattleBuffDefine* row = BattleBuffState::GetBuff(id);
        // An id without a table row is skipped, and the rest of the list still applies.
        if (!row) continue;
        BuffState->AddBuff(*row);
        ResetBuffProperty(*row);
    }
}

void PlayerData::AddBuff(std::int32_t buffID) {
    const BattleBuffDefine* row = BattleBuffState::GetBuff(buffID);
    if (!row) return;
    // The state takes the row first, because ResetBuffProperty reads the property's value back
    // from it and would otherwise miss this buff.
    BuffState->AddBuff(*row);
    ResetBuffProperty(*row);
}

void PlayerData::ResetBuffProperty(const BattleBuffDefine& buffDef) {
    // Multipliers are rebuilt from the state and the talent, so repeating a call does not stack
    // them. Bans and buff guns are appended and grants are added, so those cases should run once
    // per buff taken.
    const BattleBuffState& state = *BuffState;
    auto p = [&state](BattleBuffPropertyType type) { return state.GetBuffProtecty(type); };
    using P = BattleBuffPropertyType;
    switch (buffDef.PropertyType) {
        case P::BaseHealth:
            // With 0.2 from the buffs and a talent of 0.1 the scale becomes 0.3, which turns 100
            // health into 130.
            PlayerHealthScale = p(P::BaseHealth) + Talent(PlayerAttributeType::HealthPoint);
            break;
        case P::BaseDamage:
            DamageScale = p(P::BaseDamage) + Talent(PlayerAttributeType::BaseDamage);
            break;
        case P::HeadDamage:
            HeadshotDamageScale = p(P::HeadDamage) + Talent(PlayerAttributeType::HeadShotDamage) +
                                  DefaultConfigData::HeadshotDamageScale;
            break;
        case P::MoveSpeed:
            PlayerMoveSpeedScale = p(P::MoveSpeed) + Talent(PlayerAttributeType::MovingSpeed);
            break;
        case P::ShotSpeed:
            ShotSpeedScale = p(P::ShotSpeed);
            break;
        case P::ReloadSpeed:
            ReloadSpeedScale = p(P::ReloadSpeed);
            break;
        case P::GetGrenade:
            // What PropertyParam means depends on PropertyType: a count in the four prop cases, an
            // enumeration value in the ban and weapon cases.
            SetBuffProp(FPSPropType::Grenade, buffDef.PropertyParam);
            break;
        case P::GetCartridge:
            SetBuffProp(FPSPropType::Cartridge, buffDef.PropertyParam);
            break;
        case P::GetBloodTonic:
            SetBuffProp(FPSPropType::BloodTonic, buffDef.PropertyParam);
            break;
        case P::GetRPGBullet:
            SetBuffProp(FPSPropType::RPGBullet, buffDef.PropertyParam);
            break;
        case P::BanProp:
            TempBanProp.push_back(static_cast<FPSPropType>(buffDef.PropertyParam));
            break;
        case P::GetWeapon: {
            const auto gun = static_cast<FPSShooterWeaponType>(buffDef.PropertyParam);
            FPSWeaponState::SwitchWeaponEquipStateBackScene(gun);
            TempBuffTryShooterWeaponState.push_back(gun);
            break;
        }
        case P::BanWeapon:
            TempBanWeapon.push_back(static_cast<FPSWeaponEquipState>(buffDef.PropertyParam));
            break;
        default:
            break;
    }
}

// The first grant stores its count and a later one adds to what is left: with 2 left, a grant of 3
// gives 5.
void PlayerData::SetBuffProp(FPSPropType propType, std::int32_t param) {
    auto it = TempPropState.find(propType);
    if (it == TempPropState.end())
        TempPropState.emplace(propType, param);
    else if (it->second >= 1)
        it->second = profile_detail::AddInt32(it->second, param);
}

bool PlayerData::IsBanProp(FPSPropType type) const {
    return Contains(TempBanProp, type);
}

bool PlayerData::IsBanWeapon(FPSWeaponEquipState slot) const {
    return Contains(TempBanWeapon, slot);
}

std::int32_t PlayerData::GetBuffPropState(FPSPropType prop) const {
    auto it = TempPropState.find(prop);
    // Looks the prop up with find, so asking for one that was never granted gives 0 and leaves no
    // entry behind.
    return it != TempPropState.end() ? it->second : 0;
}

FPSWeaponEquipState PlayerData::GetEquipTypeByBanSlot(FPSWeaponEquipState slot) const {
    // Takes the first of main, sniper and shotgun that differs from the given slot: main gives
    // sniper, while sniper or shotgun gives main. The loop returns by its second step at the
    // latest, so the line after it only completes the function.
    for (const FPSWeaponEquipState s :
         {FPSWeaponEquipState::Equip2MainSlot, FPSWeaponEquipState::Equip2SniperSlot,
          FPSWeaponEquipState::Equip2ShotgunSlot})
        if (s != slot) return s;
    return FPSWeaponEquipState::Equip2MainSlot;
}

void PlayerData::AddAdTyrWeapon(FPSShooterWeaponType type) {
    // Stored once however often it is granted, so the list holds no duplicates.
    if (!Contains(TempAdTryShooterWeaponState, type)) TempAdTryShooterWeaponState.push_back(type);
}

void PlayerData::AddAdTyrWeapon(FPSMeleeWeaponType type) {
    if (!Contains(TempTryMeleeWeaponState, type)) TempTryMeleeWeaponState.push_back(type);
}

bool PlayerData::IsAdTryWeapon(FPSShooterWeaponType type) const {
    return Contains(TempAdTryShooterWeaponState, type);
}

bool PlayerData::IsAdTryWeapon(FPSMeleeWeaponType type) const {
    return Contains(TempTryMeleeWeaponState, type);
}

// Called by BattleData::SettlementData. Guns given by buffs are kept in their own list, which
// ResetBattleValues clears.
void PlayerData::ClearAdTyrWeaponState() {
    TempAdTryShooterWeaponState.clear();
    TempTryMeleeWeaponState.clear();
}
