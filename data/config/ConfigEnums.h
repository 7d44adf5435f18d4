/*
 * Maps the tables' enumerations between name and number, in both directions, from data fixed at
 * compile time. Each list macro takes another macro as V and applies it to its (name, number)
 * pairs; SKIRMISH_CONFIG_ENUM expands a list twice, once into the enum class and once into the
 * entries of ConfigEnum, so the two cannot drift apart. ParseConfigEnum walks those entries from
 * text to number and ConfigEnumName walks them from number to text. Because files store the
 * number, changing one gives existing data a different meaning, while a gap in the numbers does no
 * harm to either lookup.
 */
#pragma once
// The enumerations stored in the configuration tables, each with its names and numeric values. The file
// holds the number; the table sources and people may use the name. One value list per enumeration, from
// which both the C++ enum and its name table are made.
#include <cstdint>
#include <optional>
#include <string_view>

// The name is a view of a string literal, so it stays valid for the whole run and nobody has to
// free it.
struct ConfigEnumEntry {
    std::string_view name;
    std::int32_t value;
};

// Specialised for every enumeration below: `name` and `values` (in declaration order).
template <class E>
struct ConfigEnum;

// clang-format off
#define SKIRMISH_ENUM_GoodsType(V) \
    V(None, 0) V(Gold, 1) V(Grenade, 2) V(BloodTonic, 3) V(Boots, 4) V(Armor, 5) \
    V(RPGBullet, 6) V(Cartridge, 7) V(P2000, 8) V(P90, 9) V(AWP, 10) V(Remington_870, 11) \
    V(AK47, 12) V(M4A1, 13) V(MP5, 14) V(USP, 15) V(DesertEagle, 16) V(M249, 17) \
    V(Scout, 18) V(SG550, 19) V(RPG, 20) V(BerettaElite, 21) V(Barrett, 22) V(Gatlin, 23) \
    V(M4A1_Skin1, 24) V(DesertEagle_G, 25) V(P90_Skin1, 26) V(AK47_Skin1, 27) V(Famas, 28) V(Famas_Skin1, 29) \
    V(GalilAR, 30) V(GalilAR_Skin1, 31) V(M4A1_Skin2, 32) V(M249_Skin1, 33) V(MP5_Skin1, 34) V(RPD, 35) \
    V(RPD_Skin1, 36) V(Barrett_Skin1, 37) V(AWP_Skin1, 38) V(Remington_870_Skin1, 39) V(Remington_870_Skin2, 40) V(Benelli_M4, 41) \
    V(Benelli_M4_Skin1, 42) V(Benelli_M4_Skin2, 43) V(UMP, 44) V(UMP_Skin1, 45) V(UMP_Skin2, 46) V(Scout_Skin1, 47) \
    V(Scout_Skin2, 48) V(AWP_Skin2, 49) V(AK47_Skin2, 50) V(MP5_Skin2, 51) V(M249_Skin2, 52) V(SG550_Skin1, 53) \
    V(SG550_Skin2, 54) V(Famas_Skin2, 55) V(GalilAR_Skin2, 56) V(AUG, 57) V(AUG_Skin1, 58) V(AUG_Skin2, 59) \
    V(Zombie1, 60) V(Zombie2, 61) V(Zombie3, 62) V(Dagger, 63) V(ButterflyKnife, 64) V(Baton, 65) \
    V(AXE, 66) V(Katana, 67) V(DualElites, 68)

#define SKIRMISH_ENUM_GoodsClassType(V) \
    V(None, 0) V(Gold, 1) V(Prop, 2) V(Weapon, 3) V(Zombie, 4)

// The numbers form blocks starting at 100, 200, 300 and 400. One name has different numbers across
// the weapon enumerations: AK47 is 406 here, 12 in GoodsType, 5 in FPSShooterWeaponType and 2 in
// AIWeaponType, so casting a number from one to another yields the wrong weapon.
#define SKIRMISH_ENUM_KillWeaponType(V) \
    V(None, 0) V(Dagger, 100) V(Zombie1, 101) V(Zombie2, 102) V(Zombie3, 103) V(ButterflyKnife, 104) \
    V(Baton, 105) V(AXE, 106) V(Bom, 107) V(Katana, 108) V(M40, 200) V(MA43, 201) \
    V(SLBT, 202) V(T134, 203) V(IS_2, 204) V(TIGER_I, 205) V(Oil, 300) V(TrapLaser, 301) \
    V(TrapFlametwr, 302) V(TrapSawblade, 303) V(TrapSpike, 304) V(M67, 305) V(RPG, 400) V(Glock, 401) \
    V(P2000, 402) V(P90, 403) V(AWP, 404) V(Remington_870, 405) V(AK47, 406) V(M4A1, 407) \
    V(MP5, 408) V(USP, 409) V(DesertEagle, 410) V(M249, 411) V(SSG08, 412) V(G3SG1, 413) \
    V(BerettaElite, 414) V(Barrett, 415) V(Gatlin, 416) V(M4A1_Skin1, 417) V(DesertEagle_G, 418) V(P90_Skin1, 419) \
    V(AK47_Skin1, 420) V(Famas, 421) V(Famas_Skin1, 422) V(GalilAR, 423) V(GalilAR_Skin1, 424) V(M4A1_Skin2, 425) \
    V(M249_Skin1, 426) V(MP5_Skin1, 427) V(RPD, 428) V(RPD_Skin1, 429) V(Barrett_Skin1, 430) V(AWP_Skin1, 431) \
    V(Remington_870_Skin1, 432) V(Remington_870_Skin2, 433) V(Benelli_M4, 434) V(Benelli_M4_Skin1, 435) V(Benelli_M4_Skin2, 436) V(UMP, 437) \
    V(UMP_Skin1, 438) V(UMP_Skin2, 439) V(SSG08_Skin1, 440) V(SSG08_Skin2, 441) V(AWP_Skin2, 442) V(AK47_Skin2, 443) \
    V(MP5_Skin2, 444) V(M249_Skin2, 445) V(G3SG1_Skin1, 446) V(G3SG1_Skin2, 447) V(Famas_Skin2, 448) V(GalilAR_Skin2, 449) \
    V(SSG558, 450) V(SSG558_Skin1, 451) V(SSG558_Skin2, 452) V(DualElites, 453)

// No single offset leads from here to KillWeaponType: P2000 to G3SG1 (1 to 12) are 401 lower than
// there, BerettaElite to DualElites (14 to 53) are 400 lower, and RPG is 13 here but 400 there.
// Matching with GoodsType by name does not cover every entry either, since that list has Scout but
// no SSG08.
#define SKIRMISH_ENUM_FPSShooterWeaponType(V) \
    V(None, 0) V(P2000, 1) V(P90, 2) V(AWP, 3) V(Remington_870, 4) V(AK47, 5) \
    V(M4A1, 6) V(MP5, 7) V(USP, 8) V(DesertEagle, 9) V(M249, 10) V(SSG08, 11) \
    V(G3SG1, 12) V(RPG, 13) V(BerettaElite, 14) V(Barrett, 15) V(Gatlin, 16) V(M4A1_Skin1, 17) \
    V(DesertEagle_G, 18) V(P90_Skin1, 19) V(AK47_Skin1, 20) V(Famas, 21) V(Famas_Skin1, 22) V(GalilAR, 23) \
    V(GalilAR_Skin1, 24) V(M4A1_Skin2, 25) V(M249_Skin1, 26) V(MP5_Skin1, 27) V(RPD, 28) V(RPD_Skin1, 29) \
    V(Barrett_Skin1, 30) V(AWP_Skin1, 31) V(Remington_870_Skin1, 32) V(Remington_870_Skin2, 33) V(Benelli_M4, 34) V(Benelli_M4_Skin1, 35) \
    V(Benelli_M4_Skin2, 36) V(UMP, 37) V(UMP_Skin1, 38) V(UMP_Skin2, 39) V(SSG08_Skin1, 40) V(SSG08_Skin2, 41) \
    V(AWP_Skin2, 42) V(AK47_Skin2, 43) V(MP5_Skin2, 44) V(M249_Skin2, 45) V(G3SG1_Skin1, 46) V(G3SG1_Skin2, 47) \
    V(Famas_Skin2, 48) V(GalilAR_Skin2, 49) V(SSG558, 50) V(SSG558_Skin1, 51) V(SSG558_Skin2, 52) V(DualElites, 53)

// Up to AXE the numbers are 99 below those of KillWeaponType (Dagger 1 and 100, AXE 7 and 106),
// but Katana is 8 here and 108 there, because Bom takes 107 in that list.
#define SKIRMISH_ENUM_FPSMeleeWeaponType(V) \
    V(None, 0) V(Dagger, 1) V(Zombie1, 2) V(Zombie2, 3) V(Zombie3, 4) V(ButterflyKnife, 5) \
    V(Baton, 6) V(AXE, 7) V(Katana, 8)

// Zero is Random here and None is 1, while zero is None in the other weapon type enumerations. A
// zero-initialised value therefore means Random, and a test for no weapon must compare with None,
// not with zero.
#define SKIRMISH_ENUM_AIWeaponType(V) \
    V(Random, 0) V(None, 1) V(AK47, 2) V(AWP, 3) V(P2000, 4) V(S1897, 5) \
    V(M249, 6) V(Dagger, 7) V(ButterflyKnife, 8) V(Baton, 9) V(AXE, 10) V(Katana, 11) \
    V(Bom, 12) V(G3SG1, 13) V(SSG08, 14) V(Famas, 15) V(GalilAR, 16) V(M4A1, 17) \
    V(MP5, 18) V(P90, 19) V(UMP, 20) V(SG553, 21)

// Grenade to Armor are one below their GoodsType numbers (1 to 4 against 2 to 5), but the last two
// break the pattern: Cartridge is 5 here and 7 there, and RPGBullet is 6 in both.
#define SKIRMISH_ENUM_FPSPropType(V) \
    V(None, 0) V(Grenade, 1) V(BloodTonic, 2) V(Boots, 3) V(Armor, 4) V(Cartridge, 5) \
    V(RPGBullet, 6)

#define SKIRMISH_ENUM_FPSWeaponEquipState(V) \
    V(UnEquip, 0) V(Equip2MainSlot, 1) V(Equip2SniperSlot, 2) V(Equip2ShotgunSlot, 3) V(Equip2MeleeSlot, 4) V(Equip2ThrowSlot, 5) \
    V(Equip2RPGSlot, 6) V(Equip2PropSlot, 7) V(Equip2TankSlot, 8) V(Equip2ZombieSlot, 9)

// The numbers jump from 6 to 9, so an array with one slot for each of the eight names cannot be
// indexed by the value.
#define SKIRMISH_ENUM_WeaponUnlockType(V) \
    V(Default, 0) V(Energy, 1) V(SignIn, 2) V(Ammo, 3) V(Ad, 4) V(StartReward, 5) \
    V(Rank, 6) V(Task, 9)

// Counts from zero, so the day is the value plus one: Day7Reward is 6. There is no None, and a
// zero-initialised value already means Day1Reward.
#define SKIRMISH_ENUM_SignInRewardType(V) \
    V(Day1Reward, 0) V(Day2Reward, 1) V(Day3Reward, 2) V(Day4Reward, 3) V(Day5Reward, 4) V(Day6Reward, 5) \
    V(Day7Reward, 6)

// Numbered apart from BattleBuffPropertyType: BaseDamage is 3 here and 2 there, so the two need an
// explicit mapping.
#define SKIRMISH_ENUM_PlayerAttributeType(V) \
    V(None, 0) V(HealthPoint, 1) V(MovingSpeed, 2) V(BaseDamage, 3) V(HeadShotDamage, 4)

#define SKIRMISH_ENUM_PlayerIconType(V) \
    V(Icon1, 0) V(Icon2, 1) V(Icon3, 2) V(Icon4, 3) V(Icon5, 4)

// The order is not alphabetical. A new entry can take the next free number, 62; inserting it in
// the middle and renumbering would change the country that stored numbers stand for.
#define SKIRMISH_ENUM_CountryType(V) \
    V(UN, 0) V(JP, 1) V(KR, 2) V(TW, 3) V(US, 4) V(AU, 5) \
    V(CH, 6) V(HK, 7) V(CA, 8) V(NZ, 9) V(GB, 10) V(DK, 11) \
    V(NO, 12) V(FI, 13) V(SG, 14) V(DE, 15) V(IE, 16) V(AT, 17) \
    V(FR, 18) V(NL, 19) V(SE, 20) V(BE, 21) V(IT, 22) V(KW, 23) \
    V(CZ, 24) V(MY, 25) V(AE, 26) V(SA, 27) V(PL, 28) V(ES, 29) \
    V(ZA, 30) V(IL, 31) V(SK, 32) V(RU, 33) V(CY, 34) V(QA, 35) \
    V(BH, 36) V(SI, 37) V(PT, 38) V(TH, 39) V(HU, 40) V(GR, 41) \
    V(CL, 42) V(BR, 43) V(RO, 44) V(OM, 45) V(HR, 46) V(BG, 47) \
    V(UA, 48) V(VN, 49) V(PE, 50) V(PA, 51) V(MX, 52) V(ID, 53) \
    V(UY, 54) V(PH, 55) V(KZ, 56) V(TR, 57) V(MM, 58) V(AR, 59) \
    V(CO, 60) V(CN, 61)

#define SKIRMISH_ENUM_BattleBuffEffectType(V) \
    V(None, 0) V(Buff, 1) V(Debuff, 2)

#define SKIRMISH_ENUM_BattleBuffLvType(V) \
    V(None, 0) V(LV1, 1) V(LV2, 2) V(LV3, 3)

#define SKIRMISH_ENUM_BattleBuffPropertyType(V) \
    V(None, 0) V(BaseHealth, 1) V(BaseDamage, 2) V(HeadDamage, 3) V(MoveSpeed, 4) V(ShotSpeed, 5) \
    V(ReloadSpeed, 6) V(GetGrenade, 7) V(GetCartridge, 8) V(GetBloodTonic, 9) V(GetRPGBullet, 10) V(BanProp, 11) \
    V(GetWeapon, 12) V(BanWeapon, 13)

// A number is a group times 100 plus a last part, which is 1 to 3 for the numbered effects:
// BaseHealthBuff2 is 10102, group 101 and last part 2. The group does not give the
// BattleBuffPropertyType: group 107 is GetCartridge, but property 7 is GetGrenade. Nor do buffs
// and debuffs share an order, as MoveSpeed comes before ShotSpeed in the buffs (104, 105) and
// after it in the debuffs (116, 115).
#define SKIRMISH_ENUM_BattleBuffType(V) \
    V(None, 0) V(BaseHealthBuff1, 10101) V(BaseHealthBuff2, 10102) V(BaseHealthBuff3, 10103) V(BaseDamageBuff1, 10201) V(BaseDamageBuff2, 10202) \
    V(BaseDamageBuff3, 10203) V(HeadDamageBuff1, 10301) V(HeadDamageBuff2, 10302) V(HeadDamageBuff3, 10303) V(MoveSpeedBuff1, 10401) V(MoveSpeedBuff2, 10402) \
    V(MoveSpeedBuff3, 10403) V(ShotSpeedBuff1, 10501) V(ShotSpeedBuff2, 10502) V(ShotSpeedBuff3, 10503) V(ReloadSpeedBuff1, 10601) V(ReloadSpeedBuff2, 10602) \
    V(ReloadSpeedBuff3, 10603) V(GetCartridgeBuff1, 10701) V(GetCartridgeBuff2, 10702) V(GetCartridgeBuff3, 10703) V(GetGrenadeBuff1, 10801) V(GetGrenadeBuff2, 10802) \
    V(GetGrenadeBuff3, 10803) V(GetBloodTonicBuff1, 10901) V(GetBloodTonicBuff2, 10902) V(GetBloodTonicBuff3, 10903) V(GetRPGBulletBuff1, 11001) V(GetRPGBulletBuff2, 11002) \
    V(GetRPGBulletBuff3, 11003) V(GetWeaponBuff1, 11101) V(GetWeaponBuff2, 11102) V(GetWeaponBuff3, 11103) V(BaseHealthDebuff1, 11201) V(BaseHealthDebuff2, 11202) \
    V(BaseHealthDebuff3, 11203) V(BaseDamageDebuff1, 11301) V(BaseDamageDebuff2, 11302) V(BaseDamageDebuff3, 11303) V(HeadDamageDebuff1, 11401) V(HeadDamageDebuff2, 11402) \
    V(HeadDamageDebuff3, 11403) V(ShotSpeedDebuff1, 11501) V(ShotSpeedDebuff2, 11502) V(ShotSpeedDebuff3, 11503) V(MoveSpeedDebuff1, 11601) V(MoveSpeedDebuff2, 11602) \
    V(MoveSpeedDebuff3, 11603) V(ReloadSpeedDebuff1, 11701) V(ReloadSpeedDebuff2, 11702) V(ReloadSpeedDebuff3, 11703) V(BanRifileDebuff, 11801) V(BanSniperDebuff, 11901) \
    V(BanShotgunDebuff, 12001) V(BanGrenadeDebuff, 12101) V(BanBloodTonicDebuff, 12201) V(BanRPGBulletDebuff, 12301)

// 7 has no name here, so a loop from 0 to 13 meets one value for which ConfigEnumName returns an
// empty view.
#define SKIRMISH_ENUM_FunctionType(V) \
    V(None, 0) V(WeaponFun, 1) V(TalentFun, 2) V(PVPMode, 3) V(ZombieMode, 4) V(SignInFun, 5) \
    V(StarFun, 6) V(OfflineFun, 8) V(MeleeMode, 9) V(SniperMode, 10) V(TaskFun, 11) V(EliminationMode, 12) \
    V(SkyscraperMode, 13)

#define SKIRMISH_ENUM_TaskType(V) \
    V(None, 0) V(PlayMode, 1) V(WinMode, 2) V(KillEnemy, 3) V(UseProp, 4) V(UseGold, 5) \
    V(GetStar, 6) V(GetCrown, 7) V(MainTaskRechLevel, 8) V(TalentRechLevel, 9) V(TowerModeRechLevel, 10) V(MilitaryRank, 11)

// None is 9, neither the first nor the last value: zero means Mission, and Skyscraper follows at
// 10. None therefore serves neither as a default of zero nor as a count of the levels.
#define SKIRMISH_ENUM_LevelType(V) \
    V(Mission, 0) V(PVPMelee, 1) V(PVPTarvix, 2) V(PVPSniper, 3) V(PVPDefensive, 4) V(PVPTeam, 5) \
    V(PVPElimination, 6) V(PVPEscape, 7) V(PVPZombie, 8) V(None, 9) V(Skyscraper, 10)

// clang-format on

#define SKIRMISH_ENUM_DECLARE_VALUE(n, v) n = v,
// The text is the enumerator's own spelling, so renaming an enumerator also changes the name that
// ParseConfigEnum accepts.
#define SKIRMISH_ENUM_NAME_ENTRY(n, v) ConfigEnumEntry{#n, v},
// E is pasted onto SKIRMISH_ENUM_ to find the list, so it must match the list macro's suffix
// exactly. The underlying type is int32, which lets an enum hold any number a file may carry,
// named or not.
#define SKIRMISH_CONFIG_ENUM(E)                                                                    \
    enum class E : std::int32_t { SKIRMISH_ENUM_##E(SKIRMISH_ENUM_DECLARE_VALUE) };                \
    template <>                                                                                    \
    struct ConfigEnum<E> {                                                                         \
        static constexpr std::string_view name = #E;                                               \
        static constexpr ConfigEnumEntry values[] = {SKIRMISH_ENUM_##E(SKIRMISH_ENUM_NAME_ENTRY)}; \
    };

// Each use is expanded on the spot, which is why the three helper macros can be undefined after
// the last one while the enums and their tables remain.
SKIRMISH_CONFIG_ENUM(GoodsType)
SKIRMISH_CONFIG_ENUM(GoodsClassType)
SKIRMISH_CONFIG_ENUM(KillWeaponType)
SKIRMISH_CONFIG_ENUM(FPSShooterWeaponType)
SKIRMISH_CONFIG_ENUM(FPSMeleeWeaponType)
SKIRMISH_CONFIG_ENUM(AIWeaponType)
SKIRMISH_CONFIG_ENUM(FPSPropType)
SKIRMISH_CONFIG_ENUM(FPSWeaponEquipState)
SKIRMISH_CONFIG_ENUM(WeaponUnlockType)
SKIRMISH_CONFIG_ENUM(SignInRewardType)
SKIRMISH_CONFIG_ENUM(PlayerAttributeType)
SKIRMISH_CONFIG_ENUM(PlayerIconType)
SKIRMISH_CONFIG_ENUM(CountryType)
SKIRMISH_CONFIG_ENUM(BattleBuffEffectType)
SKIRMISH_CONFIG_ENUM(BattleBuffLvType)
SKIRMISH_CONFIG_ENUM(BattleBuffPropertyType)
SKIRMISH_CONFIG_ENUM(BattleBuffType)
SKIRMISH_CONFIG_ENUM(FunctionType)
SKIRMISH_CONFIG_ENUM(TaskType)
SKIRMISH_CONFIG_ENUM(LevelType)

#undef SKIRMISH_CONFIG_ENUM
#undef SKIRMISH_ENUM_NAME_ENTRY
#undef SKIRMISH_ENUM_DECLARE_VALUE

// The value of `text` read as a name of E, or as a decimal number (any int32, named or not).
template <class E>
std::optional<std::int32_t> ParseConfigEnum(std::string_view text);

// The name of a value, or empty when the value has none.
template <class E>
std::string_view ConfigEnumName(E value) {
    // The first match wins, so if two names ever shared a number, the one declared earlier would
    // be returned.
    for (const ConfigEnumEntry& e : ConfigEnum<E>::values)
        if (e.value == static_cast<std::int32_t>(value)) return e.name;
    // Reached for a number in a gap, such as 7 in FunctionType, or one outside the list; callers
    // that print the name need to handle the empty view.
    return {};
}

// Must be declared before the template below: its argument there does not depend on E, so the call
// is looked up where the template is defined.
std::optional<std::int32_t> ParseConfigInt32(std::string_view text);

template <class E>
std::optional<std::int32_t> ParseConfigEnum(std::string_view text) {
    // The comparison is exact, including case: for AIWeaponType "AK47" gives 2, while "ak47"
    // matches no name and then fails as a number too.
    for (const ConfigEnumEntry& e : ConfigEnum<E>::values)
        if (e.name == text) return e.value;
    // Trying names first cannot hide a number, because an enumerator's name never starts with a
    // digit or a minus sign. "7" read as FunctionType gives 7 although no name has that value.
    return ParseConfigInt32(text);
}
