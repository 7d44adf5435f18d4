// The facade's held screens and missing screens, the radio guard, the bot controller's rosters and drops,
// and the player controller's switch and healing.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "flow/audio/BattleRadioControl.h"
#include "flow/audio/FPSBattleAudioControl.h"
#include "tests/flow/battle/FlowFixture.h"

namespace flow_test {
namespace {

using ControllersTest = FlowTest;

TEST_F(ControllersTest, ASecondHudOpenLeavesExactlyOneHudOpen) {
    auto* ui = FPSUIControl::Instance();
    ui->ShowBattleStateUI();
    engine::SceneObject* first = ui->battleStateUI.Get();
    ui->ShowBattleStateUI();
    ASSERT_NE(ui->battleStateUI.Get(), nullptr);
    EXPECT_EQ(FakeHud::resets, 2);
    // The first went back to its pool switched off.
    EXPECT_EQ(FakeHud::actives, std::vector<bool>{false});
    if (first != ui->battleStateUI.Get()) {
        EXPECT_FALSE(first->activeSelf());
    }
    ui->HideBattleStateUI();
    ui->HideBattleStateUI();
    EXPECT_EQ(ui->BattleStateUI(), nullptr);
}

TEST_F(ControllersTest, ScreensThatAreNotThereAnswerAsTheScreenWould) {
    auto* ui = FPSUIControl::Instance();
    int closes = 0;
    std::vector<bool> answers;
    ui->ShowTipsUI("hello");
    ui->ShowSignIn([&closes] { ++closes; });
    ui->ShowUnlockUI(
        FPSPropType::Grenade, [&closes] { ++closes; }, 2, 0.0f);
    ui->ShowUnlockUI(
        100, true, [&closes] { ++closes; }, 0.0f);
    ui->OpenWeaponRewardUI([&answers](bool b) { answers.push_back(b); }, FPSShooterWeaponType::AK47);
    ui->ShowGuideHand(FunGuideOpenState::Level, nullptr, [&answers](bool b) { answers.push_back(b); });
    ui->TryShowInterstitialAd(LogAdType::None, nullptr, true, 0);
    ui->TryShowInterstitialAd(
        LogAdType::None, [&closes] { ++closes; }, true, 0);
    // Before the star function is unlocked the flight calls back at once.
    ui->PlayStarAni(
        3, nullptr, [&closes] { ++closes; }, true);
    EXPECT_EQ(closes, 5);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    ui->ShowSkyscraperResUI(GameOverState::TERWin,
                            [&answers](GameOverState s) { answers.push_back(s == GameOverState::TERWin); });
    EXPECT_EQ(answers.back(), true);
}

TEST_F(ControllersTest, TheRadioRefusesRepeatsAndWaitsStrictlyLongerThanTheMinimum) {
    RadioData damage;
    damage.audioType = RadioType::GetDamage;
    damage.minDuraion = 2;
    RadioData find = damage;
    find.audioType = RadioType::FindEnemy;
    AssetsData::Prefabs->audioAssets.pvpRadioData = {damage, find};
    BattleData::Mode.IsPVPMode = true;
    auto* radio = BattleRadioControl::Instance();
    radio->ClearData();
    // The interval is measured on the game's real-time clock, never the wall clock: the same seed plays the
    // same call-outs (and the random draws that pick their sounds) in every run.
    engine::Clock::SetFixedSeconds(1710302400);
    radio->TryPlayRadio(RadioType::GetDamage, "a");  // the first always passes
    EXPECT_EQ(radio->lastRadioType, RadioType::GetDamage);
    EXPECT_FALSE(radio->CanPlayRadio(RadioType::GetDamage));
    engine::Clock::SetFixedSeconds(1710302400 + 10);
    Seconds(1.5f);
    radio->TryPlayRadio(RadioType::FindEnemy, "b");  // inside the minimum: refused, whatever the wall clock
    EXPECT_EQ(radio->lastRadioType, RadioType::GetDamage);
    Seconds(1.0f);
    radio->TryPlayRadio(RadioType::FindEnemy, "b");
    EXPECT_EQ(radio->lastRadioType, RadioType::FindEnemy);
    engine::Clock::SetFixedSeconds(1710302400);
    Seconds(2.5f);
    radio->TryPlayRadio(RadioType::GetDamage, "a");  // the wall clock going back stops nothing
    EXPECT_EQ(radio->lastRadioType, RadioType::GetDamage);
    // Not in missions, nor for a zombie player.
    BattleData::Mode.IsPVPMode = false;
    EXPECT_FALSE(radio->CanPlayRadio(RadioType::FindEnemy));
    BattleData::Mode.IsPVPMode = true;
    BattleData::Settlement.PlayerIsZombie = true;
    EXPECT_FALSE(radio->CanPlayRadio(RadioType::FindEnemy));
    BattleData::Settlement.PlayerIsZombie = false;
    BattleData::Mode.IsPVPMode = false;
}

TEST_F(ControllersTest, DropsAreCountedPerBattleAndCappedOldestFirst) {
    BattleData::InitData(LevelType::Mission, 1);
    Register("Test/Flow/Drop", [](engine::SceneObject&) {});
    AssetsData::Prefabs->teamAssets.AIDropWeaponRoot.prefab.path = "Test/Flow/Drop";
    auto* ai = FPSAIControl::Instance();
    ai->SetActive(true);
    EXPECT_EQ(ai->SpawnAIDropWeapon({}, AIWeaponType::None, 1, 1, 4), nullptr);
    EXPECT_EQ(ai->SpawnAIDropWeapon({}, AIWeaponType::P2000, 1, 1, 4), nullptr);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(ai->SpawnAIDropWeapon({}, AIWeaponType::AK47, 30, 60, 4)->dropID);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ai->aiDropWeapons->size(), 4u);
    // Switching on again (the zombie player's restart) keeps the drops and the one registration.
    ai->SetActive(true);
    EXPECT_EQ(ai->aiDropWeapons->size(), 4u);
    EXPECT_EQ(ai->SpawnAIDropWeapon({}, AIWeaponType::AK47, 30, 60, -1)->dropID, 6);
    ai->SetActive(false);
    EXPECT_EQ(ai->aiDropWeapons, nullptr);
    ai->SetActive(true);
    EXPECT_EQ(ai->SpawnAIDropWeapon({}, AIWeaponType::AK47, 30, 60, -1)->dropID, 1);
    ai->SetActive(false);
}

TEST_F(ControllersTest, TheSpectatorTurnCyclesThroughLivingTeamMates) {
    auto* ai = FPSAIControl::Instance();
    EXPECT_EQ(ai->GetActiveCTAI(), nullptr);
    EXPECT_EQ(ai->watcherAIIndex, 0);
    std::vector<engine::SceneObject*> mates;
    for (const char* name : {"A", "B", "C"}) {
        mates.push_back(engine::SceneObject::Create(name));
        ai->activePersonCTObjs.emplace_back(mates.back());
    }
    std::vector<engine::Transform*> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(ai->GetActiveCTAI());
    EXPECT_EQ(seen, (std::vector<engine::Transform*>{mates[0]->transform(), mates[1]->transform(),
                                                     mates[2]->transform(), mates[0]->transform()}));
    ai->activePersonCTObjs.clear();
}

TEST_F(ControllersTest, BotsLeaveTheRostersAtDeathAndAllGoAtOnce) {
    BattleData::InitData(LevelType::Mission, 1);
    auto* ai = FPSAIControl::Instance();
    AISingleTData record;
    int deaths = 0;
    auto* t = ai->SpwanPersonAI(
        record, nullptr, FactionType::T, [&deaths](vDamage&, engine::SceneObject*) { ++deaths; }, nullptr);
    auto* ct = ai->SpwanPersonAI(record, nullptr, FactionType::CT, nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ai->totalActivePersonObjs.size(), 2u);
    Frames(1);  // the bots start (their health fills)
    t->GetComponent<vControlAI>()->KillSelf("x");
    EXPECT_EQ(ai->activePersonTObjs.size(), 0u);
    EXPECT_EQ(ai->totalUnActiveObjes.size(), 1u);
    EXPECT_EQ(ai->totalActivePersonObjs.size(), 1u);
    ai->ReleaseAllAIObject();
    EXPECT_TRUE(ai->totalUnActiveObjes.empty());
    EXPECT_TRUE(ai->activePersonCTObjs.empty());
    EXPECT_FALSE(t->activeSelf());
    EXPECT_FALSE(ct->activeSelf());
    // A pooled bot carries no stale death listener into its next life.
    EXPECT_EQ(t->GetComponent<vControlAI>()->onDead().Count(), 0u);
}

}  // namespace
}  // namespace flow_test
