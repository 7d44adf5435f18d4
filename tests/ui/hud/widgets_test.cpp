// Damage numbers and cost pop-ups (spawned, timed and pooled), the mine-clear ring and the prop icons.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/CostMoneyUI.h"
#include "ui/hud/DamageValueUI.h"
#include "ui/hud/MineClearUI.h"
#include "ui/hud/PropInfoUI.h"

namespace hud_test {
namespace {

// The pop-ups are spawned through the same global events a battle sends, and are then found again
// among the children of the HUD's roots.
class WidgetTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud_ = &Open();
    }
    // Inactive children are skipped, so numbers already given back do not count. The result
    // follows child order, and the tests take the last entry as the newest.
    std::vector<DamageValueUI*> Numbers() {
        std::vector<DamageValueUI*> out;
        for (engine::Transform* c : hud_->damageValueRoot->Children())
            if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->GetComponent<DamageValueUI>());
        return out;
    }
    // The event carries a pointer to a local vDamage, so it is good only while Send runs and a
    // listener must not keep it.
    static void Hit(int value, int reaction = 1) {
        vDamage d(value);
        d.reaction_id = reaction;
        bz_GlobalEvent<vDamage*, bool>::Send(EventData::BATTLE_HitDamageValueEffect, &d, false);
    }
    BattleUI* hud_ = nullptr;
};

TEST_F(WidgetTest, DamageNumbersPlayTheThreeClipsInTurnAndGoBackToThePoolAfterASecond) {
    const std::size_t before = PoolManager::HandedOutCount();
    // The clip index is static and shared by all numbers, so it is set back to make the sequence
    // independent of earlier tests.
    DamageValueUI::AniIndex = 0;
    const char* expected[] = {"DamageValueAni1", "DamageValueAni2", "DamageValueAni3", "DamageValueAni1"};
    for (int i = 0; i < 4; ++i) {
        // Only the second hit has reaction 3, the one that must be drawn in the headshot colour.
        Hit(10 + i, i == 1 ? 3 : 1);
        const auto numbers = Numbers();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(i + 1));
        DamageValueUI* n = numbers.back();
        EXPECT_TRUE(n->ani->IsPlaying(expected[i])) << i;
        EXPECT_EQ(n->txt->text(), std::to_string(10 + i));
        EXPECT_EQ(n->txt->color, i == 1 ? n->headshotColor : n->normalColor);
        // The position is scattered, so only the distance is checked: at most 10 from the point
        // (1, 1).
        EXPECT_LE((n->cacheTrans->anchoredPosition() - engine::Vector2(1, 1)).magnitude(), 10.0f + 1e-4f);
    }
    EXPECT_EQ(PoolManager::HandedOutCount(), before + 4);
    Seconds(1.05f);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(PoolManager::HandedOutCount(), before);
    // A number taken again from the pool starts afresh.
    Hit(5);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_FALSE(Numbers()[0]->isRelease);
}

// The first pop-up starts at normal speed and the second while the time scale is 0, and each keeps
// the clock it started with.
TEST_F(WidgetTest, ACostPopUpStartedWhilePausedLeavesOnRealTimeAndOneStartedBeforeOnGameTime) {
    auto popups = [&] { return ActiveWith<CostMoneyUI>(hud_->costRoot.Get()); };
    bz_GlobalEvent<std::int32_t, bool>::Send(EventData::BATTLE_CostClip2DEffect, 1, false);
    engine::Time::set_timeScale(0.0f);
    bz_GlobalEvent<std::int32_t, bool>::Send(EventData::BATTLE_CostClip2DEffect, 2, false);
    EXPECT_EQ(popups(), 2);
    // Seventy steps give about 1.17 s of real time and no game time, so only the pop-up started in
    // the pause can run out.
    for (int i = 0; i < 70; ++i) engine::Runtime::Current()->StepFrame(0.0f, 1.0f / 60.0f);
    EXPECT_EQ(popups(), 1) << "the paused one left after 1.1 s of real time";
    engine::Time::set_timeScale(1.0f);
    Seconds(1.15f);
    EXPECT_EQ(popups(), 0);
}

TEST_F(WidgetTest, ACostPopUpOutsideTheSpriteListKeepsItsPreviousIcon) {
    FPSUIControl::Instance()->ShowCostPropUI(hud_->costRoot.Get(), 3, true, 1);
    // The newest pop-up is the last child of the root.
    CostMoneyUI* popup =
        hud_->costRoot->GetChild(hud_->costRoot->childCount() - 1)->gameObject()->GetComponent<CostMoneyUI>();
    ASSERT_NE(popup, nullptr);
    const auto gold = popup->itemImg->sprite;
    ASSERT_EQ(gold, popup->typeList[1]);
    // Index 7 lies outside typeList, so the sprite stays as index 1 left it, while the text still
    // changes.
    popup->ResetAndPlay(4, false, 7);
    EXPECT_EQ(popup->itemImg->sprite, gold);
    EXPECT_EQ(popup->itemTxt->text(), "-4");
}

class MineClearTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto tpl = engine::Resources::Load<engine::Template>("Templates/UI/MineClearUI");
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests need not
        // check the template again.
        ASSERT_NE(tpl, nullptr);
        ring = engine::Instantiate(tpl)->GetComponent<MineClearUI>();
        ring->onClearComplete = [this] { ++completions; };
    }
    MineClearUI* ring = nullptr;
    int completions = 0;
};

// Time left is cut, not rounded, to hundredths: 3 - 1/60 = 2.983 gives 02:98. After 91 frames
// 1.5167 of 3 s have passed, a share of 0.5056. Each half circle fills up to 0.5, so the left one
// stands at 0.5056 / 2 = 0.2528.
TEST_F(MineClearTest, ADefuseCountsDownSecondsAndHundredthsFillsTheRingAndHidesASecondAfterCompletion) {
    ring->SetAble(true, 3.0f);
    EXPECT_TRUE(ring->clearRoot->activeSelf());
    EXPECT_EQ(ring->countDown->text(), "00:00");
    Frames(1);
    // 3 s less one frame: 2.98 s, shown as seconds and hundredths.
    EXPECT_EQ(ring->countDown->text(), "02:98");
    Frames(90);
    // 91 frames in: 1.4833 s left.
    EXPECT_EQ(ring->countDown->text(), "01:48");
    EXPECT_NEAR(ring->circleLeft->fillAmount(), 0.2528f, 1e-3f);
    EXPECT_EQ(completions, 0);
    // This brings the total to about 3.07 s, just past completion. The ring stays up until about 4
    // s, and the next wait ends at 4.12 s.
    Seconds(1.55f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ring->countDown->text(), "00:00");
    EXPECT_EQ(ring->circleRight->fillAmount(), 0.5f);
    EXPECT_EQ(ring->circleRight->color, ring->greenColor);
    EXPECT_TRUE(ring->clearRoot->activeSelf());
    Seconds(1.05f);
    EXPECT_FALSE(ring->clearRoot->activeSelf());
    EXPECT_EQ(completions, 1);
}

// The defuse is left after 2 of its 3 s. The new one must show 02:98 after a frame; had the old
// progress been kept, it would show about 00:98.
TEST_F(MineClearTest, LeavingTheVolumeEmptiesTheRingAndTheNextDefuseStartsFromNothing) {
    // Driven as the bomb's volume drives it, through the ring it finds on the pooled copy.
    IMineClearRing* seam = ring->gameObject()->GetComponent<IMineClearRing>();
    ASSERT_EQ(seam, ring);
    seam->SetAble(true, 3.0f);
    EXPECT_TRUE(seam->IsFilling());
    Seconds(2.0f);
    seam->SetAble(false, 1.0f);
    EXPECT_FALSE(seam->IsFilling());
    EXPECT_FALSE(ring->clearRoot->activeSelf());
    EXPECT_EQ(ring->circleLeft->fillAmount(), 0.0f);
    ring->SetAble(true, 3.0f);
    Frames(1);
    EXPECT_EQ(ring->countDown->text(), "02:98");
    EXPECT_EQ(completions, 0);
}

// The value is split by 100: 1234 gives 12 and 34. Negative input is shown as zero, not with a
// minus sign.
TEST(MineClearText, HundredthsAreWrittenAsSecondsAndHundredths) {
    EXPECT_EQ(MineClearUI::FormatHundredths(300), "03:00");
    EXPECT_EQ(MineClearUI::FormatHundredths(500), "05:00");
    EXPECT_EQ(MineClearUI::FormatHundredths(1234), "12:34");
    EXPECT_EQ(MineClearUI::FormatHundredths(7), "00:07");
    EXPECT_EQ(MineClearUI::FormatHundredths(-3), "00:00");
}

// This test needs no HUD, only a runtime, which must exist before the first object is created.
TEST(PropIcons, ALoneBootsIconMovesIntoTheArmourIconsPlace) {
    engine::Runtime rt;
    engine::SceneObject* root = engine::SceneObject::Create("Props");
    auto make = [&](const char* name, engine::Vector2 at) {
        // The object is created with a RectTransform, which makes the static casts here and below
        // valid.
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name, root);
        static_cast<engine::RectTransform*>(o->transform())->set_anchoredPosition(at);
        return o->AddComponent<engine::Image>();
    };
    engine::Image* armour = make("Armor", {0, 0});
    engine::Image* boots = make("Boots", {60, 0});
    // The root is off while the component is added and its icons are set, so whatever runs on
    // activation finds both icons in place.
    root->SetActive(false);
    auto* icons = root->AddComponent<PropInfoUI>();
    icons->armorIcon = armour;
    icons->bootsIcon = boots;
    root->SetActive(true);
    armour->set_enabled(false);
    icons->ResetData();
    ASSERT_EQ(icons->ableIconList.size(), 1u);
    EXPECT_EQ(static_cast<engine::RectTransform*>(boots->transform())->anchoredPosition(),
              engine::Vector2(0, 0));
    // The boots must return to 60, so their own place has to be remembered and not read from the
    // icon after it was moved.
    armour->set_enabled(true);
    icons->ResetData();
    EXPECT_EQ(static_cast<engine::RectTransform*>(boots->transform())->anchoredPosition(),
              engine::Vector2(60, 0));
}

}  // namespace
}  // namespace hud_test
