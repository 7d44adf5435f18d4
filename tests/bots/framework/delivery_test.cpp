/*
 * Checks how a hit reaches the object it strikes: which components are told, in what order, with
 * what value and from which side. Small recorder components append a line per call to a shared
 * log, and the tests compare whole logs, so a missing, extra or misplaced delivery shows. One
 * group calls the two ApplyDamage helpers on bare objects, one feeds HitAngle with points around a
 * turned transform, and one sends hits to a body part that scales them for a health controller.
 * Recorders need their log pointer set before the first hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bots/framework/vDamageHelper.h"
#include "bots/framework/vDamageReceiver.h"
#include "bots/framework/vHealthController.h"
#include "bots/framework/vRagdoll.h"
#include "engine/core/Transform.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;
using engine::Vector3;

// A receiver that records the hits and attackers it gets, by name.
class Recorder : public engine::Behaviour, public vIDamageReceiver, public vIAttackReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    vOnReceiveDamage events;
    vOnReceiveDamage& onReceiveDamage() override { return events; }
    // The qualified call picks the engine base's version; an unqualified one would find this
    // override again and recurse without end.
    engine::Transform* transform() const override { return Behaviour::transform(); }
    SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    void TakeDamage(vDamage* d) override {
        log->push_back(label + " take " + std::to_string(d->damageValue));
    }
    void OnReceiveAttack(vDamage* d, vIMeeleFighter* a) override {
        log->push_back(label + " attack " + std::to_string(d->damageValue) + (a ? " with attacker" : ""));
    }
};

// Takes damage but is no attack receiver, so an object carrying only these shows the fallback
// delivery. A victim, if set, is destroyed inside TakeDamage, while the caller is still working
// through the receivers.
class PlainRecorder : public engine::Behaviour, public vIDamageReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    vOnReceiveDamage events;
    bool destroyNext = false;
    engine::Component* victim = nullptr;
    vOnReceiveDamage& onReceiveDamage() override { return events; }
    engine::Transform* transform() const override { return Behaviour::transform(); }
    SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    void TakeDamage(vDamage* d) override {
        log->push_back(label + " take " + std::to_string(d->damageValue));
        if (victim != nullptr) engine::Destroy(victim);
    }
};

class Fighter : public engine::Behaviour, public vIMeeleFighter {
public:
    engine::Transform* transform() const override { return Behaviour::transform(); }
    SceneObject* gameObject() const override { return Behaviour::gameObject(); }
    void OnRecoil(int32_t) override {}
};

class DeliveryTest : public BotWorld {
protected:
    std::vector<std::string> log;
};

// The plain receiver is added first, so component order alone would favour it. The single log line
// proves that an attack receiver takes the whole hit: neither plain nor the attack receiver's own
// TakeDamage runs.
TEST_F(DeliveryTest, AnAttackReceiverTakesTheHitBeforeAnyDamageReceiver) {
    SceneObject* o = SceneObject::Create("Crate");
    auto* plain = o->AddComponent<PlainRecorder>();
    plain->log = &log;
    plain->label = "plain";
    auto* attack = o->AddComponent<Recorder>();
    attack->log = &log;
    attack->label = "attack";
    auto* fighter = SceneObject::Create("Knife")->AddComponent<Fighter>();
    vDamage d(12);
    vIMeeleFighterHelper::ApplyDamage(o, &d, fighter);
    EXPECT_EQ(log, (std::vector<std::string>{"attack attack 12 with attacker"}));

    log.clear();
    // This helper gives the attack interface no preference, so the same two components are both
    // reached through TakeDamage.
    vDamageHelper::ApplyDamage(o, &d);
    EXPECT_EQ(log, (std::vector<std::string>{"plain take 12", "attack take 12"})) << "component order";
    log.clear();
    vIMeeleFighterHelper::ApplyDamage(nullptr, &d, fighter);
    vIMeeleFighterHelper::ApplyDamage(o, nullptr, fighter);
    vDamageHelper::ApplyDamage(o, nullptr);
    EXPECT_TRUE(log.empty());
}

// The delivery must survive a component going away under it: c was there when the hit began, but
// must not be called once b has destroyed it.
TEST_F(DeliveryTest, WithoutAnAttackReceiverEveryDamageReceiverGetsIt) {
    SceneObject* o = SceneObject::Create("Barrel");
    auto* a = o->AddComponent<PlainRecorder>();
    auto* b = o->AddComponent<PlainRecorder>();
    auto* c = o->AddComponent<PlainRecorder>();
    a->log = b->log = c->log = &log;
    a->label = "a";
    b->label = "b";
    c->label = "c";
    b->victim = c;  // b destroys c during the delivery
    vDamage d(7);
    vIMeeleFighterHelper::ApplyDamage(o, &d, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a take 7", "b take 7"}));
}

TEST_F(DeliveryTest, AnObjectWithManyReceiversDeliversToEachOnceInOrderEvenWhenOneGoes) {
    // More receivers than the delivery holds on the stack: the rest go by the list, in the same order.
    SceneObject* o = SceneObject::Create("Wall");
    std::vector<PlainRecorder*> parts;
    std::vector<std::string> expected;
    // Parts r0 to r10. r9 is missing from the expected lines because r2 destroys it well before
    // its turn; r10 must still follow r8, so the gap may not end the delivery early.
    for (int i = 0; i < 11; ++i) {
        auto* r = o->AddComponent<PlainRecorder>();
        r->log = &log;
        r->label = "r" + std::to_string(i);
        parts.push_back(r);
        if (i != 9) expected.push_back(r->label + " take 3");
    }
    parts[2]->victim = parts[9];  // destroyed before its turn, past the stack's share
    vDamage d(3);
    vDamageHelper::ApplyDamage(o, &d);
    EXPECT_EQ(log, expected);
}

struct AngleCase {
    const char* label;
    Vector3 localPoint;
    int32_t raw;
    int32_t normalised;
};

class HitAngleTest : public BotWorld, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(HitAngleTest, SeenFromTheTransform) {
    SceneObject* o = SceneObject::Create("Body");
    o->transform()->set_position({3, 0, -2});
    o->transform()->set_eulerAngles({0, 90, 0});
    const Vector3 world = o->transform()->TransformPoint(GetParam().localPoint);
    // Straight behind, the raw angle is +-180 by the rounding of the rotation.
    const int32_t raw = vDamageHelper::HitAngle(*o->transform(), world, false);
    if (GetParam().raw == 180)
        EXPECT_GE(std::abs(raw), 179);
    else
        EXPECT_EQ(raw, GetParam().raw);
    EXPECT_EQ(vDamageHelper::HitAngle(*o->transform(), world, true), GetParam().normalised);
}

// A point two units away on the ground plane: 0 degrees lies along +z, ahead, and positive angles
// turn towards +x, so At(90) is about (2, 0, 0).
Vector3 At(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::sin(r) * 2.0f, 0.0f, std::cos(r) * 2.0f};
}

// The raw angle drops its fraction towards zero: 135.5 gives 135 and -46.2 gives -46. The
// fractions keep inputs off whole degrees, where a tiny float error could turn 45 into 44. The
// normalised angle snaps to quarter turns: 45 still goes to 0, 46 and 134 to 90, 135 to 180.
// Behind is written out because At(180) would leave a small sideways remainder.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitAngleTest,
    ::testing::Values(AngleCase{"Ahead", At(0), 0, 0}, AngleCase{"Right45", At(45.2f), 45, 0},
                      AngleCase{"Right46", At(46.2f), 46, 90}, AngleCase{"Right134", At(134.5f), 134, 90},
                      AngleCase{"Right135", At(135.5f), 135, 180}, AngleCase{"Left46", At(-46.2f), -46, -90},
                      AngleCase{"Left45", At(-45.2f), -45, 0}, AngleCase{"Behind", {0, 0, -2}, 180, 180}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The body part between a hit and its character.

class BodyPartTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        root = SceneObject::Create("Soldier");
        health = root->AddComponent<vHealthController>();
        ragdoll = root->AddComponent<vRagdoll>();
        health->maxHealth = 100;
        health->ResetHealth();
        health->onReceiveDamage().Add([this](vDamage& d) {
            log.push_back("character " + std::to_string(d.damageValue) + " r" +
                          std::to_string(d.reaction_id));
        });
        head = SceneObject::Create("Head", root);
        part = head->AddComponent<vDamageReceiver>();
        part->overrideReactionID = true;
        part->reactionID = 3;
        part->onReceiveDamage().Add([this](vDamage& d) {
            log.push_back("part " + std::to_string(d.damageValue) + " r" + std::to_string(d.reaction_id));
        });
        rt.StepFrame();  // the part finds its ragdoll when it starts
    }
    // Works out the expected value from the current BattleData scales instead of fixing a number.
    // nearbyint in its default mode rounds halves to the even neighbour.
    int32_t Scaled(int32_t value, int32_t reaction, bool byPlayer = false) const {
        return static_cast<int32_t>(std::nearbyint(BattleData::GetDamageScale(reaction, byPlayer) * value));
    }
    std::vector<std::string> log;
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    vHealthController* health = nullptr;
    vRagdoll* ragdoll = nullptr;
    vDamageReceiver* part = nullptr;
};

// The part stamps its reaction on the caller's record but scales a separate one, which both
// listeners then see. The character hears of the hit before the part's own listeners do.
TEST_F(BodyPartTest, AnAttackIsScaledAndDeliveredToTheLivingCharacter) {
    ASSERT_EQ(part->ragdoll.Get(), ragdoll);
    vDamage d(25);
    d.damageType = "Raider";
    vIMeeleFighterHelper::ApplyDamage(head, &d, nullptr);
    const int32_t v = Scaled(25, 3);
    EXPECT_EQ(d.reaction_id, 3) << "the incoming record takes the part's reaction";
    EXPECT_EQ(d.damageValue, 25) << "the incoming record keeps its value";
    EXPECT_EQ(log, (std::vector<std::string>{"character " + std::to_string(v) + " r3",
                                             "part " + std::to_string(v) + " r3"}));
    EXPECT_EQ(health->currentHealth(), 100.0f - static_cast<float>(v));
}

struct ScaleCase {
    const char* label;
    bool byPlayer;
    int32_t reaction;
    int32_t value;
    int32_t expected;
};

class BodyPartScaleTest : public BodyPartTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BodyPartScaleTest, ScalesByWhoHitAndWhere) {
    const ScaleCase& c = GetParam();
    // Set here so the table does not rest on defaults. Its numbers fit a scale of 1 plus whatever
    // applies: a player's head hit is 1 + 0.2 + 1.0 = 2.2, so 25 becomes 55, and a body hit 1.2,
    // giving 30. A bot's head hit is 1.5: 25 becomes 37.5, then 38, while 3 becomes 4.5 and rounds
    // to the even 4.
    BattleData::Player.DamageScale = 0.2f;
    BattleData::Player.HeadshotDamageScale = 1.0f;
    BattleData::AI.HeadshotDamageScale = 0.5f;
    part->reactionID = c.reaction;
    vDamage d(c.value);
    d.dealtByPlayer = c.byPlayer;
    d.damageType = "Player";  // the name never decides the scale
    vIMeeleFighterHelper::ApplyDamage(head, &d, nullptr);
    EXPECT_EQ(health->currentHealth(), 100.0f - static_cast<float>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyPartScaleTest,
                         ::testing::Values(ScaleCase{"PlayerHead", true, 3, 25, 55},
                                           ScaleCase{"PlayerBody", true, 1, 25, 30},
                                           ScaleCase{"BotHead", false, 3, 25, 38},
                                           ScaleCase{"BotBody", false, 1, 25, 25},
                                           ScaleCase{"HalfToEven", false, 3, 3, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

// TakeDamage is called directly here, not through the attack helper. While the ragdoll is off such
// a hit stops at the part, which raises its own event with the scaled value and leaves the
// character alone.
TEST_F(BodyPartTest, APlainHitGoesThroughTheRagdollOnlyWhileItLies) {
    vDamage d(10);
    part->TakeDamage(&d);
    const int32_t v = Scaled(10, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"part " + std::to_string(v) + " r3"}))
        << "standing: no pass-through";
    EXPECT_TRUE(part->inAddDamage);
    rt.RunFor(0.12f);
    EXPECT_FALSE(part->inAddDamage);

    log.clear();
    ragdoll->EnableRagdoll();
    part->TakeDamage(&d);
    part->TakeDamage(&d);  // within 0.2 s of the first: not passed on
    EXPECT_EQ(log, (std::vector<std::string>{"character 10 r3", "part " + std::to_string(v) + " r3",
                                             "part " + std::to_string(v) + " r3"}))
        << "the character gets the unscaled record, once per 0.2 s";
    log.clear();
    rt.RunFor(0.25f);
    part->TakeDamage(&d);
    EXPECT_EQ(log.front(), "character 10 r3");
}

// The hit is turned away before the part raises its event or sets inAddDamage, not just kept from
// the character.
TEST_F(BodyPartTest, ADeadCharactersPartsIgnorePlainHits) {
    health->ChangeHealth(0);
    log.clear();
    vDamage d(10);
    part->TakeDamage(&d);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(part->inAddDamage);
}

TEST_F(BodyPartTest, WithoutARagdollTheNearestHealthAboveOrTheTargetReceiverTakesIt) {
    engine::Destroy(ragdoll);
    // A part picks up its ragdoll when it starts, so the removal is given a frame before Arm is
    // made.
    rt.StepFrame();
    SceneObject* arm = SceneObject::Create("Arm", head);
    auto* armPart = arm->AddComponent<vDamageReceiver>();
    SceneObject* shield = SceneObject::Create("Shield");
    auto* shieldHealth = shield->AddComponent<vHealthController>();
    shieldHealth->ResetHealth();
    rt.StepFrame();

    vDamage d(20);
    vIMeeleFighterHelper::ApplyDamage(arm, &d, nullptr);
    // Arm sits under Head, which sits under Soldier, so the search climbs two levels to find
    // health. Arm overrides no reaction, so the scale is the one for reaction 0.
    EXPECT_EQ(health->currentHealth(), 100.0f - static_cast<float>(Scaled(20, 0)));
    EXPECT_EQ(armPart->healthController(), static_cast<vIHealthController*>(health));

    auto* other = SceneObject::Create("Loose")->AddComponent<vDamageReceiver>();
    // No frame runs between adding this part and hitting it, so the target receiver has to work
    // without waiting for a start.
    other->targetReceiver = shield;
    vIMeeleFighterHelper::ApplyDamage(other->gameObject(), &d, nullptr);
    EXPECT_EQ(shieldHealth->currentHealth(), 100.0f - static_cast<float>(Scaled(20, 0)));

    log.clear();
    auto* orphan = SceneObject::Create("Orphan")->AddComponent<vDamageReceiver>();
    int raised = 0;
    orphan->onReceiveDamage().Add([&raised](vDamage&) { ++raised; });
    vIMeeleFighterHelper::ApplyDamage(orphan->gameObject(), &d, nullptr);
    EXPECT_EQ(raised, 0) << "no health controller: nothing happens";
}

}  // namespace
