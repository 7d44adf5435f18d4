// Objective volumes: the escort checkpoint's one report per arming, the grenade volume remembering the
// player, and the bomb defusal restarting when the player steps out before the ring is full.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "bots/level/TriggerObjectives.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Gives the grenade volume a component to find through the IWeaponPickUpOffer interface. The
// override is empty because the test only compares pointers: it checks which object the volume
// remembers, not what it offers.
class WeaponsProbe : public engine::Behaviour, public IWeaponPickUpOffer {
public:
    void TriggerPickUpWeapon(bool, AIDropWeaponData*) override {}
};

// The HUD ring as the bomb drives it: each SetAble call, and a completion the test fires.
class RingProbe : public engine::Behaviour, public IMineClearRing {
public:
    // Keeps the calls in order, so a test can check the latest one and also, by the count, that
    // nothing was sent.
    std::vector<std::pair<bool, float>> calls;
    std::function<void()> done;
    bool running = false;
    void SetAble(bool able, float seconds) override {
        calls.emplace_back(able, seconds);
        running = able;
    }
    void SetCompleteCallback(std::function<void()> callback) override { done = std::move(callback); }
    bool IsFilling() const override { return running; }
    // `running` drops before the callback runs, so a bomb that asks IsFilling from inside it
    // already sees a finished ring.
    void Complete() {
        running = false;
        if (done) done();
    }
};

class Objectives : public bottest::BotWorld {
protected:
    static engine::BoxCollider* Volume(SceneObject* o) {
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({2, 2, 2});
        return box;
    }
    // The kinematic body keeps physics from moving the figure, so it stays where a test puts it
    // through its transform.
    SceneObject* Visitor(const char* name, Vector3 feet, const char* tag = "Player") {
        SceneObject* v = Figure(name, feet, tag);
        v->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        return v;
    }
    // The tests allow three frames for a changed position to be noticed as an entry or an exit.
    void Advance(int frames = 3) {
        for (int i = 0; i < frames; ++i) rt.StepFrame();
    }
};

TEST_F(Objectives, AnEscortCheckpointReportsTheFirstArrivalAfterEachReset) {
    const auto tpl = engine::Template::FromBuilder("Escort", [](SceneObject& root) {
        SceneObject* beam = SceneObject::Create("Beam", &root);
        SceneObject* point = SceneObject::Create("Checkpoint", &root);
        point->transform()->set_localPosition({0, 1, 0});
        Volume(point);
        auto* action = point->AddComponent<TriggerAction>();
        action->triggerTags = {"CompanionAI"};
        auto* escort = root.AddComponent<TriggerEscort>();
        escort->beamFx = beam;
        // The links point at objects inside the template. The test reads them back from the
        // instantiated copy, so it looks at that copy's own beam and action.
        escort->trigger = action;
    });
    auto* escort = engine::Instantiate(tpl)->GetComponent<TriggerEscort>();
    SceneObject* beam = escort->beamFx.Get();
    TriggerAction* action = escort->trigger.Get();
    // The builder never switched these off, so the escort itself must have put the beam out and
    // disabled the action.
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FALSE(action->enabled());
    std::vector<SceneObject*> arrivals;
    escort->onEnterTrigger = [&](SceneObject* o) { arrivals.push_back(o); };

    Visitor("early", {0, 0, 0}, "CompanionAI");
    Advance();
    EXPECT_TRUE(arrivals.empty()) << "idle until reset";
    // The early visitor has to be gone before the reset, or it would already stand in the volume
    // as it is armed and could count as the first arrival.
    engine::Destroy(SceneObject::Find("early"));
    Advance();

    escort->ResetTrigger();
    EXPECT_TRUE(beam->activeSelf());
    SceneObject* first = Visitor("first", {0.3f, 0, 0}, "CompanionAI");
    Advance();
    // The first arrival has already disarmed the checkpoint, so this second one, with the right
    // tag and in reach, must not be added to `arrivals`.
    Visitor("second", {-0.3f, 0, 0}, "CompanionAI");
    Advance();
    EXPECT_EQ(arrivals, (std::vector<SceneObject*>{first}));
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FALSE(action->enabled());
}

TEST_F(Objectives, TheGrenadeVolumeRemembersThePlayerUntilAnyExit) {
    SceneObject* o = SceneObject::Create("Grenades");
    Volume(o);
    auto* g = o->AddComponent<TriggerGrenade>();
    g->triggerTags = {"Player"};
    SceneObject* player = Visitor("Player", {0, -0.9f, 0});
    // The weapons component sits on a child of the player, so the volume has to search below the
    // object that entered.
    auto* weapons = SceneObject::Create("Weapons", player)->AddComponent<WeaponsProbe>();
    Advance();
    EXPECT_EQ(g->enterPlayer.Get(), nullptr) << "unarmed";
    // Leaving before the volume is armed makes the next move inside a fresh entry.
    player->transform()->set_position({10, 0, 0});
    Advance();

    g->InitDropWeapon(3, FPSThrowWeaponType::M67, 1, 2);
    EXPECT_EQ(g->throwWeapon, FPSThrowWeaponType::M67);
    player->transform()->set_position({0, -0.9f, 0});
    Advance();
    EXPECT_EQ(g->enterPlayer.Get(), weapons);
    // `enterActive` reads as "ready for an entry": false while the player is remembered, true
    // again after the exit, and false once the weapon is released.
    EXPECT_FALSE(g->enterActive);
    player->transform()->set_position({10, 0, 0});
    Advance();
    EXPECT_EQ(g->enterPlayer.Get(), nullptr);
    EXPECT_TRUE(g->enterActive);
    g->ReleaseDropWeapon();
    EXPECT_EQ(g->throwWeapon, FPSThrowWeaponType::None);
    EXPECT_FALSE(g->enterActive);
}

// Sets up a bomb with its ring template, its C4 child and a player waiting outside. SetUp stops
// after InitData, so each test arms the bomb itself with ResetTrigger.
class BombDefusal : public Objectives {
protected:
    void SetUp() override {
        Objectives::SetUp();
        ring = engine::Template::FromBuilder("MineClearRing",
                                             [](SceneObject& r) { r.AddComponent<RingProbe>(); });
        SceneObject* o = SceneObject::Create("Bomb");
        Volume(o);
        c4 = SceneObject::Create("C4", o);
        bomb = o->AddComponent<TriggerMineClear>();
        bomb->mineClearUIObj = ring;
        bomb->c4Obj = c4;
        bomb->triggerTags = {"Player"};
        // Bit 8 alone is set, so the mask admits layer 8 and refuses a visitor on layer 9.
        bomb->triggerMask = 1 << 8;
        bomb->onClearMine = [this](TriggerMineClear* t) { cleared.push_back(t); };
        // These 4 seconds come back later as the fill time in SetAble(true, 4).
        bomb->InitData(4.0f);
        player = Visitor("Player", {10, 0, 0});
    }
    // Null while the bomb holds no ring, which is the case before ResetTrigger and again after
    // ReleaseTrigger. Tests that go on to use the result assert on it first.
    RingProbe* Ring() {
        return bomb->mineClearUI.Get() ? bomb->mineClearUI.Get()->GetComponent<RingProbe>() : nullptr;
    }
    void Step(Vector3 feet) {
        player->transform()->set_position(feet);
        Advance();
    }

    std::shared_ptr<engine::Template> ring;
    TriggerMineClear* bomb = nullptr;
    SceneObject* c4 = nullptr;
    SceneObject* player = nullptr;
    std::vector<TriggerMineClear*> cleared;
};

TEST_F(BombDefusal, StaysInertUntilResetThenRestartsTheRingOnEveryNewEntry) {
    Step({0, -0.9f, 0});
    EXPECT_EQ(bomb->mineClearUI.Get(), nullptr) << "inert after InitData";
    // Steps out again so that the entry after the reset is a new one.
    Step({10, 0, 0});

    bomb->ResetTrigger();
    RingProbe* r = Ring();
    ASSERT_NE(r, nullptr);
    // The reset itself sends one stop call, so later counts start from 1 and not from 0.
    EXPECT_EQ(r->calls, (std::vector<std::pair<bool, float>>{{false, 1.0f}}));
    EXPECT_TRUE(c4->activeSelf());
    Step({0, -0.9f, 0});
    EXPECT_EQ(r->calls.back(), (std::pair<bool, float>{true, 4.0f}));
    Step({10, 0, 0});  // out before the ring is full
    EXPECT_EQ(r->calls.back(), (std::pair<bool, float>{false, 1.0f}));
    EXPECT_TRUE(bomb->enterActive);
    Step({0, -0.9f, 0});
    EXPECT_EQ(r->calls.back(), (std::pair<bool, float>{true, 4.0f})) << "the full time again";
    EXPECT_TRUE(cleared.empty());

    r->Complete();
    EXPECT_EQ(cleared, (std::vector<TriggerMineClear*>{bomb}));
    EXPECT_FALSE(c4->activeSelf());
    // The count is taken after completion. Comparing only the last call would miss a repeated call
    // with equal values.
    const std::size_t calls = r->calls.size();
    Step({10, 0, 0});
    Step({0, -0.9f, 0});
    EXPECT_EQ(r->calls.size(), calls) << "a cleared bomb ignores entries and exits";

    bomb->ReleaseTrigger();
    EXPECT_EQ(bomb->mineClearUI.Get(), nullptr);
    // `r` can still be read here because the ring was handed back and switched off, not destroyed.
    // Its callback must be empty by then, or the next user of the pooled ring could call into this
    // bomb.
    EXPECT_FALSE(r->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_FALSE(static_cast<bool>(r->done));
}

TEST_F(BombDefusal, OnlyAcceptedVisitorsStartOrStopTheRing) {
    bomb->ResetTrigger();
    RingProbe* r = Ring();
    ASSERT_NE(r, nullptr);
    SceneObject* bot = Visitor("Bot", {0, -0.9f, 0}, "Enemy");
    // The bot fails both filters, by its tag "Enemy" and by its layer 9.
    bot->set_layer(9);
    Advance();
    // The single call is the one from the reset, so the bot's entry added none.
    EXPECT_EQ(r->calls.size(), 1u);
    Step({0.2f, -0.9f, 0});
    ASSERT_TRUE(r->running);
    // The bot leaves while the player is still inside. If exits were not filtered like entries,
    // this would stop the player's ring.
    bot->transform()->set_position({-10, 0, 0});
    Advance();
    EXPECT_TRUE(r->running) << "a refused visitor leaving changes nothing";
}

}  // namespace
