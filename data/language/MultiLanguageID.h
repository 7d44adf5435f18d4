/*
 * Gives names to the numbers of interface texts, so that calling code can write a field name where
 * MultiLanguage::GetWord wants an ID. MultiLanguage::Config() builds one such object on first use
 * and hands it out as const. The numbers are keys into the Language table, so changing one here
 * means changing the table as well. The macro after the struct repeats the field names for code
 * that has to walk through them, and the two lists are kept in step by hand.
 */
#pragma once
// The named text IDs of the interface code: one field per name, set once and never changed. Many other
// text IDs are used by number where they are needed.
#include <cstdint>

// The initialisers make a default-built object complete, but the fields are not static, so reading
// one takes an object. A new field also needs its X entry below: nothing fails to compile when the
// entry is left out, and a check built on the macro would simply pass over the field.
struct MultiLanguageID {
    // Each number is written out and not counted from the one before, so inserting or moving a
    // field changes no other ID. GetWord(MultiLanguage::Config().Free) looks up row 1000.
    std::int32_t Free = 1000;
    std::int32_t LevelsUnlock = 1001;
    std::int32_t OfflineReward = 1002;
    std::int32_t OfflineTime = 1003;
    std::int32_t ADGetLife = 1004;
    std::int32_t ADGetProps = 1005;
    std::int32_t BuyProp = 1006;
    std::int32_t ADGetGolds = 1007;
    std::int32_t Reward = 1008;
    std::int32_t LittleGold = 1009;
    std::int32_t LargGold = 1010;
    std::int32_t PropsChest = 1011;
    std::int32_t GrenadeChest = 1012;
    std::int32_t BloodTonicChest = 1013;
    std::int32_t BootsChest = 1014;
    std::int32_t ArmorChest = 1015;
    std::int32_t AmmoChest = 1016;
    std::int32_t ADRewards = 1017;
    // The numbers jump from 1017 to 1021 here, and there are more such gaps below. A number in a
    // gap is not necessarily free, since other texts are used by number alone; look in the table
    // before taking one.
    std::int32_t SameName = 1021;
    std::int32_t Sensitivity = 1022;
    std::int32_t SensitivityDesc = 1023;
    std::int32_t SniperSensitivity = 1024;
    std::int32_t SniperDesc = 1025;
    std::int32_t SoundsVolume = 1026;
    std::int32_t MusicVolume = 1027;
    std::int32_t AutoShoot = 1028;
    std::int32_t AutoShootDesc = 1029;
    std::int32_t AutoLock = 1030;
    std::int32_t AutoLockDesc = 1031;
    std::int32_t LOTTERYDRAW = 1032;
    std::int32_t EvaluationName = 1033;
    std::int32_t EvaluationDesc = 1034;
    // MULTIPLAYER and Multiplayer differ only in their capitals but are two rows, 1035 and 1036. A
    // slip in case still compiles and reads the other row.
    std::int32_t MULTIPLAYER = 1035;
    std::int32_t Multiplayer = 1036;
    std::int32_t Chapter = 1037;
    std::int32_t Stars = 1038;
    std::int32_t StarsUnlock = 1039;
    std::int32_t Equip = 1040;
    // The spelling with one p is the field's real name and is repeated in the macro, so a rename
    // has to cover both places and the code that reads it.
    std::int32_t Equiped = 1041;
    std::int32_t TryOnce = 1042;
    std::int32_t InTask = 1043;
    std::int32_t Get = 1044;
    std::int32_t Grenade = 1062;
    std::int32_t BloodPack = 1063;
    std::int32_t RPGBullet = 1064;
    std::int32_t Boots = 1065;
    std::int32_t Helmet = 1066;
    std::int32_t Damage = 1067;
    std::int32_t Ammo = 1068;
    std::int32_t Range = 1069;
    std::int32_t FireRate = 1070;
    std::int32_t Bot = 1071;
    std::int32_t Target = 1072;
    std::int32_t Mission = 1077;
    std::int32_t Unlock = 1078;
    std::int32_t Matching = 1079;
    std::int32_t MatchTip = 1080;
    std::int32_t NotUnlocked = 1081;
    std::int32_t ModeSelect = 1082;
    std::int32_t WIN = 1083;
    std::int32_t LOSE = 1084;
    std::int32_t YOUWIN = 1085;
    std::int32_t Kill = 1086;
    std::int32_t Dead = 1087;
    std::int32_t Day = 1088;
    std::int32_t DailyReward = 1089;
    std::int32_t HaveReceived = 1091;
    std::int32_t RewardLocked = 1092;
    std::int32_t RewardLimit = 1093;
    std::int32_t RewardSuccess = 1094;
    std::int32_t FailedAD = 1095;
    std::int32_t Playing = 1096;
    // The small letters inside this name differ from BloodTonicNotEnough below. The macro entry
    // has to match letter for letter, because it expands to the field's name.
    std::int32_t Grenadenotenough = 1097;
    std::int32_t GoldnNotEnough = 1098;
    std::int32_t GetInTask = 1099;
    std::int32_t BloodTonicNotEnough = 1100;
    std::int32_t ADLoading = 1101;
    // Count is the ID of a text, 1102, and not the number of fields, so it is no use as a loop
    // bound.
    std::int32_t Count = 1102;
    std::int32_t PLAY = 1118;
    std::int32_t Next = 1119;
    std::int32_t RewardTime = 1120;
    std::int32_t SignIn = 1121;
    // A separate row from LOTTERYDRAW, which is 1032.
    std::int32_t Lottery = 1122;
    std::int32_t MoveSpeed = 1123;
    // Names that start alike need not lie together: EvaluationName and EvaluationDesc are 1033 and
    // 1034, far from this one.
    std::int32_t Evaluation = 1124;
    std::int32_t TankMode = 1125;
    std::int32_t KillMode = 1126;
    std::int32_t Random = 1127;
    std::int32_t Daily = 1128;
    std::int32_t Invincible = 1129;
    std::int32_t Gold = 1130;
    std::int32_t Kestrum = 1131;
    std::int32_t Terrorist = 1132;
    std::int32_t Score = 1133;
    std::int32_t SoliderWin = 1134;
    std::int32_t ZombieWin = 1135;
    std::int32_t BATTLE = 1136;
    std::int32_t NormalZombie = 1137;
    std::int32_t ShieldZombie = 1138;
    std::int32_t SprintZombie = 1139;
    std::int32_t BloodVolume = 1140;
    std::int32_t PVPMode = 1149;
    std::int32_t Zombie = 1150;
    std::int32_t BattleReadyTitle = 1151;
    std::int32_t BattleReadyPropTitle = 1152;
    // The PropDesc rows run from 1153 to 1158, but they cannot be reached by a fixed step from the
    // prop names. Grenade to PropDescGrenade is 1062 to 1153, a step of 91, while Ammo to
    // PropDescAmmo is 1068 to 1158, a step of 90, because Damage takes 1067.
    std::int32_t PropDescGrenade = 1153;
    std::int32_t PropDescBlood = 1154;
    std::int32_t PropDescRPGBullet = 1155;
    std::int32_t PropDescBoots = 1156;
    std::int32_t PropDescArmor = 1157;
    std::int32_t PropDescAmmo = 1158;
    std::int32_t LevelNotUnlocked = 1159;
    std::int32_t WeaponRewardTitle = 1160;
    std::int32_t WeaponRewardBtn = 1161;
    std::int32_t WeaponRewardDesc = 1162;
    std::int32_t Owned = 1163;
    std::int32_t Setting = 1164;
    // Max is also just a text ID and no upper limit; the highest number in the struct is GetByAd
    // with 1243.
    std::int32_t Max = 1166;
    std::int32_t GetIt = 1167;
    std::int32_t StarReward = 1168;
    std::int32_t PlayerHealth = 1169;
    std::int32_t PlayerDamage = 1170;
    std::int32_t PlayerMoveSpeed = 1171;
    std::int32_t PlayerHeadshot = 1172;
    std::int32_t Prop = 1173;
    std::int32_t Weight = 1174;
    std::int32_t ToGet = 1175;
    std::int32_t Congratulations = 1176;
    std::int32_t FunctionUnlockLevel = 1177;
    std::int32_t Equipment = 1178;
    std::int32_t Talent = 1179;
    std::int32_t UnlockNewFun = 1180;
    std::int32_t AttackSensitivity = 1181;
    std::int32_t AttackSensitivityDesc = 1182;
    // Some Desc fields are one above their setting, such as Sensitivity 1022 and SensitivityDesc
    // 1023, but MusicVolume is 1027 and this is 1183. Use the field name and do not add one to the
    // setting's ID.
    std::int32_t MusicDesc = 1183;
    // The longest jump, from 1183 to 1242. The fields happen to rise in number down to the end,
    // but a lookup uses the value and not the position, so the order carries no meaning for
    // GetWord.
    std::int32_t GetByFree = 1242;
    std::int32_t GetByAd = 1243;
};

// Every named ID, in declaration order: for checks that each one has a text.
// clang-format off
#define SKIRMISH_MULTI_LANGUAGE_IDS(X) \
    X(Free) \
    X(LevelsUnlock) \
    X(OfflineReward) \
    X(OfflineTime) \
    X(ADGetLife) \
    X(ADGetProps) \
    X(BuyProp) \
    X(ADGetGolds) \
    X(Reward) \
    X(LittleGold) \
    X(LargGold) \
    X(PropsChest) \
    X(GrenadeChest) \
    X(BloodTonicChest) \
    X(BootsChest) \
    X(ArmorChest) \
    X(AmmoChest) \
    X(ADRewards) \
    X(SameName) \
    X(Sensitivity) \
    X(SensitivityDesc) \
    X(SniperSensitivity) \
    X(SniperDesc) \
    X(SoundsVolume) \
    X(MusicVolume) \
    X(AutoShoot) \
    X(AutoShootDesc) \
    X(AutoLock) \
    X(AutoLockDesc) \
    X(LOTTERYDRAW) \
    X(EvaluationName) \
    X(EvaluationDesc) \
    X(MULTIPLAYER) \
    X(Multiplayer) \
    X(Chapter) \
    X(Stars) \
    X(StarsUnlock) \
    X(Equip) \
    X(Equiped) \
    X(TryOnce) \
    X(InTask) \
    X(Get) \
    X(Grenade) \
    X(BloodPack) \
    X(RPGBullet) \
    X(Boots) \
    X(Helmet) \
    X(Damage) \
    X(Ammo) \
    X(Range) \
    X(FireRate) \
    X(Bot) \
    X(Target) \
    X(Mission) \
    X(Unlock) \
    X(Matching) \
    X(MatchTip) \
    X(NotUnlocked) \
    X(ModeSelect) \
    X(WIN) \
    X(LOSE) \
    X(YOUWIN) \
    X(Kill) \
    X(Dead) \
    X(Day) \
    X(DailyReward) \
    X(HaveReceived) \
    X(RewardLocked) \
    X(RewardLimit) \
    X(RewardSuccess) \
    X(FailedAD) \
    X(Playing) \
    X(Grenadenotenough) \
    X(GoldnNotEnough) \
    X(GetInTask) \
    X(BloodTonicNotEnough) \
    X(ADLoading) \
    X(Count) \
    X(PLAY) \
    X(Next) \
    X(RewardTime) \
    X(SignIn) \
    X(Lottery) \
    X(MoveSpeed) \
    X(Evaluation) \
    X(TankMode) \
    X(KillMode) \
    X(Random) \
    X(Daily) \
    X(Invincible) \
    X(Gold) \
    X(Kestrum) \
    X(Terrorist) \
    X(Score) \
    X(SoliderWin) \
    X(ZombieWin) \
    X(BATTLE) \
    X(NormalZombie) \
    X(ShieldZombie) \
    X(SprintZombie) \
    X(BloodVolume) \
    X(PVPMode) \
    X(Zombie) \
    X(BattleReadyTitle) \
    X(BattleReadyPropTitle) \
    X(PropDescGrenade) \
    X(PropDescBlood) \
    X(PropDescRPGBullet) \
    X(PropDescBoots) \
    X(PropDescArmor) \
    X(PropDescAmmo) \
    X(LevelNotUnlocked) \
    X(WeaponRewardTitle) \
    X(WeaponRewardBtn) \
    X(WeaponRewardDesc) \
    X(Owned) \
    X(Setting) \
    X(Max) \
    X(GetIt) \
    X(StarReward) \
    X(PlayerHealth) \
    X(PlayerDamage) \
    X(PlayerMoveSpeed) \
    X(PlayerHeadshot) \
    X(Prop) \
    X(Weight) \
    X(ToGet) \
    X(Congratulations) \
    X(FunctionUnlockLevel) \
    X(Equipment) \
    X(Talent) \
    X(UnlockNewFun) \
    X(AttackSensitivity) \
    X(AttackSensitivityDesc) \
    X(MusicDesc) \
    X(GetByFree) \
    X(GetByAd)
// clang-format on
