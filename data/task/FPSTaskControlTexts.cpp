// The task and goods texts: a task row's numbers turned into the sentence the player reads, with the
// values highlighted in the tag form "<color=#RRGGBBAA>value</color>".
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "data/profile/PlayerBaseAttribute.h"
#include "data/task/FPSTaskControl.h"
#include "data/task/TaskContext.h"
#include "engine/math/Color32.h"

namespace {

// The callers put these digits right after the "#" of a colour tag, so the result must not carry a
// "#" of its own.
std::string Hex(const engine::Color& color) {
    return Utils::ColorToHex(engine::Color32(color));
}

// Takes a FormatArg so that a count and a name are wrapped by the same code. With the hex
// "F1810DFF" and the value 5 the result is "<color=#F1810DFF>5</color>".
std::string Colored(const std::string& hex, const FormatArg& value) {
    return StrExt::Format("<color=#{0}>{1}</color>", hex, value);
}

std::string Word(std::int32_t id) {
    return MultiLanguage::Instance().GetWord(id);
}

}  // namespace

// The task's type decides which columns of the row are read and which sentence they fill. The
// star, crown, level, tower and rank sentences pass LevelType::None, so a Mode set on such a row
// is not shown. A type without a case gives an empty text.
std::string FPSTaskControl::GetTaskDes(const TaskDefine& taskDefine) const {
    // Parsed on every call, so a change to clorHex shows in the next text that is built.
    const engine::Color color = Utils::HexToColor(clorHex);
    const std::int32_t n = taskDefine.RequiredNumber;
    switch (taskDefine.Type) {
        case TaskType::PlayMode:
            return GetTaskSingParamleDes(1195, n, color, taskDefine.Mode);
        case TaskType::WinMode:
            return GetTaskSingParamleDes(1196, n, color, taskDefine.Mode);
        // Only a HeadDamage of exactly 1 selects a headshot sentence; any other value reads as a
        // plain kill task.
        case TaskType::KillEnemy:
            return GetKillEnemyDes(n, taskDefine.HeadDamage == 1, taskDefine.KilledWeapon, color,
                                   taskDefine.Mode);
        case TaskType::UseProp:
        // Both types share one sentence, because the thing used or spent is named by the row's
        // AdditionalGoodsType in either case.
        case TaskType::UseGold:
            return GetTaskDoubleParamDes(1197, n, color, taskDefine.AdditionalGoodsType,
                                         PlayerAttributeType::None);
        case TaskType::GetStar:
            return GetTaskSingParamleDes(1198, n, color, LevelType::None);
        case TaskType::GetCrown:
            return GetTaskSingParamleDes(1199, n, color, LevelType::None);
        case TaskType::MainTaskRechLevel:
            return GetTaskSingParamleDes(1200, n, color, LevelType::None);
        case TaskType::TalentRechLevel:
            return GetTaskDoubleParamDes(1201, n, color, GoodsType::None, taskDefine.AttributeType);
        case TaskType::TowerModeRechLevel:
            return GetTaskSingParamleDes(1264, n, color, LevelType::None);
        case TaskType::MilitaryRank:
            return GetTaskSingParamleDes(1263, n, color, LevelType::None);
        default:
            return {};
    }
}

// The sentence has one placeholder, filled with the highlighted count. A mode goes in front of the
// finished sentence and not into it, so the same language entry serves tasks with and without a
// mode.
std::string FPSTaskControl::GetTaskSingParamleDes(std::int32_t languageID, std::int32_t targetCount,
                                                  const engine::Color& color, LevelType levelType) const {
    const std::string hex = Hex(color);
    std::string text = StrExt::Format(Word(languageID), Colored(hex, targetCount));
    if (levelType == LevelType::None) return text;
    return GetLevelTypeString(levelType, color) + text;
}

// UnEquip stands for "any weapon" here. Weapon and headshot together pick one of four sentences:
// 1191 for any weapon, 1192 for any weapon with headshots, 1193 for a given weapon, 1194 for a
// given weapon with headshots.
std::string FPSTaskControl::GetKillEnemyDes(std::int32_t targetCount, bool isHeadShot,
                                            FPSWeaponEquipState fPSWeaponEquipState,
                                            const engine::Color& color, LevelType levelType) const {
    const bool anyWeapon = fPSWeaponEquipState == FPSWeaponEquipState::UnEquip;
    const std::int32_t languageID = anyWeapon ? (isHeadShot ? 1192 : 1191) : (isHeadShot ? 1194 : 1193);
    const std::string hex = Hex(color);
    const std::string prefix = GetLevelTypeString(levelType, color);
    // The placeholders differ between the two pairs of sentences. For any weapon {0} is the count;
    // for a given weapon {0} is the weapon's name and {1} the count. The language entries must
    // keep to this order, or the name and the number change places.
    if (anyWeapon) return prefix + StrExt::Format(Word(languageID), Colored(hex, targetCount));
    return prefix + StrExt::Format(Word(languageID), Colored(hex, GetModeTypeString(fPSWeaponEquipState)),
                                   Colored(hex, targetCount));
}

// The goods type wins: the attribute is looked up only when goodsType is None, which is how the
// talent sentence gets its name. In both cases {0} is the name and {1} the count.
std::string FPSTaskControl::GetTaskDoubleParamDes(std::int32_t languageID, std::int32_t targetCount,
                                                  const engine::Color& color, GoodsType goodsType,
                                                  PlayerAttributeType attributeType) const {
    const std::string name =
        goodsType != GoodsType::None
            ? GetGoodsTypeString(goodsType)
            : PlayerBaseAttribute::GetAttributeName(static_cast<std::int32_t>(attributeType));
    const std::string hex = Hex(color);
    return StrExt::Format(Word(languageID), Colored(hex, name), Colored(hex, targetCount));
}

// A mode without a name returns before any tag is built, so callers can put the result in front of
// a sentence without testing it. The 0 in nameID therefore never reaches the language table.
std::string FPSTaskControl::GetLevelTypeString(LevelType levelType, const engine::Color& color) const {
    std::int32_t nameID = 0;
    switch (levelType) {
        case LevelType::Mission:
            nameID = 1126;
            break;
        case LevelType::PVPMelee:
            nameID = 1184;
            break;
        case LevelType::PVPSniper:
            nameID = 1185;
            break;
        case LevelType::PVPTeam:
            nameID = 1149;
            break;
        case LevelType::PVPElimination:
            nameID = 1207;
            break;
        case LevelType::PVPZombie:
            nameID = 1150;
            break;
        case LevelType::Skyscraper:
            nameID = 1189;
            break;
        default:
            return {};
    }
    // The colon and the space stand outside the tag, so they keep the colour of the sentence that
    // follows.
    return StrExt::Format("<color=#{0}>{1}</color>: ", Hex(color), Word(nameID));
}

std::string FPSTaskControl::GetModeTypeString(FPSWeaponEquipState state) const {
    switch (state) {
        case FPSWeaponEquipState::Equip2MainSlot:
            return Word(1202);
        case FPSWeaponEquipState::Equip2SniperSlot:
            return Word(1203);
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            return Word(1204);
        case FPSWeaponEquipState::Equip2MeleeSlot:
            return Word(1205);
        case FPSWeaponEquipState::Equip2ThrowSlot:
            return Word(1062);
        // A fixed text, the same in every language; the other named slots go through the language
        // table.
        case FPSWeaponEquipState::Equip2RPGSlot:
            return "RPG";
        case FPSWeaponEquipState::Equip2ZombieSlot:
            return Word(1206);
        default:
            return {};
    }
}

std::string FPSTaskControl::GetTaskTypeDes(TaskTimeEnum taskTimeEnum) const {
    switch (taskTimeEnum) {
        case TaskTimeEnum::daily:
            return Word(1215);
        case TaskTimeEnum::weekly:
            return Word(1216);
        case TaskTimeEnum::permanent:
            return Word(1217);
        default:
            return {};
    }
}

// The enum's number is the row id in the goods table, so the two must stay in step. The row's
// class then decides whether its PropType or its WeaponType is read. A missing row, a missing
// asset record and a class without a name all give "".
std::string FPSTaskControl::GetGoodsTypeString(GoodsType goodsType) const {
    const TaskContext& context = TaskContext::Get();
    const GoodsConfigDefine* goods =
        context.Tables().GetGoodsConfigByID(static_cast<std::int32_t>(goodsType));
    if (goods == nullptr) return {};
    switch (goods->Type) {
        case GoodsClassType::Gold:
            return Word(1130);
        // The asset's own name is used as it is stored. Of the goods, only gold takes its name
        // from the language table here.
        case GoodsClassType::Prop: {
            const PropItemData* prop = context.GetPropCfg(goods->PropType);
            return prop ? prop->propName : std::string();
        }
        case GoodsClassType::Weapon: {
            const ShooterWeaponItem* weapon = context.GetWeaponCfg(goods->WeaponType);
            return weapon ? weapon->weaponName : std::string();
        }
        default:
            return {};
    }
}

// Makes the same choices as GetGoodsTypeString, with two differences: gold is the fixed word
// "Gold" in every language, and a good without a name gives nullopt. A caller can thus tell a
// missing name from an asset whose name is empty.
std::optional<std::string> FPSTaskControl::GetGoodsNameByGoodsType(GoodsType goodsType) const {
    const TaskContext& context = TaskContext::Get();
    const GoodsConfigDefine* goods =
        context.Tables().GetGoodsConfigByID(static_cast<std::int32_t>(goodsType));
    if (goods == nullptr) return std::nullopt;
    switch (goods->Type) {
        case GoodsClassType::Gold:
            return std::string("Gold");
        case GoodsClassType::Prop: {
            const PropItemData* prop = context.GetPropCfg(goods->PropType);
            if (prop == nullptr) return std::nullopt;
            return prop->propName;
        }
        case GoodsClassType::Weapon: {
            const ShooterWeaponItem* weapon = context.GetWeaponCfg(goods->WeaponType);
            if (weapon == nullptr) return std::nullopt;
            return weapon->weaponName;
        }
        default:
            return std::nullopt;
    }
}

// Follows the same path from row to class to asset record. Guns use weaponIcon2, props uiSprite,
// and gold the coin icon of the interface assets, which is empty when those are not installed.
SpriteLink FPSTaskControl::GetSpriteByGoodsType(GoodsType goodsType) const {
    const TaskContext& context = TaskContext::Get();
    const GoodsConfigDefine* goods =
        context.Tables().GetGoodsConfigByID(static_cast<std::int32_t>(goodsType));
    if (goods == nullptr) return {};
    switch (goods->Type) {
        case GoodsClassType::Gold:
            return context.GetSingleGoldIcon();
        case GoodsClassType::Prop: {
            const PropItemData* prop = context.GetPropCfg(goods->PropType);
            return prop ? prop->uiSprite : SpriteLink{};
        }
        case GoodsClassType::Weapon: {
            const ShooterWeaponItem* weapon = context.GetWeaponCfg(goods->WeaponType);
            return weapon ? weapon->weaponIcon2 : SpriteLink{};
        }
        default:
            return {};
    }
}
