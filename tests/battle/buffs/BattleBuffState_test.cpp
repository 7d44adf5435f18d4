// Tower buffs: the floor's debuffs, the shuffled pool walked from its end with a fresh level drawn for
// every candidate, the property sums and the texts.
#include "battle/buffs/BattleBuffState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using Ids = std::vector<std::int32_t>;

// One tower floor with the values InitBuff must leave in the state for it: the debuff flag, the
// debuff ids in table order and what InitCount returns.
struct FloorCase {
    std::int32_t floor;
    bool debuffFloor;
    Ids debuffs;
    std::int32_t initCount;
};

class BuffFloor : public BattleTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(BuffFloor, ReadsTheFloorsDebuffs) {
    const FloorCase& c = GetParam();
    // The pool holds ten ids and the shuffle is fed ten zeros, which keep them in the order the
    // last check expects. They must be queued before InitBuff, which does the drawing.
    QueueZeros(10);
    BattleBuffState state;
    state.InitBuff(c.floor);
    EXPECT_EQ(state.IsDebuffFloor, c.debuffFloor);
    EXPECT_EQ(state.DebuffList, c.debuffs);
    EXPECT_EQ(state.InitCount(), c.initCount);
    // InitBuff only prepares the offer. On floor 2 this also shows that the floor's debuffs stay
    // in DebuffList and do not enter the player's own list.
    EXPECT_TRUE(state.GetPlayerBuffList().empty());
    // Every Buff row is on offer, debuffs never.
    EXPECT_EQ(state.buffList, (Ids{11101, 10101, 10102, 10103, 10201, 10202, 10203, 10502, 10801, 10803}));
}

// Floor 2 alone carries debuffs, and its InitCount is 2 instead of 3. Floor 9 lies past the
// tower's four floors and must still give the plain values.
INSTANTIATE_TEST_SUITE_P(Floors, BuffFloor,
                         ::testing::Values(FloorCase{2, true, {11201, 11801}, 2}, FloorCase{3, false, {}, 3},
                                           FloorCase{1, false, {}, 3}, FloorCase{9, false, {}, 3}));

// Gives each test its own state with the unspoilt pool of floor 1, because every successful offer
// removes ids from buffList.
class BuffOffer : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The pool after an order-keeping shuffle, walked from 10803 (LV3), 10801 (LV1), 10502 (LV2) ...
        QueueZeros(10);
        state.InitBuff(1);
    }
    // Level draws over [0, 100]: free 0-85 LV1, to 97 LV2, above LV3; ad 0-50 LV2, above LV3.
    void Draws(std::initializer_list<float> values) { Script().QueueFloats(values); }

    BattleBuffState state;
};

TEST_F(BuffOffer, TakesACandidateOnlyWhenItsFreshDrawMatchesAndStopsAtTheCount) {
    Draws({50, 10, 90, 99});  // 10803 missed; 10801, 10502, 10203 taken
    // Draw 50 means LV1 and misses 10803, which is LV3. Then 10, 90 and 99 mean LV1, LV2 and LV3
    // and match 10801, 10502 and 10203 in turn.
    EXPECT_EQ(state.GetRandomBuffs(false, 3), (Ids{10801, 10502, 10203}));
    // Four candidates used four draws, so the walk stopped at the third take and asked for no
    // further level.
    EXPECT_TRUE(script_->Exhausted());
    // Taken ids leave the pool, while the missed 10803 stays and the rest keep their order.
    EXPECT_EQ(state.buffList, (Ids{11101, 10101, 10102, 10103, 10201, 10202, 10803}));
    for (const auto& call : script_->calls()) {
        if (call.form == engine::ScriptedRandom::Form::RangeFloat) {
            EXPECT_FLOAT_EQ(call.floatMax, 100.0f);
        }
    }
}

TEST_F(BuffOffer, ALaterOfferNeverRepeatsAnEarlierOne) {
    Draws({50, 10, 90, 99});
    const Ids first = state.GetRandomBuffs(false, 3);
    Draws({20, 30});  // ad: 10803 missed (LV2 drawn), 10202 taken
    // The second walk starts again at the end of the shrunken pool, so the missed 10803 gets
    // another chance before 10202 is reached.
    const Ids second = state.GetRandomBuffs(true, 1);
    EXPECT_EQ(second, Ids{10202});
    for (const std::int32_t id : second) EXPECT_EQ(std::count(first.begin(), first.end(), id), 0);
}

// The count is compared only after a take, so a request for 0 behaves like a request for 1: draw
// 99 means LV3, which 10803 matches at once.
TEST_F(BuffOffer, ACountOfZeroStillTakesTheFirstMatch) {
    Draws({99});
    EXPECT_EQ(state.GetRandomBuffs(false, 0), Ids{10803});
}

TEST_F(BuffOffer, AnAdvertisementOfferNeverHoldsALevelOneBuff) {
    state.buffList = {10101, 11101, 10201, 10801};  // all LV1
    // One draw per candidate, covering both ends of the range: 0 and 25 mean LV2, 75 and 100 mean
    // LV3. None can match an LV1 row, so the pool stays whole.
    Draws({0, 25, 75, 100});
    EXPECT_TRUE(state.GetRandomBuffs(true, 2).empty());
    EXPECT_EQ(state.buffList.size(), 4u);
}

TEST_F(BuffOffer, AnOfferMayHoldFewerThanAsked) {
    Draws({99, 99, 99, 99, 99, 99, 99, 99, 99, 99});  // LV3 drawn for every candidate
    // The three LV3 rows match at the first, fourth and seventh candidates of the walk, and the
    // other seven ids remain in the pool.
    EXPECT_EQ(state.GetRandomBuffs(false, 3), (Ids{10803, 10203, 10103}));
    EXPECT_EQ(state.buffList.size(), 7u);
}

TEST_F(BattleTest, APropertySumCountsDebuffsNegative) {
    BattleBuffState state;
    auto row = [](BattleBuffEffectType effect, BattleBuffPropertyType property, std::int32_t param) {
        BattleBuffDefine r;
        r.EffectType = effect;
        r.PropertyType = property;
        r.PropertyParam = param;
        return r;
    };
    state.AddBuff(row(BattleBuffEffectType::Buff, BattleBuffPropertyType::BaseHealth, 10));
    state.AddBuff(row(BattleBuffEffectType::Debuff, BattleBuffPropertyType::BaseHealth, 25));
    state.AddBuff(row(BattleBuffEffectType::Buff, BattleBuffPropertyType::BaseDamage, 40));
    // PropertyParam is in percent and a debuff is subtracted: 10 - 25 = -15, which becomes -0.15.
    // The sum may go below zero and is not cut off there.
    EXPECT_FLOAT_EQ(state.GetBuffProtecty(BattleBuffPropertyType::BaseHealth), -0.15f);
    EXPECT_FLOAT_EQ(state.GetBuffProtecty(BattleBuffPropertyType::BaseDamage), 0.4f);
    // A property without a row sums to zero, so callers can add the result without checking for it
    // first.
    EXPECT_FLOAT_EQ(state.GetBuffProtecty(BattleBuffPropertyType::MoveSpeed), 0.0f);
    EXPECT_EQ(state.GetPlayerBuffList().size(), 3u);
}

// --- Texts

struct TextCase {
    const char* name;
    std::int32_t id;
    const char* title;
    const char* desc;
};

class BuffText : public BattleTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BuffText, NamesTheLevelAndColoursTheParameter) {
    // The row comes from the table as a pointer, so the assertion must stop the test before the
    // lines below dereference it.
    const BattleBuffDefine* def = BattleBuffState::GetBuff(GetParam().id);
    ASSERT_NE(def, nullptr);
    // Half of 255 rounds to the even 128.
    const engine::Color orange(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(BattleBuffState::GetBuffTitleLv(*def), GetParam().title);
    EXPECT_EQ(BattleBuffState::GetBuffDesc(*def, orange), GetParam().desc);
}

// The colour tag is the same in each row, since orange gives FF, 80, 00 and FF. Rows that grant a
// prop or gun, or ban a prop, expect the title Error but still a full description.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuffText,
    ::testing::Values(
        TextCase{"ScaleBuff", 10102, "Vitality \u2161", "Strength +<color=#FF8000FF>20</color>%"},
        TextCase{"LevelThree", 10203, "Fury \u2162", "Strength +<color=#FF8000FF>30</color>%"},
        TextCase{"PropGrant", 10801, "Error", "Get Grenade x<color=#FF8000FF>2</color>"},
        TextCase{"UnlimitedGrant", 10803, "Error", "Get Grenade x<color=#FF8000FF>\u221E</color>"},
        TextCase{"GunGrant", 11101, "Error", "Armed with the <color=#FF8000FF>AK-47</color>"},
        TextCase{"SlotBanWithoutLevel", 11801, "Disarmed", "No <color=#FF8000FF>rifle</color>"},
        TextCase{"PropBan", 12101, "Error", "No <color=#FF8000FF>Grenade</color> allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AColourTagClampsEachChannel) {
    EXPECT_EQ(BattleBuffState::GetParamColor("7", engine::Color(1, 1, 1, 1)), "<color=#FFFFFFFF>7</color>");
    // Channels are clamped before they become bytes: red 2 turns into 1 and FF, green -1 into 0
    // and 00. Alpha 0.5 gives 127.5, rounded to 128, which is hexadecimal 80.
    EXPECT_EQ(BattleBuffState::GetParamColor("x", engine::Color(2, -1, 0, 0.5f)),
              "<color=#FF000080>x</color>");
}

struct SlotCase {
    FPSWeaponEquipState slot;
    const char* text;
};

class BanSlotText : public BattleTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(BanSlotText, NamesTheSlot) {
    EXPECT_EQ(BattleBuffState::GetBanWeaponSlotStr(GetParam().slot), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Slots, BanSlotText,
                         ::testing::Values(SlotCase{FPSWeaponEquipState::Equip2MainSlot, "rifle"},
                                           SlotCase{FPSWeaponEquipState::Equip2SniperSlot, "sniper rifle"},
                                           SlotCase{FPSWeaponEquipState::Equip2ShotgunSlot, "shotgun"},
                                           SlotCase{FPSWeaponEquipState::Equip2MeleeSlot, "knife"},
                                           SlotCase{FPSWeaponEquipState::Equip2ZombieSlot, "claws"},
                                           SlotCase{FPSWeaponEquipState::Equip2ThrowSlot, ""},
                                           SlotCase{FPSWeaponEquipState::UnEquip, ""}));

}  // namespace
}  // namespace battle_test
