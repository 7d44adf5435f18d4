// The battle HUD's events: each changes what it should, live or off as each event requires; the health
// colours, the flash and the attacker arrow over time.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/CostMoneyUI.h"
#include "ui/hud/DamageValueUI.h"
#include "ui/hud/KillInfoUI.h"

namespace hud_test {
namespace {

// One row per event. shows has to be false on a freshly opened HUD and turn true through send
// alone, so each row looks at something that its own event changes.
struct EventCase {
    const char* name;
    // Whether the event still takes effect while the HUD is off.
    bool appliesWhileOff;
    // The fixture is handed in so that a row could use it; the present rows work through globals
    // and static helpers.
    std::function<void(HudTest&)> send;
    // Whether the HUD shows the event's effect.
    std::function<bool(BattleUI&)> shows;
};

// gtest finds this by argument lookup and prints the row's name in its output instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const EventCase& c) {
    return os << c.name;
}

// Gives the plain pointer behind a weak reference. The health row uses it unchecked, so the text
// must be wired.
engine::Text* TextOf(const engine::Weak<engine::Text>& t) {
    return t.Get();
}

// The rows that do not apply while the HUD is off are the arrow, the feed lines, the damage number
// and the cost pop-ups. The others keep their effect, so it is there when the HUD returns. Rows
// that read BattleData or the player's health write the new value first, because their event does
// not carry it.
const EventCase kEvents[] = {
    {"health", true,
     [](HudTest&) {
         // The unchecked cast relies on the fixture having installed a TestHealth on the player.
         // Health 42 should give the text "42" and a bar of 0.42, that is, a share of 100.
         static_cast<TestHealth*>(FPSPlayerControl::Instance()->playerHealthMgr.Get())
             ->set_currentHealth(42.0f);
         bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
     },
     [](BattleUI& hud) { return TextOf(hud.lifeTxt)->text() == "42" && hud.lifeImage->value() == 0.42f; }},
    {"hit flash", true, [](HudTest&) { bz_GlobalEvent<>::Send(EventData::BATTLE_GetDamage2DEffect); },
     [](BattleUI& hud) { return hud.isInDamageEff && hud.damageImage->enabled(); }},
    {"attacker arrow", false,
     [](HudTest&) {
         // The payload is the attacker's position relative to a player facing +z, here ten units
         // to the right.
         bz_GlobalEvent<engine::Vector3>::Send(EventData::BATTLE_UpdateDamageDir, engine::Vector3(10, 0, 0));
     },
     [](BattleUI& hud) { return hud.damageDirImg->enabled(); }},
    {"revive count-down", true,
     [](HudTest&) { bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_UpdateReviveCountDown, 3); },
     [](BattleUI& hud) { return hud.countdownTxt->enabled() && hud.countdownTxt->text() == "3"; }},
    {"invincibility bar", true,
     [](HudTest&) { bz_GlobalEvent<float>::Send(EventData::BATTLE_UpdateInvincibleCountDown, 0.5f); },
     [](BattleUI& hud) {
         // Both the panel and the slider are checked, since a value set on a hidden panel would
         // not be seen.
         return hud.reviveProgressUI->activeSelf() && hud.reviveProgressSlider->value() == 0.5f;
     }},
    {"zombie count-down", true,
     [](HudTest&) { bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_UpdateZombieCountDown, 2); },
     [](BattleUI& hud) {
         return hud.levelInfo->zombieCountDowmUI->activeSelf() &&
                hud.levelInfo->zombieCountdownTxt->text() == "2";
     }},
    {"header refresh", true,
     [](HudTest&) {
         // The event carries only the level type, so the count must be stored first for the
         // refresh to pick up the 2 of "2/1".
         BattleData::Settlement.KillCount = 2;
         bz_GlobalEvent<LevelType>::Send(EventData::BATTLE_UpdateLevelModeUI, LevelType::Mission);
     },
     [](BattleUI& hud) { return hud.levelInfo->KillCount->text() == "2/1"; }},
    {"zombie skill", true, [](HudTest&) { bz_GlobalEvent<>::Send(EventData::BATTLE_ZombieSkill2DEffect); },
     [](BattleUI& hud) {
         return hud.levelInfo->isInZombieSkillEff && hud.levelInfo->zombieEffectImage->enabled();
     }},
    {"kill line", false, [](HudTest&) { HudTest::Kill(true, "Hero", "Alder"); },
     [](BattleUI& hud) { return hud.killInfo->activeCount == 1; }},
    {"radio line", false,
     [](HudTest&) {
         // Name and message travel as two plain C strings; literals stay valid however long the
         // line is shown.
         bz_GlobalEvent<const char*, const char*>::Send(EventData::BATTLE_AddRadioInfo, "Birch",
                                                        "Enemy spotted");
     },
     [](BattleUI& hud) { return hud.killInfo->activeCount == 1; }},
    {"damage number", false,
     [](HudTest&) {
         // The damage lives only until this lambda returns and shows runs after that, so the
         // number has to take what it needs during Send.
         vDamage d(15);
         d.armorCoefficient = 0.5f;
         bz_GlobalEvent<vDamage*, bool>::Send(EventData::BATTLE_HitDamageValueEffect, &d, true);
     },
     [](BattleUI& hud) {
         // shows also runs before the event, when the root has no child yet, so the count is
         // checked before GetChild(0).
         auto* number = hud.damageValueRoot->childCount() > 0
                            ? hud.damageValueRoot->GetChild(0)->gameObject()->GetComponent<DamageValueUI>()
                            : nullptr;
         // 15 on an armoured target with coefficient 0.5: 7.5, truncated.
         return number != nullptr && number->txt->text() == "7";
     }},
    {"clip cost pop-up", false,
     [](HudTest&) { bz_GlobalEvent<std::int32_t, bool>::Send(EventData::BATTLE_CostClip2DEffect, 1, true); },
     [](BattleUI& hud) {
         // Clip and gold pop-ups hang under the same root, and the first child is taken. Each test
         // sends a single event, so that child is the pop-up in question.
         auto* popup = hud.costRoot->childCount() > 0
                           ? hud.costRoot->GetChild(0)->gameObject()->GetComponent<CostMoneyUI>()
                           : nullptr;
         // The sign is not in the payload: 1 with the flag true reads "+1", while the gold event's
         // 30 reads "-30".
         return popup != nullptr && popup->itemTxt->text() == "+1";
     }},
    {"gold pop-up", false,
     [](HudTest&) { bz_GlobalEvent<std::int32_t>::Send(EventData::BATTLE_AddCostGoldInfo, 30); },
     [](BattleUI& hud) {
         auto* popup = hud.costRoot->childCount() > 0
                           ? hud.costRoot->GetChild(0)->gameObject()->GetComponent<CostMoneyUI>()
                           : nullptr;
         return popup != nullptr && popup->itemTxt->text() == "-30";
     }},
    {"buff strip", true,
     [](HudTest&) {
         // The player must own the buff before the event, which only tells the strip to rebuild
         // itself from the player's list.
         BattleData::Player.AddBuff(10101);
         bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
     },
     [](BattleUI& hud) {
         // The strip's list is null until it has been built, so it is tested before its size.
         return hud.buffState->buffItemList != nullptr && hud.buffState->buffItemList->size() == 1;
     }},
};

// Pairs each row with the HUD live and off: 14 events give 28 tests.
class HudEventTest : public HudTest, public ::testing::WithParamInterface<std::tuple<EventCase, bool>> {};

TEST_P(HudEventTest, EachEventTakesEffectLiveAndOnlyTheStateEventsWhileOff) {
    const auto& [c, live] = GetParam();
    BattleUI& hud = Open(live);
    // Without this check a row whose effect was already visible would pass even if its event did
    // nothing.
    ASSERT_FALSE(c.shows(hud)) << "nothing shows before the event";
    c.send(*this);
    // The kill line, for example, expects true when live and false when off; health expects true
    // both times.
    const bool expected = live || c.appliesWhileOff;
    EXPECT_EQ(c.shows(hud), expected) << (live ? "live" : "off");
}

// Bool supplies the live flag with both values, and Combine crosses it with the table.
INSTANTIATE_TEST_SUITE_P(Events, HudEventTest,
                         ::testing::Combine(::testing::ValuesIn(kEvents), ::testing::Bool()));

// One HUD takes the three values in turn, so text, bar and colour must follow each event with
// nothing kept from the one before.
TEST_F(HudTest, HealthTakesTheLowColourOnlyBelowThirtyPercentAndNeverShowsBelowZero) {
    BattleUI& hud = Open();
    struct Row {
        float health;
        const char* text;
        float bar;
        bool low;
    };
    // 30.0 sits on the limit and keeps the normal colour. 29.9 is below it: the text is cut to
    // "29" rather than rounded, while the bar keeps 0.299. -5 is held at 0 in both text and bar.
    for (const Row& r :
         {Row{30.0f, "30", 0.3f, false}, Row{29.9f, "29", 0.299f, true}, Row{-5.0f, "0", 0.0f, true}}) {
        SCOPED_TRACE(r.health);
        health->set_currentHealth(r.health);
        bz_GlobalEvent<>::Send(EventData::BATTLE_UpdatePlayerHealth);
        EXPECT_EQ(hud.lifeTxt->text(), r.text);
        // The bar is a quotient of floats, so it is compared with a small tolerance.
        EXPECT_NEAR(hud.lifeImage->value(), r.bar, 1e-5f);
        const engine::Color want = r.low ? hud.deadColor : hud.healthColor;
        EXPECT_EQ(hud.lifeTxt->color, want);
        EXPECT_EQ(hud.lifeValueIcon->color, want);
    }
}

TEST_F(HudTest, AFlashFadesOverHalfASecondAndWaitsFrozenWhileTheHudIsOff) {
    BattleUI& hud = Open();
    bz_GlobalEvent<>::Send(EventData::BATTLE_GetDamage2DEffect);
    EXPECT_EQ(hud.damageImage->color, hud.startColor);
    // Halfway through the fade the alpha must have left 1 and still be above 0.1. The next 0.3
    // seconds bring the total to 0.55, past the half second.
    Seconds(0.25f);
    EXPECT_TRUE(hud.isInDamageEff);
    EXPECT_LT(hud.damageImage->color.a, 1.0f);
    EXPECT_GT(hud.damageImage->color.a, 0.1f);
    Seconds(0.3f);
    EXPECT_FALSE(hud.isInDamageEff);
    EXPECT_FALSE(hud.damageImage->enabled());

    // Off: the flash starts but does not advance.
    FPSUIControl::Instance()->SetBattleStateUIActive(false);
    bz_GlobalEvent<>::Send(EventData::BATTLE_GetDamage2DEffect);
    Seconds(1.0f);
    // A whole second passes, twice the length of the fade, yet the flash is still pending with its
    // timer at 0, so it can play in full later.
    EXPECT_TRUE(hud.isInDamageEff);
    EXPECT_EQ(hud.damageDt, 0.0f);
}

TEST_F(HudTest, TheArrowTurnsToTheLatestAttackerAndHidesASecondAfterTheFirstHit) {
    BattleUI& hud = Open();
    // Facing +z: an attacker on the right is 90 degrees clockwise.
    bz_GlobalEvent<engine::Vector3>::Send(EventData::BATTLE_UpdateDamageDir, engine::Vector3(10, 0, 0));
    // Angles about z count anticlockwise, so a clockwise quarter turn reads -90 and an attacker on
    // the left reads +90.
    EXPECT_NEAR(hud.damageV3.z, -90.0f, 1e-3f);
    Seconds(0.5f);
    // The second hit turns the arrow but does not restart its timer. After 0.5 + 0.55 = 1.05
    // seconds the arrow is gone, although only 0.55 have passed since this hit.
    bz_GlobalEvent<engine::Vector3>::Send(EventData::BATTLE_UpdateDamageDir, engine::Vector3(-10, 0, 0));
    EXPECT_NEAR(hud.damageV3.z, 90.0f, 1e-3f);
    EXPECT_TRUE(hud.damageDirImg->enabled());
    Seconds(0.55f);
    EXPECT_FALSE(hud.damageDirImg->enabled()) << "hidden one second after the first hit";
}

TEST_F(HudTest, AHeadShotKillByABotShowsTheMarkInTheFeedButNoBadge) {
    BattleUI& hud = Open();
    // The killer is not the player, whose name in these tests is "Hero". The feed takes kills by
    // others too, while the badge count stays at 0.
    Kill(true, "Cedar", "Alder", 3);
    ASSERT_EQ(hud.killInfo->activeCount, 1);
    auto* line = hud.killInfo->activeItems.front()->GetComponent<KillInfoItem>();
    EXPECT_TRUE(line->headshotIcon->enabled());
    EXPECT_EQ(hud.killIconUI->killCount, 0);
}

TEST_F(HudTest, ClosingTheHudReturnsItAndEverythingItShowedToTheirPools) {
    // Taken before the HUD opens, so that the HUD itself is part of what has to come back.
    const std::size_t before = PoolManager::HandedOutCount();
    Open();
    Kill(true, "Hero", "Alder");
    vDamage d(20);
    bz_GlobalEvent<vDamage*, bool>::Send(EventData::BATTLE_HitDamageValueEffect, &d, false);
    bz_GlobalEvent<std::int32_t, bool>::Send(EventData::BATTLE_CostClip2DEffect, 1, false);
    BattleData::Player.AddBuff(10101);
    bz_GlobalEvent<>::Send(EventData::MODE_UpdateBuff);
    // Makes sure that at least four objects are out. Without it, equal counts after closing could
    // simply mean that little had been shown.
    EXPECT_GT(PoolManager::HandedOutCount(), before + 3);
    FPSUIControl::Instance()->HideBattleStateUI();
    EXPECT_EQ(PoolManager::HandedOutCount(), before);
    // The closed HUD no longer listens.
    Kill(true, "Hero", "Birch");
    EXPECT_EQ(PoolManager::HandedOutCount(), before);
}

}  // namespace
}  // namespace hud_test
