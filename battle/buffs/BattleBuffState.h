#pragma once
// The buffs of one tower floor: the floor's debuffs from the TowerReward table, a shuffled pool of the
// buffs still on offer, the offers drawn from it with weighted buff levels (one set of weights for the
// free pick, another for the pick paid by an advertisement), everything the player has taken, the sum of
// each property for the player's battle record, and the localised titles and descriptions.
//
// The player's battle record makes a new one for every tower start and replay; the buff screen and the
// HUD read it. Taken offers leave the pool, so nothing is offered twice on a floor. The level picker
// refers to this record's own lists, so a state is neither copied nor moved. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/random/WeightNum.h"
#include "data/config/ConfigSchema.h"
#include "engine/math/Color.h"

class BattleBuffState {
public:
    // Cards on a debuff floor's offer, debuffs included.
    static constexpr std::int32_t MaxCount = 4;
    // Buff cards on a floor without debuffs.
    static constexpr std::int32_t MaxBuffCount = 3;
    // PropertyParam is in hundredths of this for the scale properties.
    static constexpr std::int32_t BuffBaseValue = 100;

    bool IsDebuffFloor = false;
    // BattleBuff IDs of the floor's debuffs, in the floor's order.
    std::vector<std::int32_t> DebuffList;
    // The pool: IDs of the buffs still on offer, shuffled.
    std::vector<std::int32_t> buffList;
    WeightNum<BattleBuffLvType> randomHandle;
    std::vector<BattleBuffLvType> freeBuffTypes;
    std::vector<float> freeBuffWeights;
    std::vector<BattleBuffLvType> adBuffTypes;
    std::vector<float> adBuffWeights;
    // The debuffs and buffs the player has, in the order taken.
    std::vector<BattleBuffDefine> playerBuffList;

    BattleBuffState() = default;
    BattleBuffState(const BattleBuffState&) = delete;
    BattleBuffState& operator=(const BattleBuffState&) = delete;

    // A fresh state for a floor: its debuffs (none without a TowerReward row), the level weights and the
    // shuffled pool of every Buff row.
    void InitBuff(std::int32_t floor);
    // Walks the pool from its end; each candidate is taken when a freshly drawn level matches its own, and
    // the walk stops once `count` are taken (the test follows the taking, so a count of 0 or less still
    // takes the first match). May return fewer than `count`, even none.
    std::vector<std::int32_t> GetRandomBuffs(bool isAdBuff, std::int32_t count);
    // How many buffs the first offer holds: the cards the debuffs leave, else MaxBuffCount.
    std::int32_t InitCount() const;
    void AddBuff(const BattleBuffDefine& buff);
    // The signed sum of the PropertyParam of the taken rows of that property (debuffs count negative),
    // over BuffBaseValue.
    float GetBuffProtecty(BattleBuffPropertyType type) const;
    const std::vector<BattleBuffDefine>& GetPlayerBuffList() const { return playerBuffList; }

    // The BattleBuff row, or null.
    static const BattleBuffDefine* GetBuff(std::int32_t ID);
    // The row's name text with its level numeral.
    static std::string GetBuffTitleLv(const BattleBuffDefine& def);
    // The row's description with its parameter in the colour tag.
    static std::string GetBuffDesc(const BattleBuffDefine& def, const engine::Color& color);
    // A prop grant's description: the prop's name and the count ("∞" when unlimited) in the colour tag.
    static std::string GetPropBuffDesc(const BattleBuffDefine& def, FPSPropType type,
                                       const engine::Color& color);
    // "<color=#RRGGBBAA>str</color>".
    static std::string GetParamColor(const std::string& str, const engine::Color& color);
    // The localised name of a weapon slot; "" for a slot that cannot be banned.
    static std::string GetBanWeaponSlotStr(FPSWeaponEquipState banWeapon);
};
