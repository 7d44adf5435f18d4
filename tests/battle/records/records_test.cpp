/*
 * Checks the damage and weapon-drop records by themselves, then as pointer arguments of global
 * events. The first part pins the constructor defaults, what a copy changes that a move or an
 * assignment does not, and the whole-number result of taking a percentage off. The second part
 * registers lambdas under three event signatures and sends through the same signatures: a null
 * pointer has to raise an error naming its argument position, and a real one has to reach the
 * listener. Registration goes through static functions, so the fixture runs the static reset on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/records/AIDropWeaponData.h"
#include "battle/records/vDamage.h"
#include "core/events/EventData.h"
#include "core/events/bz_GlobalEvent.h"
#include "engine/base/Error.h"
#include "engine/base/StaticReset.h"
#include "tests/support/PrintCase.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

TEST(vDamage, DefaultsAndConstructors) {
    const vDamage d;
    EXPECT_EQ(d.damageValue, 15);
    EXPECT_FLOAT_EQ(d.staminaBlockCost, 5.0f);
    EXPECT_FLOAT_EQ(d.staminaRecoveryDelay, 1.0f);
    EXPECT_TRUE(d.hitReaction);
    EXPECT_EQ(d.recoil_id, 0);
    EXPECT_EQ(d.reaction_id, 0);
    EXPECT_EQ(d.killWeapon, KillWeaponType::None);
    EXPECT_FLOAT_EQ(d.armorCoefficient, 1.0f);
    EXPECT_TRUE(d.damageType.empty());
    EXPECT_EQ(d.sender.Get(), nullptr);
    EXPECT_FALSE(d.dealtByPlayer);

    EXPECT_EQ(vDamage(40).damageValue, 40);
    // With true as the second argument the constructor clears hitReaction and sets both ids to -1;
    // with false the record keeps the default reaction and ids of 0.
    const vDamage ignoring(40, true);
    EXPECT_FALSE(ignoring.hitReaction);
    EXPECT_EQ(ignoring.recoil_id, -1);
    EXPECT_EQ(ignoring.reaction_id, -1);
    const vDamage reacting(40, false);
    EXPECT_TRUE(reacting.hitReaction);
    EXPECT_EQ(reacting.reaction_id, 0);
}

// Copy construction is not a plain member copy: hitReaction comes back true although the source
// holds false, while recoil_id keeps the constructor's -1. Code that copies a record before
// passing it on loses the request to skip the reaction.
TEST(vDamage, ACopyAsksForAReactionAgainAndKeepsTheRest) {
    vDamage original(25, true);
    original.reaction_id = 3;
    original.killWeapon = KillWeaponType::AK47;
    original.damageType = "Bravo";
    original.armorCoefficient = 0.4f;
    original.hitPosition = engine::Vector3(1, 2, 3);
    original.dealtByPlayer = true;
    const vDamage copy(original);
    EXPECT_TRUE(copy.hitReaction);
    EXPECT_EQ(copy.damageValue, 25);
    EXPECT_EQ(copy.recoil_id, -1);
    EXPECT_EQ(copy.reaction_id, 3);
    EXPECT_EQ(copy.killWeapon, KillWeaponType::AK47);
    EXPECT_EQ(copy.damageType, "Bravo");
    EXPECT_FLOAT_EQ(copy.armorCoefficient, 0.4f);
    EXPECT_EQ(copy.hitPosition, engine::Vector3(1, 2, 3));
    EXPECT_TRUE(copy.dealtByPlayer);

    // Moves (returns, containers) and assignment carry the record as it is.
    vDamage moved(std::move(original));
    EXPECT_FALSE(moved.hitReaction);
    vDamage assigned;
    assigned = moved;
    EXPECT_FALSE(assigned.hitReaction);
    std::vector<vDamage> kept;
    kept.emplace_back(5, true);
    // Growing past the storage for one element relocates kept[0]. A vector moves elements here
    // only if the move constructor is noexcept; otherwise it copies them, and the copy would turn
    // hitReaction back to true.
    kept.resize(64);
    EXPECT_FALSE(kept[0].hitReaction);
}

struct ReduceCase {
    int32_t value;
    float percent;
    int32_t expected;
};

class ReduceDamageTest : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ReduceDamageTest, TakesThePercentOffAndTruncates) {
    vDamage d(GetParam().value);
    d.ReduceDamage(GetParam().percent);
    EXPECT_EQ(d.damageValue, GetParam().expected);
}

// 15 less 50 percent is 7.5 and becomes 7. A negative percentage adds, so 10 becomes 15. The case
// of -10 less 25 percent gives -7.5 and expects -7, which tells truncation toward zero from
// rounding down to -8.
INSTANTIATE_TEST_SUITE_P(Percents, ReduceDamageTest,
                         ::testing::Values(ReduceCase{15, 50, 7}, ReduceCase{10, 33, 6},
                                           ReduceCase{15, 0, 15}, ReduceCase{7, 100, 0},
                                           ReduceCase{10, -50, 15}, ReduceCase{-10, 25, -7}));

TEST(AIDropWeaponData, Defaults) {
    const AIDropWeaponData d;
    EXPECT_EQ(d.dropID, 0);
    EXPECT_EQ(d.shotWeapon, FPSShooterWeaponType::None);
    EXPECT_EQ(d.currentAmmo, 0);
    EXPECT_EQ(d.totalAmmo, 0);
    EXPECT_EQ(d.pos, engine::Vector3(0, 0, 0));
}

// ---- The records on the bus ----

using HitEffect = bz_GlobalEvent<vDamage*, bool>;
using KillInfo = bz_GlobalEvent<bool, const char*, vDamage*>;
using DropAble = bz_GlobalEvent<bool, AIDropWeaponData*>;

// The reset after a test matters as much as the one before: the listeners registered here capture
// locals by reference, and those are gone once the test body returns.
class RecordsOnTheBus : public ::testing::Test {
protected:
    void SetUp() override { engine::StaticReset::RunAll(); }
    void TearDown() override { engine::StaticReset::RunAll(); }
};

struct NullRecordCase {
    const char* label;
    // Wrapped in a function without arguments because the three events take different argument
    // lists.
    std::function<void()> send;
    const char* param;
};

class NullRecordTest : public RecordsOnTheBus, public ::testing::WithParamInterface<NullRecordCase> {};

TEST_P(NullRecordTest, IsRefusedBeforeAnyListenerRuns) {
    int calls = 0;
    HitEffect::Register(EventData::BATTLE_HitDamageValueEffect, [&](vDamage*, bool) { ++calls; });
    KillInfo::Register(EventData::BATTLE_AddKillInfo, [&](bool, const char*, vDamage*) { ++calls; });
    DropAble::Register(EventData::INPUT_UpdateDropWeaponAble, [&](bool, AIDropWeaponData*) { ++calls; });
    try {
        GetParam().send();
        // Reached only if Send returns normally. Without it, a Send that silently dropped the null
        // would leave calls at 0 and pass.
        ADD_FAILURE() << "no failure";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), GetParam().param);
    }
    EXPECT_EQ(calls, 0);
}

// Positions count from one and include the bool, so the record of KillInfo is arg3.
// KillInfoNameFirst passes two nulls and expects arg2: the first null in argument order is the one
// reported.
INSTANTIATE_TEST_SUITE_P(
    Sends, NullRecordTest,
    ::testing::Values(
        NullRecordCase{"HitEffect",
                       [] { HitEffect::Send(EventData::BATTLE_HitDamageValueEffect, nullptr, true); },
                       "arg1"},
        NullRecordCase{"KillInfoNameFirst",
                       [] { KillInfo::Send(EventData::BATTLE_AddKillInfo, true, nullptr, nullptr); }, "arg2"},
        NullRecordCase{"KillInfoRecord",
                       [] { KillInfo::Send(EventData::BATTLE_AddKillInfo, false, "Charlie", nullptr); },
                       "arg3"},
        NullRecordCase{"DropWeapon",
                       [] { DropAble::Send(EventData::INPUT_UpdateDropWeaponAble, true, nullptr); }, "arg2"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RecordsOnTheBus, ListenersGetTheSendersRecord) {
    vDamage hit(30);
    hit.damageType = "Delta";
    AIDropWeaponData drop;
    drop.dropID = 4;
    std::vector<std::string> log;
    KillInfo::Register(EventData::BATTLE_AddKillInfo, [&](bool isTDead, const char* killed, vDamage* d) {
        // Comparing addresses shows that the listener works on the sender's own object. The log is
        // complete as soon as both sends return, so delivery is synchronous and a record on the
        // stack lives long enough.
        EXPECT_EQ(d, &hit);
        log.push_back(std::string(isTDead ? "T " : "CT ") + killed + " by " + d->damageType);
    });
    DropAble::Register(EventData::INPUT_UpdateDropWeaponAble, [&](bool able, AIDropWeaponData* d) {
        log.push_back(std::string(able ? "show " : "hide ") + std::to_string(d->dropID));
    });
    KillInfo::Send(EventData::BATTLE_AddKillInfo, true, "Echo", &hit);
    DropAble::Send(EventData::INPUT_UpdateDropWeaponAble, true, &drop);
    EXPECT_EQ(log, (std::vector<std::string>{"T Echo by Delta", "show 4"}));
    // The hit effect is heard under its own text, not under its constant's name.
    EXPECT_FALSE(bz_GlobalEvent<>::HasEvent("BATTLE_HitDamageValueEffect"));
}

}  // namespace
