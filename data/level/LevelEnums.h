#pragma once
// The enumerations of the level records, the scene numbers, and the name tables through which the data
// assets (JSON) write the configuration enumerations by name.
//
// The configuration enumerations themselves are declared in data/config/ConfigEnums.h; their names for
// JSON are registered here, once, from the same value lists. Include this header (not a registration of
// your own) wherever one of them is read from or written to JSON, so that every reader agrees on the names.
#include <cstdint>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"
#include "engine/reflect/Reflect.h"

// Bot models; the numbers are the object-pool keys of the bot templates.
enum class AIModelType : std::int32_t {
    None = 0,
    Terrorist = 1,
    Kestrum = 2,
    CrazyBlaster = 3,
    ShieldBearer = 4,
    MeleeTerrorist2 = 5,
    ShieldTerrorist = 6,
    MeleeTerrorist = 7,
    MeleeKestrum = 8,
    Hostage = 9,
    Bunker = 101,
    Tank1 = 201,
    Zombie1 = 301,
    Zombie2 = 302,
    Zombie3 = 303,
};
ENGINE_ENUM(AIModelType, None, Terrorist, Kestrum, CrazyBlaster, ShieldBearer, MeleeTerrorist2,
            ShieldTerrorist, MeleeTerrorist, MeleeKestrum, Hostage, Bunker, Tank1, Zombie1, Zombie2, Zombie3);

enum class AIActionType : std::int32_t { Idle = 0, Chase = 1, GoArea = 2, Patrol = 3, Defend = 4, Cover = 5 };
ENGINE_ENUM(AIActionType, Idle, Chase, GoArea, Patrol, Defend, Cover);

// Target classes; fields of this type often hold a mask of these bits (-1: all).
enum class AIDamageTarget : std::int32_t { T = 0, CT = 1, Player = 2, Zombie = 3 };
ENGINE_ENUM(AIDamageTarget, T, CT, Player, Zombie);

enum class AIStrafeType : std::int32_t { None = 0, EnterCombat = 1, GetDamage = 2, FireEnd = 3 };
ENGINE_ENUM(AIStrafeType, None, EnterCombat, GetDamage, FireEnd);

// Spawn areas: Area<nn> is nn - 1. Fields of this type may hold a mask of these bits.
#define SKIRMISH_AREA_NAMES                                                                                 \
    Area01, Area02, Area03, Area04, Area05, Area06, Area07, Area08, Area09, Area10, Area11, Area12, Area13, \
        Area14, Area15, Area16, Area17, Area18, Area19, Area20, Area21, Area22, Area23, Area24, Area25,     \
        Area26, Area27, Area28, Area29, Area30
enum class AISpecialAreaType : std::int32_t { SKIRMISH_AREA_NAMES };
ENGINE_ENUM(AISpecialAreaType, SKIRMISH_AREA_NAMES);
inline constexpr std::int32_t kAISpecialAreaCount = 30;

// Waypoint groups; the two-digit groups are spelled with a "0" before the number. Fields of this type may
// hold a mask of these bits (None is bit 0).
#define SKIRMISH_WAYPOINT_NAMES                                                                           \
    None, WayPoint01, WayPoint02, WayPoint03, WayPoint04, WayPoint05, WayPoint06, WayPoint07, WayPoint08, \
        WayPoint09, WayPoint010, WayPoint011, WayPoint012, WayPoint013, WayPoint014, WayPoint015,         \
        WayPoint016, WayPoint017, WayPoint018, WayPoint019, WayPoint020
enum class AIWayPoint : std::int32_t { SKIRMISH_WAYPOINT_NAMES };
ENGINE_ENUM(AIWayPoint, SKIRMISH_WAYPOINT_NAMES);

enum class ObstacleType : std::int32_t {
    Normal = 0,
    Animator = 1,
    Bomb = 2,
    Physics = 3,
    TrapSawtooth = 4,
    TrapFire = 5,
    TrapLaser = 6,
    TrapSpikes = 7,
};
ENGINE_ENUM(ObstacleType, Normal, Animator, Bomb, Physics, TrapSawtooth, TrapFire, TrapLaser, TrapSpikes);

// Which obstacle template: the name is also the template's name under "DynamicObstacle/".
#define SKIRMISH_OBSTACLE_NAMES                                                                              \
    Barrier01, Barrier01_S, Barrier02_1, Barrier02_2, Barrier03, Barrier04, BottleNB, Chengqiangzhuan01,     \
        DynamicBox, FX_Direction_Arrows_02, Geduanqiang01, Geduanqiang02, Juanlianmen01, LanGan1, LanGan2,   \
        MuMen, Mumen01, Oneway01, qiang01, qiang02, qiang03, Tongdao01, TrapFlametwr, TrapLaser,             \
        TrapSawbladeSingle, TrapSawbladeSingle_Line, TrapSpike, WangMen, WangMen02, xiaotuiche, Youqitong01, \
        zhalan1, ZhaLan2, zhaopai1, zhaopai2, zhaopai3, Barrier04_S, Tower_4, Tower_5, Tower_6,              \
        Tower_Chuang_Wall, Tower_DianHua, Tower_GuiZi03, Tower_Hua01, Tower_Hua02, Tower_Hua03, Tower_Hua04, \
        Tower_HuaPen, Tower_HuoJia, Tower_JianPan, Tower_Men_Wall, Tower_MuMen_Wall, Tower_ShaFa_01,         \
        Tower_ShaFa_02, Tower_ShouHuoJi, Tower_ShuJia01, Tower_ShuJia02, Tower_Wall_01, Tower_Wall_02,       \
        Tower_Wall_03, Tower_Wall_04, Tower_Wall_05, Tower_WuJian01, Tower_WuJian03, Tower_WuJian04,         \
        Tower_WuJian05, Tower_WuJian06, Tower_WuJian07, Tower_WuJian08, Tower_WuJian09, Tower_WuJian10,      \
        Tower_WuJian11, Tower_WuJian12, Tower_XianShiQi, Tower_XiaShuiDao, Tower_YiZi01, Tower_YiZi02,       \
        Tower_YiZi03, Tower_YiZi04, Tower_ZhuJi, Tower_ZhuoZi01, Tower_ZhuoZi02, Tower_ZhuoZi03
enum class ObstacleObjectType : std::int32_t { SKIRMISH_OBSTACLE_NAMES };
ENGINE_ENUM(ObstacleObjectType, SKIRMISH_OBSTACLE_NAMES);

// The trap animator's mode and loop.
enum class AnimatorMode : std::int32_t { Translate = 0, Rotate = 1, Scale = 2, All = 3, None = 4 };
ENGINE_ENUM(AnimatorMode, Translate, Rotate, Scale, All, None);
enum class LoopMode : std::int32_t { PingPong = 0, Repeat = 1 };
ENGINE_ENUM(LoopMode, PingPong, Repeat);

enum class PreviewCameraType : std::int32_t { Rotate = 0, Movement = 1 };
ENGINE_ENUM(PreviewCameraType, Rotate, Movement);

enum class TriggerActionType : std::int32_t { Jump = 0, Roll = 1 };
ENGINE_ENUM(TriggerActionType, Jump, Roll);

// Scenes by number: Splash boots, GameMain is the menu, every other one is a battle map.
enum class SceneType : std::int32_t {
    Blood = 0,
    Vell2 = 1,
    IceWrold = 2,
    Arena1 = 3,
    Arena2 = 4,
    Arena3 = 5,
    Arena4 = 6,
    GameMain = 7,
    TankScene = 8,
    YunShuChuan = 9,
    Arena5 = 10,
    JiJingling = 11,
    Arena6 = 12,
    Bake_Challenge01 = 13,
    Splash = 14,
    Skyscraper = 15,
};
ENGINE_ENUM(SceneType, Blood, Vell2, IceWrold, Arena1, Arena2, Arena3, Arena4, GameMain, TankScene,
            YunShuChuan, Arena5, JiJingling, Arena6, Bake_Challenge01, Splash, Skyscraper);

// Whether `value` is one of the names of a registered enum (content may write any number).
template <class E>
bool IsNamedEnumValue(E value) {
    return engine::reflect::detail::EnumOf<E>().NameOf(static_cast<std::int64_t>(value)) != nullptr;
}

// The name table of a configuration enumeration, made from its value list.
template <class E>
const engine::reflect::EnumInfo& ConfigEnumReflection() {
    static const engine::reflect::EnumInfo info = [] {
        std::vector<engine::reflect::EnumEntry> entries;
        // The names are string literals of the value lists, so they end in a NUL.
        for (const ConfigEnumEntry& e : ConfigEnum<E>::values) entries.push_back({e.name.data(), e.value});
        return engine::reflect::EnumInfo(std::string(ConfigEnum<E>::name), std::move(entries));
    }();
    return info;
}

#define SKIRMISH_REGISTER_CONFIG_ENUM(E)                                             \
    [[maybe_unused]] inline const engine::reflect::EnumInfo& EngineReflectEnum(E*) { \
        return ConfigEnumReflection<E>();                                            \
    }
SKIRMISH_REGISTER_CONFIG_ENUM(GoodsType)
SKIRMISH_REGISTER_CONFIG_ENUM(GoodsClassType)
SKIRMISH_REGISTER_CONFIG_ENUM(KillWeaponType)
SKIRMISH_REGISTER_CONFIG_ENUM(FPSShooterWeaponType)
SKIRMISH_REGISTER_CONFIG_ENUM(FPSMeleeWeaponType)
SKIRMISH_REGISTER_CONFIG_ENUM(AIWeaponType)
SKIRMISH_REGISTER_CONFIG_ENUM(FPSPropType)
SKIRMISH_REGISTER_CONFIG_ENUM(FPSWeaponEquipState)
SKIRMISH_REGISTER_CONFIG_ENUM(WeaponUnlockType)
SKIRMISH_REGISTER_CONFIG_ENUM(SignInRewardType)
SKIRMISH_REGISTER_CONFIG_ENUM(PlayerAttributeType)
SKIRMISH_REGISTER_CONFIG_ENUM(PlayerIconType)
SKIRMISH_REGISTER_CONFIG_ENUM(CountryType)
SKIRMISH_REGISTER_CONFIG_ENUM(BattleBuffEffectType)
SKIRMISH_REGISTER_CONFIG_ENUM(BattleBuffLvType)
SKIRMISH_REGISTER_CONFIG_ENUM(BattleBuffPropertyType)
SKIRMISH_REGISTER_CONFIG_ENUM(BattleBuffType)
SKIRMISH_REGISTER_CONFIG_ENUM(FunctionType)
SKIRMISH_REGISTER_CONFIG_ENUM(TaskType)
SKIRMISH_REGISTER_CONFIG_ENUM(LevelType)
#undef SKIRMISH_REGISTER_CONFIG_ENUM
