/*
 * Keeps the buff offers of a tower floor and turns buff rows into player-facing text. InitBuff has
 * to run first: it fills the pool and the level weights that GetRandomBuffs draws with. Drawing
 * only removes IDs from the pool; a buff takes effect once the caller passes its row to AddBuff,
 * whose list GetBuffProtecty sums. The text functions are static, use no state of the floor and
 * read the installed battle content and the current language.
 */
#include "battle/buffs/BattleBuffState.h"

#include "battle/content/BattleContent.h"
#include "core/text/StrExt.h"
#include "core/utils/Utils.h"
#include "data/language/MultiLanguage.h"
#include "engine/math/Color32.h"

namespace {

// Without the prop asset or an entry for the type the name is empty, so a description can still be
// built around it.
std::string PropName(FPSPropType type) {
    const PropInfo* props = BattleContent::Get().Props();
    const PropItemData* item = props ? props->GetPropData(type) : nullptr;
    return item ? item->propName : std::string();
}

std::string GunName(FPSShooterWeaponType type) {
    const WeaponInfo* weapons = BattleContent::Get().Weapons();
    const ShooterWeaponItem* item = weapons ? weapons->GetWeaponData(type) : nullptr;
    return item ? item->weaponName : std::string();
}

std::string WithParam(const BattleBuffDefine& def, const std::string& param, const engine::Color& color) {
    return MultiLanguage::Instance().GetWord(def.DescLangID, BattleBuffState::GetParamColor(param, color));
}

}  // namespace

// Debuff IDs are only recorded here. playerBuffList starts empty, so a debuff counts in
// GetBuffProtecty only after AddBuff has been called with its row.
void BattleBuffState::InitBuff(std::int32_t floor) {
    buffList.clear();
    playerBuffList.clear();
    DebuffList.clear();
    // The picker refers to the type and weight lists, so it is replaced before they are reassigned
    // below. GetRandomBuffs binds it to one pair again before each offer.
    randomHandle = WeightNum<BattleBuffLvType>();
    const Config& tables = BattleContent::Get().Tables();
    if (const TowerRewardDefine* row = tables.GetTowerRewardByID(floor)) {
        // None entries are dropped, so a row that holds nothing else still makes a floor without
        // debuffs. The enum's number serves as the BattleBuff ID.
        for (const BattleBuffType debuff : row->DebuffList)
            if (debuff != BattleBuffType::None) DebuffList.push_back(static_cast<std::int32_t>(debuff));
    }
    IsDebuffFloor = !DebuffList.empty();
    freeBuffTypes = {BattleBuffLvType::LV1, BattleBuffLvType::LV2, BattleBuffLvType::LV3};
    // Weights pair with the types by position, so both lists must keep the same length and order.
    // They add up to 100: a free draw gives LV1 85 times in 100, LV2 12 times and LV3 3 times.
    freeBuffWeights = {85.0f, 12.0f, 3.0f};
    // LV1 is absent, so an LV1 buff can never match a draw of the advertisement pick.
    adBuffTypes = {BattleBuffLvType::LV2, BattleBuffLvType::LV3};
    adBuffWeights = {50.0f, 50.0f};
    for (const BattleBuffDefine& row : tables.BattleBuff)
        if (row.EffectType == BattleBuffEffectType::Buff) buffList.push_back(row.ID);
    Utils::Shuffle(buffList);
}

// The level is drawn anew for each candidate, not once per offer. On a free pick an LV1 candidate
// is therefore taken with a chance of 0.85 and an LV3 one with 0.03. Candidates passed over stay
// in the pool for a later call.
std::vector<std::int32_t> BattleBuffState::GetRandomBuffs(bool isAdBuff, std::int32_t count) {
    if (isAdBuff)
        randomHandle.InitData(adBuffTypes, adBuffWeights);
    else
        randomHandle.InitData(freeBuffTypes, freeBuffWeights);
    std::vector<std::int32_t> result;
    // Going backwards keeps the erase below harmless: it shifts only entries already visited. The
    // test before the decrement also ends the unsigned index at 0 and skips an empty pool.
    for (std::size_t i = buffList.size(); i-- > 0;) {
        const std::int32_t id = buffList[i];
        // Drawn before the row is checked, so an ID without a row uses up a draw too. Swapping the
        // two would change which levels later candidates meet.
        const BattleBuffLvType level = randomHandle.GetData(true);
        const BattleBuffDefine* row = GetBuff(id);
        if (!row || row->LvType != level) continue;
        result.push_back(id);
        buffList.erase(buffList.begin() + static_cast<std::ptrdiff_t>(i));
        if (static_cast<std::int32_t>(result.size()) >= count) break;
    }
    return result;
}

// With one debuff the offer holds 4 - 1 = 3 buffs, with two it holds 2.
std::int32_t BattleBuffState::InitCount() const {
    return IsDebuffFloor ? MaxCount - static_cast<std::int32_t>(DebuffList.size()) : MaxBuffCount;
}

// Stores a copy of the row. Adding the same buff twice keeps both entries, and both count in the
// sum.
void BattleBuffState::AddBuff(const BattleBuffDefine& buff) {
    playerBuffList.push_back(buff);
}

// Buffs of 30 and 20 with a debuff of 15 on the same property give 35, returned as 0.35. With no
// matching row the result is 0, so it reads as an amount to add and not as a factor.
float BattleBuffState::GetBuffProtecty(BattleBuffPropertyType type) const {
    std::int64_t sum = 0;
    for (const BattleBuffDefine& row : playerBuffList) {
        if (row.PropertyType != type) continue;
        // Widened before the minus sign, so negating even the lowest 32-bit value cannot overflow.
        sum += row.EffectType == BattleBuffEffectType::Buff ? row.PropertyParam
                                                            : -static_cast<std::int64_t>(row.PropertyParam);
    }
    return static_cast<float>(sum) / static_cast<float>(BuffBaseValue);
}

const BattleBuffDefine* BattleBuffState::GetBuff(std::int32_t ID) {
    return BattleContent::Get().Tables().GetBattleBuffByID(ID);
}

std::string BattleBuffState::GetBuffTitleLv(const BattleBuffDefine& def) {
    // Points only at string literals, so it stays valid after the switch. A level outside the
    // three leaves it empty, and the title is built with an empty numeral.
    std::string_view numeral;
    switch (def.LvType) {
        case BattleBuffLvType::LV1:
            numeral = "\u2160";
            break;
        case BattleBuffLvType::LV2:
            numeral = "\u2161";
            break;
        case BattleBuffLvType::LV3:
            numeral = "\u2162";
            break;
        default:
            break;
    }
    return MultiLanguage::Instance().GetWord(def.NameLangID, numeral);
}

// The property type decides what PropertyParam means: a count for the four grants, a prop, gun or
// slot number for BanProp, GetWeapon and BanWeapon, and a plain number otherwise. A 3 is thus
// three grenades under GetGrenade but the prop numbered 3 under BanProp. A new property whose
// parameter is an enum value needs its own case, or the raw number is shown.
std::string BattleBuffState::GetBuffDesc(const BattleBuffDefine& def, const engine::Color& color) {
    switch (def.PropertyType) {
        case BattleBuffPropertyType::GetGrenade:
            return GetPropBuffDesc(def, FPSPropType::Grenade, color);
        case BattleBuffPropertyType::GetCartridge:
            return GetPropBuffDesc(def, FPSPropType::Cartridge, color);
        case BattleBuffPropertyType::GetBloodTonic:
            return GetPropBuffDesc(def, FPSPropType::BloodTonic, color);
        case BattleBuffPropertyType::GetRPGBullet:
            return GetPropBuffDesc(def, FPSPropType::RPGBullet, color);
        case BattleBuffPropertyType::BanProp:
            return WithParam(def, PropName(static_cast<FPSPropType>(def.PropertyParam)), color);
        case BattleBuffPropertyType::GetWeapon:
            return WithParam(def, GunName(static_cast<FPSShooterWeaponType>(def.PropertyParam)), color);
        case BattleBuffPropertyType::BanWeapon:
            return WithParam(def, GetBanWeaponSlotStr(static_cast<FPSWeaponEquipState>(def.PropertyParam)),
                             color);
        default:
            return WithParam(def, std::to_string(def.PropertyParam), color);
    }
}

std::string BattleBuffState::GetPropBuffDesc(const BattleBuffDefine& def, FPSPropType type,
                                             const engine::Color& color) {
    // Any negative parameter means unlimited; 0 is still printed as 0.
    const std::string count = def.PropertyParam < 0 ? "\u221E" : std::to_string(def.PropertyParam);
    // The language text receives the name first and the count second, and only the count is
    // coloured.
    return MultiLanguage::Instance().GetWord(def.DescLangID, PropName(type), GetParamColor(count, color));
}

std::string BattleBuffState::GetParamColor(const std::string& str, const engine::Color& color) {
    return StrExt::Format("<color=#{0}>{1}</color>", Utils::ColorToHex(engine::Color32(color)), str);
}

std::string BattleBuffState::GetBanWeaponSlotStr(FPSWeaponEquipState banWeapon) {
    std::int32_t id = 0;
    switch (banWeapon) {
        case FPSWeaponEquipState::Equip2MainSlot:
            id = 1202;
            break;
        case FPSWeaponEquipState::Equip2SniperSlot:
            id = 1203;
            break;
        case FPSWeaponEquipState::Equip2ShotgunSlot:
            id = 1204;
            break;
        case FPSWeaponEquipState::Equip2MeleeSlot:
            id = 1205;
            break;
        case FPSWeaponEquipState::Equip2ZombieSlot:
            id = 1206;
            break;
        default:
            // Returns before the lookup, so the initial id of 0 is never looked up as a word.
            return "";
    }
    return MultiLanguage::Instance().GetWord(id);
}
