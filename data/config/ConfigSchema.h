/*
 * Expands macro lists into plain record structs and, beside each one, a ConfigTableSchema
 * specialisation describing that struct at compile time. SKIRMISH_CONFIG_TABLES names the records,
 * and token pasting then picks the matching SKIRMISH_COLUMNS_ list, which is expanded once into
 * members and once into a tuple of ConfigColumn values. Code that handles records generically
 * walks these through ForEachConfigTable and ForEachConfigColumn, taking a column's kind and
 * list-ness from its type and reaching the value through its member pointer. Nothing here holds
 * run-time state, but the order of every list is part of the data format.
 */
#pragma once
// The one description of the twenty configuration tables: for each table its index in the file, its list
// field and its record, and for each record its columns in field-index order with their C++ types (which
// fix the value kinds in the file's tags). The records, the reader, the writer, the table sources and the
// JSON dump are all made from these lists, so they cannot disagree.
//
// Adding a column: append it to its record's list (field indexes are positions in the list).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/config/ConfigEnums.h"

using ConfigIntList = std::vector<std::int32_t>;
using ConfigFloatList = std::vector<float>;
// An alias is still the plain vector type, so ConfigColumnType's vector specialisation matches it.
// It also keeps column types free of commas, which would split the arguments of C(type, column).
template <class E>
using ConfigEnumList = std::vector<E>;

// X(table index, list field, record)
#define SKIRMISH_CONFIG_TABLES(X)                           \
    X(0, GameConst, GameConstDefine)                        \
    X(1, Levels, LevelsDefine)                              \
    X(2, Bots, BotsDefine)                                  \
    X(3, Props, PropsDefine)                                \
    X(4, BotWeapons, BotWeaponsDefine)                      \
    X(5, SignInRewards, SignInRewardsDefine)                \
    X(6, FunctionUnlock, FunctionUnlockDefine)              \
    X(7, Weapons, WeaponsDefine)                            \
    X(8, MeleeWeapon, MeleeWeaponDefine)                    \
    X(9, StarReward, StarRewardDefine)                      \
    X(10, StarRewardItem, StarRewardItemDefine)             \
    X(11, GoodsConfig, GoodsConfigDefine)                   \
    X(12, PlayerAttribute, PlayerAttributeDefine)           \
    X(13, PlayerAttributeLevel, PlayerAttributeLevelDefine) \
    X(14, Task, TaskDefine)                                 \
    X(15, MilitaryRank, MilitaryRankDefine)                 \
    X(16, KillWeaponTypeConfig, KillWeaponTypeConfigDefine) \
    X(17, BattleBuff, BattleBuffDefine)                     \
    X(18, TowerReward, TowerRewardDefine)                   \
    X(19, Language, LanguageDefine)

// Written by hand and not derived from the list: indexes 0 to 19 make 20. A table added to
// SKIRMISH_CONFIG_TABLES needs this number raised as well.
inline constexpr std::int32_t kConfigTableCount = 20;

// C(type, column), in field-index order; index 0 is always ID. A column named after its own type spells the
// type qualified (::GoodsType), so that the member does not change what the name means inside the record.
// clang-format off
#define SKIRMISH_COLUMNS_GameConstDefine(C) \
    C(std::int32_t, ID) C(std::int32_t, KillReward) C(std::int32_t, HeadshotReward) C(std::int32_t, Star1Rewrad) \
    C(std::int32_t, Star2Rewrad) C(std::int32_t, Star3Rewrad) C(std::int32_t, CrownReward) C(std::int32_t, PVPRewardBase) \
    C(std::int32_t, PVPKillReward) C(std::int32_t, PVPDeadthReward) C(std::int32_t, DailyTaskNum) \
    C(std::int32_t, WeeklyTaskNum) C(std::int32_t, TowerUpdateTime) C(std::int32_t, TowerMaxLevel)

// The kind changes from Int32 to Float32 at field 5, so HealthScale has the tag 5 * 65536 + 5 =
// 327685.
#define SKIRMISH_COLUMNS_LevelsDefine(C) \
    C(std::int32_t, ID) C(std::int32_t, Star1Headshot) C(std::int32_t, Star2Headshot) C(std::int32_t, Star3Headshot) \
    C(std::int32_t, CrownHeadshot) C(float, HealthScale) C(float, DamageScale) C(float, TowerHealthScale) \
    C(float, TowerDamageScale)

// RobotName is field 1 and a text, tag 6 * 65536 + 1 = 393217; RobotCountry is field 3 and an
// enumeration, tag 8 * 65536 + 3 = 524291.
#define SKIRMISH_COLUMNS_BotsDefine(C) \
    C(std::int32_t, ID) C(std::string, RobotName) C(std::int32_t, RobotSerNum) C(CountryType, RobotCountry) \
    C(PlayerIconType, RobotIcon) C(std::int32_t, Rank)

// IsActive is an int32 because ConfigKindOf has no branch for bool and would stop the build at its
// static_assert.
#define SKIRMISH_COLUMNS_PropsDefine(C) \
    C(std::int32_t, ID) C(FPSPropType, Type) C(std::string, PropName) C(std::int32_t, BuyCost) \
    C(std::int32_t, UnlockLevel) C(std::int32_t, AdRewardCount) C(std::int32_t, DefaultCount) C(std::int32_t, IsActive) \
    C(::GoodsType, GoodsType)

// Fields 7 to 12 are six floats in a row. Swapping two of them still compiles and leaves the
// sequence of tags unchanged, so only care with the order keeps each value in its own member.
#define SKIRMISH_COLUMNS_BotWeaponsDefine(C) \
    C(std::int32_t, ID) C(AIWeaponType, Type) C(std::int32_t, Damage) C(std::int32_t, PVPDamage) \
    C(std::int32_t, HeadshotRate) C(std::int32_t, Proficiency) C(std::int32_t, PVPProficiency) \
    C(float, ShotWaitFirstMin) C(float, ShotWaitFirstMax) C(float, ShotWaitMin) C(float, ShotWaitMax) \
    C(float, ShotTimeMin) C(float, ShotTimeMax) C(std::int32_t, ClipSize) C(std::int32_t, DecalFrequency) \
    C(FPSShooterWeaponType, PlayerWeaponMap) C(FPSMeleeWeaponType, PlayerMeleeMap)

#define SKIRMISH_COLUMNS_SignInRewardsDefine(C) \
    C(std::int32_t, ID) C(SignInRewardType, RewardType) C(std::int32_t, RewardValue)

#define SKIRMISH_COLUMNS_FunctionUnlockDefine(C) \
    C(std::int32_t, ID) C(FunctionType, NormalType) C(std::int32_t, NormalUnlockLevelID) \
    C(std::int32_t, TeamUnlockLevelID) C(std::int32_t, ZombieUnlockLevelID) C(std::int32_t, MeleeUnlockLevelID) \
    C(std::int32_t, SniperUnlockLevelID) C(std::int32_t, EliminationUnlockLevelID) \
    C(std::int32_t, SkyscraperUnlockLevelID)

#define SKIRMISH_COLUMNS_WeaponsDefine(C) \
    C(std::int32_t, ID) C(FPSShooterWeaponType, Type) C(WeaponUnlockType, UnlockType) C(std::int32_t, UnlockSort) \
    C(std::int32_t, UnlockGoldCost) C(std::int32_t, UnlockEnergyCost) C(std::int32_t, EnergyReward) \
    C(::GoodsType, GoodsType)

#define SKIRMISH_COLUMNS_MeleeWeaponDefine(C) \
    C(std::int32_t, ID) C(FPSMeleeWeaponType, Type) C(WeaponUnlockType, UnlockType) C(std::int32_t, UnlockCost) \
    C(std::int32_t, UnlockGoldCost) C(std::int32_t, UnlockSort) C(::GoodsType, GoodsType)

// The lists are independent vectors. Nothing in the schema makes FreeItemID and FreeItemCount, or
// the AD pair, equally long, so code that walks a pair by one index has to respect both lengths.
#define SKIRMISH_COLUMNS_StarRewardDefine(C) \
    C(std::int32_t, ID) C(ConfigIntList, ItemStars) C(ConfigIntList, FreeItemID) C(ConfigIntList, FreeItemCount) \
    C(ConfigIntList, ADItemID) C(ConfigIntList, ADItemCount) C(std::int32_t, Duration)

// Rewards has the kind Enum with isList true; a list carries the kind of its elements and has no
// kind of its own.
#define SKIRMISH_COLUMNS_StarRewardItemDefine(C) \
    C(std::int32_t, ID) C(ConfigEnumList<GoodsType>, Rewards) C(ConfigIntList, ItemCount)

#define SKIRMISH_COLUMNS_GoodsConfigDefine(C) \
    C(std::int32_t, ID) C(std::string, Name) C(GoodsClassType, Type) C(FPSShooterWeaponType, WeaponType) \
    C(FPSPropType, PropType) C(FPSMeleeWeaponType, ZombieType) C(std::int32_t, ExchangeGoldCount)

#define SKIRMISH_COLUMNS_PlayerAttributeDefine(C) \
    C(std::int32_t, ID) C(PlayerAttributeType, Type) C(std::int32_t, NameID) C(std::int32_t, MaxLevel) \
    C(float, MaxValue)

// Each of the four lists has the kind Float32, so field 1 gets the tag 327681, the same as a
// single float there would. Only isList tells the two apart.
#define SKIRMISH_COLUMNS_PlayerAttributeLevelDefine(C) \
    C(std::int32_t, ID) C(ConfigFloatList, PlayerAttributeType1) C(ConfigFloatList, PlayerAttributeType2) \
    C(ConfigFloatList, PlayerAttributeType3) C(ConfigFloatList, PlayerAttributeType4)

// GoodsType needs no leading :: here, since no column of this record bears that name. Adding such
// a column would mean qualifying the type in its own entry.
#define SKIRMISH_COLUMNS_TaskDefine(C) \
    C(std::int32_t, ID) C(TaskType, Type) C(std::int32_t, Time) C(std::int32_t, RequiredNumber) \
    C(GoodsType, AwardType) C(std::int32_t, AwardCount) C(std::int32_t, Weight) C(GoodsType, AdditionalGoodsType) \
    C(std::int32_t, HeadDamage) C(FPSWeaponEquipState, KilledWeapon) C(LevelType, Mode) \
    C(PlayerAttributeType, AttributeType)

// The spelling of a column is used twice, as the member's name and, stringified, as
// ConfigColumn::name. Correcting one such as RewardTyps therefore changes the text that users of
// the schema see too.
#define SKIRMISH_COLUMNS_MilitaryRankDefine(C) \
    C(std::int32_t, ID) C(std::int32_t, ExpTotal) C(std::int32_t, ExpNext) C(ConfigEnumList<GoodsType>, RewardTyps) \
    C(ConfigIntList, RewardValues)

#define SKIRMISH_COLUMNS_KillWeaponTypeConfigDefine(C) \
    C(std::int32_t, ID) C(KillWeaponType, KillType) C(FPSWeaponEquipState, EquipType)

#define SKIRMISH_COLUMNS_BattleBuffDefine(C) \
    C(std::int32_t, ID) C(BattleBuffType, BuffType) C(BattleBuffEffectType, EffectType) C(BattleBuffLvType, LvType) \
    C(BattleBuffPropertyType, PropertyType) C(std::int32_t, PropertyParam) C(std::int32_t, IconID) \
    C(std::int32_t, NameLangID) C(std::int32_t, DescLangID)

#define SKIRMISH_COLUMNS_TowerRewardDefine(C) \
    C(std::int32_t, ID) C(ConfigEnumList<GoodsType>, Round1Rewards) C(ConfigIntList, Round1Values) \
    C(ConfigEnumList<GoodsType>, Round2Rewards) C(ConfigIntList, Round2Values) \
    C(ConfigEnumList<GoodsType>, Round3Rewards) C(ConfigIntList, Round3Values) \
    C(ConfigEnumList<BattleBuffType>, DebuffList)

// Fields 1 to 18 are all texts, which leaves the position as the only thing separating one
// language from another. KR, the last, has the tag 393216 + 18 = 393234.
#define SKIRMISH_COLUMNS_LanguageDefine(C) \
    C(std::int32_t, ID) C(std::string, English) C(std::string, CN) C(std::string, Russian) C(std::string, Portuguese) \
    C(std::string, Spanish) C(std::string, Turkish) C(std::string, Arabic) C(std::string, Vietnamese) \
    C(std::string, Indonesian) C(std::string, FR) C(std::string, RO) C(std::string, JP) C(std::string, DE) \
    C(std::string, IT) C(std::string, UA) C(std::string, IN) C(std::string, TH) C(std::string, KR)
// clang-format on

// Value kinds as the file's tags carry them (tag = kind * 65536 + field index).
enum class ConfigValueKind : std::int32_t { Int32 = 1, Float32 = 5, Text = 6, Enum = 8, Row = 10 };

// Packs kind and field index into one number. The index must stay within 0 to 65535, or it would
// spill into the kind part; the low 16 bits then give the index back and the rest the kind.
constexpr std::int32_t MakeConfigTag(ConfigValueKind kind, std::int32_t fieldIndex) {
    return static_cast<std::int32_t>(kind) * 65536 + fieldIndex;
}

// The general case, a column holding a single value. A std::string ends up here as well, because
// it is not a std::vector.
template <class T>
struct ConfigColumnType {
    using Element = T;
    static constexpr bool isList = false;
};
// Chosen for vectors. It strips one level only, so a list of lists would leave a vector as Element
// and be refused by ConfigKindOf.
template <class T>
struct ConfigColumnType<std::vector<T>> {
    using Element = T;
    static constexpr bool isList = true;
};

// Works on the element type, so a column and a list of the same type share a kind. Row is never
// returned here, because no column type maps to it.
template <class T>
constexpr ConfigValueKind ConfigKindOf() {
    using E = typename ConfigColumnType<T>::Element;
    // The comparison is exact and takes no conversions: an int64 or a double matches none of these
    // branches and falls through to the static_assert.
    if constexpr (std::is_same_v<E, std::int32_t>)
        return ConfigValueKind::Int32;
    else if constexpr (std::is_same_v<E, float>)
        return ConfigValueKind::Float32;
    else if constexpr (std::is_same_v<E, std::string>)
        return ConfigValueKind::Text;
    else {
        // The condition depends on T, so it is judged only when a type reaches this branch, and a
        // wrong column type fails at build time instead of being given a false kind.
        static_assert(std::is_enum_v<E>,
                      "a column is an int32, a float, a text, an enumeration or a list of one");
        return ConfigValueKind::Enum;
    }
}

// One column: its name, the member it fills, and (from the member's type) its kind and list-ness.
template <class R, class T>
struct ConfigColumn {
    using Record = R;
    using Type = T;
    using Element = typename ConfigColumnType<T>::Element;
    // List-ness and kind are static members, so a callback can branch on them with if constexpr
    // through the column's type, without needing the column's value.
    static constexpr bool isList = ConfigColumnType<T>::isList;
    static constexpr ConfigValueKind kind = ConfigKindOf<T>();
    // Views a string literal made by the macro below, so it stays valid for the whole run.
    std::string_view name;
    // Applied to a record as record.*member, for reading and for writing alike.
    T R::*member;
};

// Specialised per record: `tableIndex`, `listName`, `columns` (a tuple of ConfigColumn in field-index order).
template <class R>
struct ConfigTableSchema;

// The empty braces give each member a defined start: numbers are 0, enumerations have the value 0
// whether or not an enumerator is named for it, and texts and lists are empty.
#define SKIRMISH_CONFIG_FIELD(T, n) T n{};
// Record is the alias inside the specialisation being built. The trailing comma is allowed because
// the tuple is initialised with braces; in parentheses it would be an error.
#define SKIRMISH_CONFIG_COLUMN(T, n) ConfigColumn<Record, T>{#n, &Record::n},
// The struct must come before its specialisation, since the column tuple takes the addresses of
// its members. A record name without a matching SKIRMISH_COLUMNS_ macro does not compile.
#define SKIRMISH_CONFIG_RECORD(index, list, R)                                                    \
    struct R {                                                                                    \
        SKIRMISH_COLUMNS_##R(SKIRMISH_CONFIG_FIELD)                                               \
    };                                                                                            \
    template <>                                                                                   \
    struct ConfigTableSchema<R> {                                                                 \
        using Record = R;                                                                         \
        static constexpr std::int32_t tableIndex = index;                                         \
        static constexpr std::string_view listName = #list;                                       \
        static constexpr std::string_view recordName = #R;                                        \
        static constexpr auto columns = std::tuple{SKIRMISH_COLUMNS_##R(SKIRMISH_CONFIG_COLUMN)}; \
        static constexpr std::size_t columnCount = std::tuple_size_v<decltype(columns)>;          \
    };

// Defines all the records and their schemas in table order. The helper macros are dropped
// afterwards, while the table and column lists stay defined for files that include this one.
SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_RECORD)

#undef SKIRMISH_CONFIG_RECORD
#undef SKIRMISH_CONFIG_COLUMN
#undef SKIRMISH_CONFIG_FIELD

// Calls f(column, std::integral_constant<size_t, fieldIndex>) for every column of R in field-index order.
template <class R, class F>
constexpr void ForEachConfigColumn(F&& f) {
    constexpr auto& cols = ConfigTableSchema<R>::columns;
    // Columns are fetched by position because several often have the same type, as ID and
    // KillReward do. The comma fold runs from left to right, which gives the field order, and the
    // index travels as a type so that f can use it as a constant.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(cols), std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<ConfigTableSchema<R>::columnCount>{});
}

// Calls f(schema tag type) for every record type, in table-index order: f.template operator()<R>().
template <class F>
constexpr void ForEachConfigTable(F&& f) {
// The index is ignored here: the calls follow the order of the rows in the list, so the rows must
// be kept sorted by index. f needs a call operator template without arguments, such as a lambda
// written []<class R>() { ... }.
#define SKIRMISH_CONFIG_VISIT(index, list, R) f.template operator()<R>();
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_VISIT)
#undef SKIRMISH_CONFIG_VISIT
}
