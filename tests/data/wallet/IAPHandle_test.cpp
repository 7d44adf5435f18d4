// The wallet: gold, props, weapon energy and goods granted and spent, written at once or deferred, read
// back from a reopened store; prop uses drawing on the battle's grants first.
#include "data/wallet/IAPHandle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/task/BattleEndTaskData.h"
#include "data/task/TaskContext.h"
#include "data/wallet/WalletBattle.h"
#include "data/wallet/WalletPresenter.h"
#include "engine/core/Runtime.h"
#include "tests/data/profile/ProfileFixture.h"

namespace profile_test {
namespace {

using G = FPSShooterWeaponType;
using M = FPSMeleeWeaponType;
using P = FPSPropType;

// The battle's granted props, as a test sets them.
class FakeBattle : public WalletBattle {
public:
    // Tests write this map directly to set up a battle, and CostProp changes it through
    // SetBuffPropState, so one map holds both the starting grants and what is left of them.
    std::map<P, std::int32_t> granted;
    // A prop that no test has set reads as 0, meaning no grant. Negative counts pass through
    // unchanged, because the unlimited case sets -1 and expects to read it back.
    std::int32_t GetBuffPropState(P prop) const override {
        auto it = granted.find(prop);
        return it != granted.end() ? it->second : 0;
    }
    void SetBuffPropState(P prop, std::int32_t count) override { granted[prop] = count; }
};

// Records every screen the wallet asks for.
class FakePresenter : public WalletPresenter {
public:
    // Kept in call order. Tests compare the whole list, so an extra, missing or reordered screen
    // fails as well as a wrong one.
    std::vector<std::string> shown;
    // The callback is dropped and never run, so whatever a test sees granted did not depend on a
    // screen being closed. Two grenades shown without delay are recorded as "prop Grenade 2".
    void ShowUnlockUI(P type, Callback, std::int32_t value, float delay) override {
        shown.push_back("prop " + Name(type) + " " + std::to_string(value) + Delay(delay));
    }
    void ShowUnlockUI(G type, Callback, std::int32_t value, float delay) override {
        shown.push_back("gun " + Name(type) + " " + std::to_string(value) + Delay(delay));
    }
    void ShowUnlockUI(M type, Callback, std::int32_t value, float delay) override {
        shown.push_back("melee " + Name(type) + " " + std::to_string(value) + Delay(delay));
    }
    void ShowUnlockUI(std::int32_t value, bool isLittle, Callback, float delay) override {
        shown.push_back("gold " + std::to_string(value) + (isLittle ? " little" : "") + Delay(delay));
    }
    void PlayGoldAni(bool endRlease) override {
        shown.push_back(endRlease ? "gold flight" : "gold flight held");
    }

private:
    // Shared by the gun, melee and prop overloads, so the recorded text uses the config spelling
    // of each enum value.
    template <class E>
    static std::string Name(E v) {
        return std::string(ConfigEnumName(v));
    }
    // Adds nothing for exactly zero and " late" for any other delay, so an expected string without
    // the suffix also checks that the screen was asked for at once.
    static std::string Delay(float d) { return d == 0.0f ? "" : " late"; }
};

class WalletTest : public ProfileTest {
protected:
    // The order matters. The runtime comes first, since a new runtime forgets a registered
    // presenter. The content must be set before Start, which takes the starting stock from it, and
    // the fakes are registered last.
    void SetUp() override {
        runtime_ = std::make_unique<engine::Runtime>();
        ProfileTest::SetUp();
        Tables t;
        t.Props =
            "ID\tType\tUnlockLevel\tDefaultCount\tGoodsType\n"
            "1\tGrenade\t1\t3\tGrenade\n"
            "2\tCartridge\t1\t2\tCartridge\n";
        t.Task =
            "ID\tType\tTime\tRequiredNumber\tWeight\n"
            "101\tPlayMode\t1\t3\t10\n"
            "201\tWinMode\t7\t3\t10\n"
            "301\tUseGold\t0\t1000\t10\n";
        auto content = MakeContent(t);
        auto tables = t.Build();
        // The goods rows go in before BuildIndexes, so they are present when the indexes are
        // built. MP5 is worth 120 gold in exchange. Katana has no row here and Armor has no row in
        // the props table; tests rely on both gaps.
        ConfigTableSource::ReadTable(*tables, 11,
                                     "ID\tName\tType\tWeaponType\tPropType\tZombieType\tExchangeGoldCount\n"
                                     "1\tGold\tGold\tNone\tNone\tNone\t0\n"
                                     "2\tGrenade\tProp\tNone\tGrenade\tNone\t0\n"
                                     "5\tArmor\tProp\tNone\tArmor\tNone\t0\n"
                                     "12\tAK47\tWeapon\tAK47\tNone\tNone\t300\n"
                                     "14\tMP5\tWeapon\tMP5\tNone\tNone\t120\n"
                                     "61\tZombie2\tZombie\tNone\tNone\tZombie2\t0\n",
                                     "GoodsConfig.tsv");
        tables->BuildIndexes();
        content->tables = tables;
        content_ = content;
        ProfileContent::Set(content_);
        profile_ = Start();
        WalletBattle::Register(&battle_);
        WalletPresenter::Register(&presenter_);
    }
    // Undoes SetUp in reverse. The fakes are members of this fixture, so they are unregistered
    // before they die, and the runtime goes last because the profile and the base fixture are torn
    // down while it still exists.
    void TearDown() override {
        WalletBattle::Register(nullptr);
        WalletPresenter::Register(nullptr);
        profile_.reset();
        ProfileTest::TearDown();
        runtime_.reset();
    }

    // The profile as a new run reads it from the store: what was written survives, nothing else.
    LocalData& Reopened() {
        // The old profile is destroyed before the next one starts, so any reference taken from it
        // dangles, including one returned by an earlier call. Use the returned reference or call
        // Profile() again.
        profile_.reset();
        engine::SaveStore::SetDirectory(dir_.path());
        profile_ = Start();
        return *profile_;
    }

    LocalData& Profile() { return *profile_; }
    // Throws when the profile has no record of the prop, so it suits only props with a row in the
    // props table. It reads memory, not the store.
    std::int32_t Stock(P prop) { return Profile().propState.at(prop).count; }
    // Finds the UseGold task, row 301, in the current profile. The reference dies with that
    // profile, so call this again after Reopened. If the task is missing, the exception fails the
    // test.
    const TaskStateData& GoldTask() {
        for (const auto& t : Profile().taskState.permanentTaskState)
            if (t.id == 301) return t;
        throw std::runtime_error("no gold task");
    }

    // Declared before the profile, so it is destroyed after it even if TearDown does not run to
    // its end.
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<LocalData> profile_;
    FakeBattle battle_;
    FakePresenter presenter_;
};

// --- Gold

TEST_F(WalletTest, DeferredGoldCountsAtOnceAndIsWrittenOnTheReturnToTheMenu) {
    // The second argument chooses an immediate write and the third chooses adding over setting, so
    // this adds 100 in memory only.
    IAPHandle::GetGold(100, false, true);
    EXPECT_EQ(Profile().playerGold, 100);
    // The fallback is -1, so reading 0 shows that a starting balance is in the store and that the
    // grant has not reached it.
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 0);
    Profile().SaveDataBackLoadScene();
    EXPECT_EQ(Reopened().playerGold, 100);
}

TEST_F(WalletTest, DeferredGoldIsLostWhenTheGameEndsBeforeAnyWrite) {
    IAPHandle::GetGold(100, false, true);
    EXPECT_EQ(Reopened().playerGold, 0);
}

TEST_F(WalletTest, ImmediateGoldAddsOrSetsAndIsWritten) {
    IAPHandle::GetGold(100, true, true);
    IAPHandle::GetGold(40, true, true);
    EXPECT_EQ(Reopened().playerGold, 140);
    // With the last argument false the amount replaces the balance: 140 becomes 70, not 210.
    IAPHandle::GetGold(70, true, false);
    EXPECT_EQ(Reopened().playerGold, 70);
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceGoesNegativeAndCountsInFull) {
    IAPHandle::GetGold(100, true, true);
    EXPECT_TRUE(IAPHandle::IsGoldEnough(100));
    EXPECT_FALSE(IAPHandle::IsGoldEnough(101));
    // There is no clamp at zero: 100 - 250 leaves -150. Callers that must not overspend have to
    // ask IsGoldEnough first.
    IAPHandle::CostGold(250, true);
    EXPECT_EQ(Profile().playerGold, -150);
    // With a negative balance even a price of zero is refused, because the balance is compared
    // with the price and -150 is below 0.
    EXPECT_FALSE(IAPHandle::IsGoldEnough(0));
    // The task counts the full price of 250, not the 100 that was there. It needs 1000, so this
    // spend leaves it in progress.
    EXPECT_EQ(GoldTask().currentProgress, 250);
    LocalData& again = Reopened();
    EXPECT_EQ(again.playerGold, -150);
    EXPECT_EQ(GoldTask().currentProgress, 250);
}

TEST_F(WalletTest, ADeferredSpendWaitsForTheReturnToTheMenu) {
    IAPHandle::GetGold(300, true, true);
    IAPHandle::CostGold(100, false);
    EXPECT_EQ(Profile().playerGold, 200);
    // The store still holds the 300 written by the grant, while memory is already at 200.
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 300);
    Profile().SaveDataBackLoadScene();
    EXPECT_EQ(Reopened().playerGold, 200);
}

// --- Props

TEST_F(WalletTest, AGrantedPropReturnsTheNewStock) {
    // The starting stock is 3, so 3 + 2 = 5 is written. The next grant makes 6 in memory only.
    EXPECT_EQ(IAPHandle::GetProp(P::Grenade, 2, true), 5);
    EXPECT_EQ(IAPHandle::GetProp(P::Grenade, 1, false), 6);
    EXPECT_EQ(Reopened().propState.at(P::Grenade).count, 5);  // the deferred grant was not written
    // A prop the profile keeps no record of changes nothing.
    EXPECT_EQ(IAPHandle::GetProp(P::Armor, 4, true), 4);
    // The call above returned 4, yet it created no record, so the returned number alone does not
    // prove that a grant was kept.
    EXPECT_EQ(Reopened().propState.count(P::Armor), 0u);
}

// One row of the table of uses. In the first row, 2 granted and 3 in stock give 4, 3 and 2 after
// three uses: two come from the grant and one from the stock, which ends at 2.
struct UseCase {
    const char* name;
    P prop;
    std::int32_t granted;  // the battle's count before the uses
    // What CostProp returns after each single use. Its length also sets how many uses the test
    // makes.
    std::vector<std::int32_t> left;
    std::int32_t grantedAfter;
    std::int32_t stockAfter;
    std::int32_t recorded;  // uses the battle's task record holds
};

class PropUse : public WalletTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(PropUse, TakesTheBattlesGrantsFirst) {
    const UseCase& c = GetParam();
    battle_.granted[c.prop] = c.granted;
    // Taken before the uses and read after the profile is reopened, so the record must not belong
    // to the profile.
    BattleEndTaskData& record = TaskContext::Get().BattleEndTask();
    for (std::size_t i = 0; i < c.left.size(); ++i)
        EXPECT_EQ(IAPHandle::CostProp(c.prop, 1, true), c.left[i]) << "use " << i + 1;
    EXPECT_EQ(battle_.GetBuffPropState(c.prop), c.grantedAfter);
    EXPECT_EQ(Stock(c.prop), c.stockAfter);
    EXPECT_EQ(Reopened().propState.at(c.prop).count, c.stockAfter);
    // A prop without an entry counts as 0 uses, which is what the unlimited case expects. Looking
    // it up with count first also avoids adding an entry.
    EXPECT_EQ(record.propUsedData.count(c.prop) ? record.propUsedData.at(c.prop) : 0, c.recorded);
}

// Stock: 3 grenades, 2 cartridges.
INSTANTIATE_TEST_SUITE_P(
    Uses, PropUse,
    ::testing::Values(UseCase{"TwoGrantedThenTheStock", P::Grenade, 2, {4, 3, 2}, 0, 2, 3},
                      UseCase{"NoGrantUsesTheStock", P::Grenade, 0, {2, 1}, 0, 1, 2},
                      UseCase{"UnlimitedUsesNothingAndIsNotRecorded", P::Grenade, -1, {3, 3}, -1, 3, 0},
                      UseCase{"CartridgesAreNeverUsedUpButRecorded", P::Cartridge, 1, {2, 2}, 1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, AUseBeyondTheGrantTakesTheRestFromTheStock) {
    battle_.granted[P::Grenade] = 1;
    // One of the three comes from the grant and two from the stock, so 3 - 2 = 1 is left and the
    // grant is empty.
    EXPECT_EQ(IAPHandle::CostProp(P::Grenade, 3, false), 1);
    EXPECT_EQ(battle_.GetBuffPropState(P::Grenade), 0);
    EXPECT_EQ(Stock(P::Grenade), 1);
    using Props = std::map<P, FPSPropState>;
    // The use was deferred, so the store keeps the full 3 until the return to the menu.
    EXPECT_EQ(Store().Load<Props>(LocalData::QV_PropState).at(P::Grenade).count, 3);
    Profile().SaveDataBackLoadScene();
    EXPECT_EQ(Reopened().propState.at(P::Grenade).count, 1);
}

TEST_F(WalletTest, WithoutABattleAUseTakesTheStock) {
    WalletBattle::Register(nullptr);
    // With no battle registered there are no grants to draw on, so both come from the stock: 3 - 2
    // = 1.
    EXPECT_EQ(IAPHandle::CostProp(P::Grenade, 2, true), 1);
    EXPECT_EQ(Reopened().propState.at(P::Grenade).count, 1);
}

// --- Weapon energy

TEST_F(WalletTest, EnergyOfZeroOrLessUnlocksAWeaponOutright) {
    // A positive amount is added to the energy. 50 is short of the 150 this gun needs, so it stays
    // locked.
    EXPECT_EQ(IAPHandle::GetWeapon(G::AK47, 50, true), 50);
    EXPECT_FALSE(FPSWeaponState::GetWeaponIsUnlock(G::AK47));
    // Zero sets the energy to the full 150 rather than adding to the 50 already there.
    EXPECT_EQ(IAPHandle::GetWeapon(G::AK47, 0, true), 150);
    EXPECT_TRUE(FPSWeaponState::GetWeaponIsUnlock(G::AK47));
    EXPECT_EQ(IAPHandle::GetWeapon(G::M4A1, -1, false), 200);
    EXPECT_EQ(IAPHandle::GetWeapon(M::ButterflyKnife, -1, true), 100);
    EXPECT_EQ(IAPHandle::GetWeapon(M::Zombie2, 20, true), 20);
    LocalData& again = Reopened();
    EXPECT_EQ(again.shotWeaponState.at(G::AK47).energy, 150);
    // The melee grants made after it were written at once and still left it out, so an immediate
    // melee write does not carry pending gun changes along.
    EXPECT_EQ(again.shotWeaponState.at(G::M4A1).energy, 0);  // deferred, never written
    EXPECT_EQ(again.meleeWeaponState.at(M::ButterflyKnife).energy, 100);
    EXPECT_EQ(again.meleeWeaponState.at(M::Zombie2).energy, 20);
}

// --- Goods

TEST_F(WalletTest, APropGrantedAsGoodsIsWrittenWhenTheCallerAsks) {
    // A claim in the menu: written at once, so closing the game keeps it.
    IAPHandle::GetGoods(GoodsType::Grenade, 2, true, true);
    EXPECT_EQ(presenter_.shown, std::vector<std::string>{"prop Grenade 2"});
    EXPECT_EQ(Reopened().propState.at(P::Grenade).count, 5);
    // A grant that asks for the deferred save waits.
    IAPHandle::GetGoods(GoodsType::Grenade, 1, false, false);
    EXPECT_EQ(Stock(P::Grenade), 6);
    EXPECT_EQ(Reopened().propState.at(P::Grenade).count, 5);
}

TEST_F(WalletTest, ALockedGunIsUnlockedAndEquipped) {
    // The count of 1 is not taken as energy: a locked gun goes straight to its full 150. Equipping
    // it also leaves MP5 unequipped.
    IAPHandle::GetGoods(GoodsType::AK47, 1, true, true);
    EXPECT_EQ(presenter_.shown, std::vector<std::string>{"gun AK47 1"});
    LocalData& again = Reopened();
    EXPECT_EQ(again.shotWeaponState.at(G::AK47).energy, 150);
    EXPECT_TRUE(again.shotWeaponState.at(G::AK47).equiped);
    EXPECT_FALSE(again.shotWeaponState.at(G::MP5).equiped);
}

TEST_F(WalletTest, AGunThePlayerOwnsIsPaidAsItsExchangeGold) {
    // MP5 is owned from the start, so its exchange value of 120 is paid instead, and the gold
    // animation comes before the gold screen.
    IAPHandle::GetGoods(GoodsType::MP5, 1, true, true);
    EXPECT_EQ(Profile().playerGold, 120);
    EXPECT_EQ(presenter_.shown, (std::vector<std::string>{"gold flight", "gold 120"}));
    EXPECT_EQ(Reopened().playerGold, 120);
}

TEST_F(WalletTest, AZombieArmIsEquippedWithoutEnergy) {
    IAPHandle::GetGoods(GoodsType::Zombie2, 1, true, true);
    EXPECT_EQ(presenter_.shown, std::vector<std::string>{"melee Zombie2 1"});
    using Melee = std::map<M, FPSWeaponState>;
    // Read straight from the store, so this checks the map the grant wrote and not what a new
    // profile makes of it.
    const Melee stored = Store().Load<Melee>(LocalData::QV_MeleeWeaponState);
    EXPECT_TRUE(stored.at(M::Zombie2).equiped);
    EXPECT_FALSE(stored.at(M::Zombie1).equiped);
    EXPECT_EQ(stored.at(M::Zombie2).energy, 0);
}

TEST_F(WalletTest, GoldGoodsFlyToTheBalanceAndShowOnlyWhenAsked) {
    // The gold animation plays even when no screen is asked for, and the balance counts at once
    // although nothing is written yet.
    IAPHandle::GetGoods(GoodsType::Gold, 500, false, false);
    EXPECT_EQ(Profile().playerGold, 500);
    EXPECT_EQ(presenter_.shown, std::vector<std::string>{"gold flight"});
    EXPECT_EQ(Store().Load<std::int32_t>(LocalData::QV_PlayerGold, -1), 0);
}

TEST_F(WalletTest, WithoutScreensEveryGrantStillHappens) {
    // A null presenter must skip only the screens. The three grants still reach the store: 50
    // gold, the gun equipped, and 3 + 1 = 4 grenades.
    WalletPresenter::Register(nullptr);
    IAPHandle::GetGoods(GoodsType::Gold, 50, true, true);
    IAPHandle::GetGoods(GoodsType::AK47, 1, true, true);
    IAPHandle::GetGoods(GoodsType::Grenade, 1, true, true);
    LocalData& again = Reopened();
    EXPECT_EQ(again.playerGold, 50);
    EXPECT_TRUE(again.shotWeaponState.at(G::AK47).equiped);
    EXPECT_EQ(again.propState.at(P::Grenade).count, 4);
}

TEST(WalletPresenterTest, ANewRuntimeForgetsThePresenterOfTheLastOne) {
    FakePresenter presenter;
    {
        engine::Runtime first;
        WalletPresenter::Register(&presenter);
        EXPECT_EQ(WalletPresenter::Current(), &presenter);
    }
    // The facade that registered died with its runtime: a later grant must not reach it.
    engine::Runtime second;
    // The presenter object is still alive here, so the null comes from the change of runtime and
    // not from its destruction.
    EXPECT_EQ(WalletPresenter::Current(), nullptr);
}

TEST_F(WalletTest, GoodsWithoutARowGrantNothing) {
    WarningCapture warnings;
    IAPHandle::GetGoods(GoodsType::Katana, 5, true, true);
    // 67 is the numeric value of the Katana goods type. The warning is the only effect: no gold is
    // paid in its place and no screen is shown.
    EXPECT_TRUE(warnings.Mentions("no GoodsConfig row for goods 67"));
    EXPECT_EQ(Profile().playerGold, 0);
    EXPECT_TRUE(presenter_.shown.empty());
}

}  // namespace
}  // namespace profile_test
