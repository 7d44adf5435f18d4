// Trigger and collision callback sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/Recorder.h"
#include "tests/support/PrintCase.h"

using namespace engine;
using physics_test::Recorder;
using Log = std::vector<std::string>;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// One physics step per frame, so Frames(n) in the fixture is n steps, and the expected numbers of
// stays can be counted from it.
RuntimeOptions OneStepPerFrame() {
    RuntimeOptions o;
    o.frameStep = 0.02f;
    o.fixedDeltaTime = 0.02f;
    return o;
}

// A trigger cube reaching from -1 to 1 on each axis, and a small solid sphere waiting outside it
// at z = -5. Both carry a Recorder, so a test can check what each side hears. Neither has a
// rigidbody; tests that need one add it. Tests move the visitor by its transform and step with
// Frames, because overlaps are found during a step.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        volume = SceneObject::Create("Volume");
        volumeCollider = volume->AddComponent<BoxCollider>();
        volumeCollider->set_size({2, 2, 2});
        volumeCollider->set_isTrigger(true);
        volumeLog = volume->AddComponent<Recorder>();
        visitor = SceneObject::Create("Visitor");
        visitor->transform()->set_position({0, 0, -5});
        visitor->AddComponent<SphereCollider>()->set_radius(0.25f);
        visitorLog = visitor->AddComponent<Recorder>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
    Runtime rt{OneStepPerFrame()};
    SceneObject* volume = nullptr;
    BoxCollider* volumeCollider = nullptr;
    Recorder* volumeLog = nullptr;
    SceneObject* visitor = nullptr;
    Recorder* visitorLog = nullptr;
};

// Static, kinematic and dynamic visitors all raise the same sequence.
enum class VisitorKind { Static, Kinematic, DynamicNoGravity };

// Runs one test body for each kind of visitor, with the shared scene from TriggerTest.
class TriggerByBody : public TriggerTest, public ::testing::WithParamInterface<VisitorKind> {};

TEST_P(TriggerByBody, EnterStayOncePerStepExit) {
    if (GetParam() != VisitorKind::Static) {
        auto* rb = visitor->AddComponent<Rigidbody>();
        rb->set_isKinematic(GetParam() == VisitorKind::Kinematic);
        rb->set_useGravity(false);
    }
    // Two steps apart from each other first, to show that adding the objects raises nothing.
    Frames(2);
    EXPECT_TRUE(volumeLog->log.empty());
    visitor->transform()->set_position({0, 0, 0});
    // Five steps inside give one enter and four stays: the step that raises the enter does not
    // raise a stay as well.
    Frames(5);
    EXPECT_EQ(volumeLog->log.front(), "TriggerEnter:Visitor");
    EXPECT_EQ(volumeLog->Count("TriggerEnter:Visitor"), 1);
    EXPECT_EQ(volumeLog->Count("TriggerStay:Visitor"), 4) << "one stay per step after the enter";
    visitor->transform()->set_position({0, 0, 5});
    // The first of these steps finds the overlap gone and raises the exit; the second would show a
    // stray event after it.
    Frames(2);
    EXPECT_EQ(volumeLog->Collapsed(),
              (Log{"TriggerEnter:Visitor", "TriggerStay:Visitor", "TriggerExit:Visitor"}));
    EXPECT_EQ(visitorLog->Collapsed(),
              (Log{"TriggerEnter:Volume", "TriggerStay:Volume", "TriggerExit:Volume"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerByBody,
                         ::testing::Values(VisitorKind::Static, VisitorKind::Kinematic,
                                           VisitorKind::DynamicNoGravity));

TEST_F(TriggerTest, TwoTriggersReportEachOther) {
    // The visitor's sphere was solid until now. With both sides being triggers, each must still
    // hear the other.
    visitor->GetComponent<SphereCollider>()->set_isTrigger(true);
    visitor->transform()->set_position({0, 0, 0});
    Frames(1);
    // The whole log is compared, so after a single step there must be one enter and no stay.
    EXPECT_EQ(volumeLog->log, (Log{"TriggerEnter:Visitor"}));
    EXPECT_EQ(visitorLog->log, (Log{"TriggerEnter:Volume"}));
}

TEST_F(TriggerTest, SwitchedOffAndOnRaisesExitThenAFreshEnter) {
    visitor->transform()->set_position({0, 0, 0});
    Frames(2);
    // Switching the collider off raises the exit inside this call. The checks that follow run
    // before any frame, on both sides.
    volumeCollider->set_enabled(false);
    EXPECT_EQ(volumeLog->log.back(), "TriggerExit:Visitor") << "exit at once";
    EXPECT_EQ(visitorLog->log.back(), "TriggerExit:Volume");
    volumeCollider->set_enabled(true);
    // The overlap was forgotten with the exit, so the visitor counts as new although it has not
    // moved.
    Frames(1);
    EXPECT_EQ(volumeLog->Collapsed(), (Log{"TriggerEnter:Visitor", "TriggerStay:Visitor",
                                           "TriggerExit:Visitor", "TriggerEnter:Visitor"}));
}

TEST_F(TriggerTest, TriggerFlagToggledRaisesAFreshEnter) {
    visitor->transform()->set_position({0, 0, 0});
    Frames(1);
    // Both changes fall between two steps, and the flag ends as it began. The exit must still be
    // raised; if the flag were only compared at the next step, the log would go on with a stay.
    volumeCollider->set_isTrigger(false);
    volumeCollider->set_isTrigger(true);
    Frames(1);
    EXPECT_EQ(volumeLog->log, (Log{"TriggerEnter:Visitor", "TriggerExit:Visitor", "TriggerEnter:Visitor"}));
}

TEST_F(TriggerTest, LayerChangesTakeEffectAtOnce) {
    Physics::IgnoreLayerCollision(0, 12);
    // Asked with the layers the other way round, since the setting belongs to the pair and not to
    // an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 0));
    visitor->transform()->set_position({0, 0, 0});
    Frames(1);
    // The visitor is already inside and does not move, so the change of layer alone has to end the
    // overlap.
    visitor->set_layer(12);
    Frames(1);
    // Layer 3 is not ignored against the volume's layer, so the same overlap begins again with an
    // enter.
    visitor->set_layer(3);
    Frames(1);
    EXPECT_EQ(volumeLog->log, (Log{"TriggerEnter:Visitor", "TriggerExit:Visitor", "TriggerEnter:Visitor"}));
    // Tags do not filter physics: a retagged visitor stays inside.
    visitor->set_tag("Zombie");
    Frames(1);
    // A stay and not a new enter: the overlap carried on through the change of tag.
    EXPECT_EQ(volumeLog->log.back(), "TriggerStay:Visitor");
}

TEST_F(TriggerTest, DeactivatedOrDestroyedVisitorRaisesExit) {
    visitor->transform()->set_position({0, 0, 0});
    Frames(1);
    visitor->SetActive(false);
    // Checked before the next frame, so the volume hears the exit from within SetActive.
    EXPECT_EQ(volumeLog->log, (Log{"TriggerEnter:Visitor", "TriggerExit:Visitor"}));
    EXPECT_EQ(visitorLog->log, (Log{"TriggerEnter:Volume"})) << "an inactive object hears nothing";
    visitor->SetActive(true);
    // Back in place after being inactive, the visitor enters afresh; the stay sequence does not
    // resume.
    Frames(1);
    // Destroy takes effect later than SetActive, so a frame is stepped before the exit is looked
    // for.
    Destroy(visitor);
    Frames(1);
    EXPECT_EQ(volumeLog->log, (Log{"TriggerEnter:Visitor", "TriggerExit:Visitor", "TriggerEnter:Visitor",
                                   "TriggerExit:Visitor"}));
    Frames(2);
    // Two enters and two exits. More steps must add nothing for an object that no longer exists.
    EXPECT_EQ(volumeLog->log.size(), 4u);
}

// Whatever takes one side of an overlap away, the side that stays hears one exit, and nothing after it.
enum class Leaves {
    // The order of these values matters: the test takes everything before VolumeDeactivated as a
    // case where the visitor leaves and the volume stays. A new case has to go into the right
    // half.
    VisitorDeactivated,
    VisitorParentDeactivated,
    VisitorColliderDestroyed,
    VisitorDestroyed,
    VolumeDeactivated,
    VolumeDestroyed,
};

struct LeaveCase {
    const char* label;
    Leaves how;
    bool atOnce;  // the exit arrives inside the call, before any frame
};

// Each case removes one side in a different way and then reads the log of the other side.
class TriggerSideGoes : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerSideGoes, TheOtherSideHearsOneExit) {
    auto* carrier = SceneObject::Create("Carrier");
    // The visitor hangs under a carrier so that one case can switch off the parent only. The
    // position is set after the parent, and in world space, so the visitor ends up in the volume
    // wherever the carrier is.
    visitor->transform()->SetParent(carrier->transform());
    visitor->transform()->set_position({0, 0, 0});
    Frames(2);
    // Picks the side that remains. The log of the side that goes away is not read, since an
    // inactive or destroyed object hears nothing more.
    const bool volumeStays = GetParam().how < Leaves::VolumeDeactivated;
    Recorder* survivor = volumeStays ? volumeLog : visitorLog;
    const std::string other = volumeStays ? "Visitor" : "Volume";
    // A fatal check: without an enter and a stay behind it, an exit would prove nothing about the
    // case.
    ASSERT_EQ(survivor->Collapsed(), (Log{"TriggerEnter:" + other, "TriggerStay:" + other}));
    switch (GetParam().how) {
        case Leaves::VisitorDeactivated:
            visitor->SetActive(false);
            break;
        case Leaves::VisitorParentDeactivated:
            carrier->SetActive(false);
            break;
        case Leaves::VisitorColliderDestroyed:
            Destroy(visitor->GetComponent<SphereCollider>());
            break;
        case Leaves::VisitorDestroyed:
            Destroy(visitor);
            break;
        case Leaves::VolumeDeactivated:
            volume->SetActive(false);
            break;
        case Leaves::VolumeDestroyed:
            Destroy(volume);
            break;
    }
    // Deactivation has to raise the exit before the call returns. For the destroy cases nothing is
    // asserted yet; their exit is looked for after the frames below.
    if (GetParam().atOnce) {
        EXPECT_EQ(survivor->log.back(), "TriggerExit:" + other);
    }
    // Three frames give a deferred destroy time to finish, and leave further steps in which a late
    // stay would appear.
    Frames(3);
    EXPECT_EQ(survivor->Collapsed(),
              (Log{"TriggerEnter:" + other, "TriggerStay:" + other, "TriggerExit:" + other}));
    EXPECT_EQ(survivor->log.back(), "TriggerExit:" + other);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerSideGoes,
    ::testing::Values(LeaveCase{"visitor_deactivated", Leaves::VisitorDeactivated, true},
                      LeaveCase{"visitor_parent_deactivated", Leaves::VisitorParentDeactivated, true},
                      LeaveCase{"visitor_collider_destroyed", Leaves::VisitorColliderDestroyed, false},
                      LeaveCase{"visitor_destroyed", Leaves::VisitorDestroyed, false},
                      LeaveCase{"volume_deactivated", Leaves::VolumeDeactivated, true},
                      LeaveCase{"volume_destroyed", Leaves::VolumeDestroyed, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Body parts are triggers on the children of a rigid body; a trigger volume hears each part, and the body's
// own object hears the volume once per part.
class TriggerPartsOfABody : public TriggerTest, public ::testing::WithParamInterface<VisitorKind> {};

// The bot's root has the body and a Recorder but no collider. Its two child triggers belong to
// that body, so their events go to the root as well. In the volume's log the parts stay apart by
// name, while the bot's log adds them up under "Volume".
TEST_P(TriggerPartsOfABody, EnterStayOncePerStepExitPerPart) {
    auto* bot = SceneObject::Create("Bot");
    bot->transform()->set_position({0, 0, -5});
    auto* rb = bot->AddComponent<Rigidbody>();
    rb->set_isKinematic(GetParam() == VisitorKind::Kinematic);
    rb->set_useGravity(false);
    auto* botLog = bot->AddComponent<Recorder>();
    for (const char* part : {"Head", "Chest"}) {
        auto* o = SceneObject::Create(part, bot);
        // The head goes to 0.4 and the chest to -0.2. With a radius of 0.2 the two spheres do not
        // touch, and both fit inside the volume once the bot is moved to the origin.
        o->transform()->set_localPosition({0, part[0] == 'H' ? 0.4f : -0.2f, 0});
        auto* c = o->AddComponent<SphereCollider>();
        c->set_radius(0.2f);
        c->set_isTrigger(true);
        // The children were made after the body, so each new collider has to find it on the
        // parent.
        ASSERT_EQ(c->attachedRigidbody(), rb);
    }
    Frames(1);
    EXPECT_TRUE(volumeLog->log.empty());
    bot->transform()->set_position({0, 0, 0});
    // Three steps are one enter and two stays for each part.
    Frames(3);
    EXPECT_EQ(volumeLog->Count("TriggerEnter:Head"), 1);
    EXPECT_EQ(volumeLog->Count("TriggerEnter:Chest"), 1);
    EXPECT_EQ(volumeLog->Count("TriggerStay:Head"), 2) << "one stay per step after the enter";
    EXPECT_EQ(volumeLog->Count("TriggerStay:Chest"), 2);
    // The bot's log is checked by count and not as a whole: the bot starts where the visitor
    // stands, so entries about the visitor may be in it too.
    EXPECT_EQ(botLog->Count("TriggerEnter:Volume"), 2) << "one enter per part";
    // Two parts with two stays each.
    EXPECT_EQ(botLog->Count("TriggerStay:Volume"), 4);
    bot->transform()->set_position({0, 0, 5});
    Frames(2);
    EXPECT_EQ(volumeLog->Count("TriggerExit:Head"), 1);
    EXPECT_EQ(volumeLog->Count("TriggerExit:Chest"), 1);
    EXPECT_EQ(botLog->Count("TriggerExit:Volume"), 2);
    // Still the two stays from before the move, although two more steps have run.
    EXPECT_EQ(volumeLog->Count("TriggerStay:Head"), 2) << "nothing after the exit";
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerPartsOfABody,
                         ::testing::Values(VisitorKind::Kinematic, VisitorKind::DynamicNoGravity));

// Which callbacks a behaviour hears is known from its type when it is added.
struct HearsEnterOnly : Behaviour {
    // The body is empty on purpose of the test: it is the override that counts, not what it does.
    void OnTriggerEnter(Collider&) override {}
};
// Overrides nothing itself, so its hooks have to come from Recorder. FromStayBase checks the same
// with a single callback.
struct RecorderSubtype : Recorder {};
struct StayBase : Behaviour {
    void OnCollisionStay(const Collision&) override {}
};
struct FromStayBase : StayBase {};

// Each behaviour carries a bit mask of the contact callbacks its type overrides. The test adds one
// component of each type and compares the mask it has right after AddComponent, before any frame
// has run.
TEST(ContactHooks, KnownFromTheBehavioursType) {
    using namespace contact_hooks;
    Runtime rt;
    // Checked at compile time: the empty callbacks of the base class itself must not count as
    // overrides.
    static_assert(Behaviour::ContactHooksOf<Behaviour>() == 0);
    struct Case {
        const char* type;
        // The expected mask is written by hand, the added one is read from the live component. The
        // bits are named by contact_hooks.
        std::uint8_t expected, added;
    };
    auto* o = SceneObject::Create("Holder");
    // The components are added to one holder while the table is being filled. The collider is
    // there as a component that overrides no contact callback, and Recorder overrides all six.
    const Case cases[] = {
        {"BoxCollider", 0, o->AddComponent<BoxCollider>()->contactHooks()},
        {"HearsEnterOnly", kTriggerEnter, o->AddComponent<HearsEnterOnly>()->contactHooks()},
        {"Recorder", kAll, o->AddComponent<Recorder>()->contactHooks()},
        {"RecorderSubtype", kAll, o->AddComponent<RecorderSubtype>()->contactHooks()},
        {"FromStayBase", kCollisionStay, o->AddComponent<FromStayBase>()->contactHooks()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.added, c.expected) << c.type;
}

// Listeners gathered for a collider are gathered again when its object, or its body's object, gains one.
TEST_F(TriggerTest, ListenersAddedDuringAnOverlapHearTheRest) {
    auto* bot = SceneObject::Create("Bot");
    bot->transform()->set_position({0.7f, 0, 0.7f});  // in the volume, clear of the visitor
    // Kinematic, so the bot stays in place for all the steps and its overlap with the volume never
    // breaks.
    bot->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* head = SceneObject::Create("Head", bot);
    head->AddComponent<SphereCollider>()->set_isTrigger(true);
    visitor->transform()->set_position({0, 0, 0});
    Frames(1);
    // Both listeners arrive after the enters have been raised, so from the next step on they must
    // hear stays only, with no enter made up for them.
    auto* lateOnVolume = volume->AddComponent<Recorder>();
    auto* lateOnBody = bot->AddComponent<Recorder>();
    Frames(1);
    // The order counts as well: the visitor's stay comes before the head's.
    EXPECT_EQ(lateOnVolume->log, (Log{"TriggerStay:Visitor", "TriggerStay:Head"}));
    EXPECT_EQ(lateOnBody->log, (Log{"TriggerStay:Volume"}));
    // Takes away one of two listeners on the same object. The list has to be gathered anew without
    // it, and the older Recorder must not be lost.
    Destroy(lateOnVolume);
    Frames(2);
    // One stay from the step before the removal and two from after it.
    EXPECT_EQ(volumeLog->Count("TriggerStay:Head"), 3) << "the first listener still hears";
    EXPECT_EQ(lateOnBody->log.size(), 3u);
}

// The Recorder sits on the root, which has no collider of its own, so whatever it hears must have
// come through the body from the child's sphere. The volume, in turn, is told the name of the
// child and not that of the bot.
TEST_F(TriggerTest, ChildCollidersReportToTheirBodysObject) {
    auto* root = SceneObject::Create("Bot");
    root->transform()->set_position({0, 0, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->set_isKinematic(true);
    auto* rootLog = root->AddComponent<Recorder>();
    auto* part = SceneObject::Create("Head", root);
    part->AddComponent<SphereCollider>()->set_isTrigger(true);
    Frames(1);
    EXPECT_EQ(rootLog->Count("TriggerEnter:Volume"), 1);
    EXPECT_EQ(volumeLog->Count("TriggerEnter:Head"), 1);
    EXPECT_EQ(part->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
}

TEST_F(TriggerTest, CallbackThatDisablesTheTriggerIsSafe) {
    // Changes the set of overlaps from inside a callback, while the step is still handing out its
    // events.
    struct Closer : Behaviour {
        BoxCollider* target = nullptr;
        void OnTriggerEnter(Collider&) override { target->set_enabled(false); }
    };
    volume->AddComponent<Closer>()->target = volumeCollider;
    // A second sphere at the origin, so two enters are due in the same step when the visitor joins
    // it. The first one closes the trigger with the other still pending.
    auto* second = SceneObject::Create("Second");
    second->AddComponent<SphereCollider>()->set_radius(0.25f);
    visitor->transform()->set_position({0, 0, 0});
    Frames(3);
    // The first enter switches the trigger off, so each visitor that had entered gets an exit, and no
    // stay follows.
    EXPECT_EQ(volumeLog->Count("TriggerStay:Visitor") + volumeLog->Count("TriggerStay:Second"), 0);
    // The counts are added because the test does not care which sphere comes first. The second
    // enter must be dropped, since the trigger is already off when its turn comes.
    EXPECT_EQ(volumeLog->Count("TriggerEnter:Visitor") + volumeLog->Count("TriggerEnter:Second"), 1);
}

// A ball of radius 0.5 dropped from y = 2 onto a floor whose top is y = 0, so it falls 1.5 m
// before the first contact. Only the ball has a rigidbody. Both objects record, which lets a test
// compare the two views of one contact.
class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        floor = SceneObject::Create("Floor");
        floor->transform()->set_position({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->set_size({20, 1, 20});
        floorLog = floor->AddComponent<Recorder>();
        ball = SceneObject::Create("Ball");
        ball->transform()->set_position({0, 2, 0});
        ball->AddComponent<SphereCollider>()->set_radius(0.5f);
        body = ball->AddComponent<Rigidbody>();
        ballLog = ball->AddComponent<Recorder>();
    }
    Runtime rt{OneStepPerFrame()};
    SceneObject* floor = nullptr;
    SceneObject* ball = nullptr;
    Rigidbody* body = nullptr;
    Recorder* floorLog = nullptr;
    Recorder* ballLog = nullptr;
};

TEST_F(CollisionTest, FallingBallEntersStaysAndExits) {
    // Runs until the ball hears something, with a limit so that a missing callback fails the test
    // and does not hang it.
    ASSERT_TRUE(rt.RunUntil([&] { return !ballLog->log.empty(); }, 200));
    ASSERT_EQ(ballLog->log.front(), "CollisionEnter:Floor");
    ASSERT_EQ(floorLog->log.front(), "CollisionEnter:Ball");
    // A reference into the Recorder's list, as is seenByFloor below. More steps append to those
    // lists and can move their contents, so both must be read before the RunFor that follows.
    const Collision& hit = ballLog->collisions.front();
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    // The floor has a collider but no body, so the ball is told of a null rigidbody. The floor's
    // own record names the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "the normal pushes the ball up";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    // The relative velocity is the other side's minus one's own. After 1.5 m of fall the ball
    // moves at about -5.4 m/s, so it sees about +5.4 and the floor sees about -5.4.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "the floor comes up at the ball";
    const Collision& seenByFloor = floorLog->collisions.front();
    EXPECT_EQ(seenByFloor.rigidbody, body);
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seenByFloor.relativeVelocity.y, -3.0f);

    rt.RunFor(0.5f);
    // Half a second is 25 steps. The bound is loose, so the exact moment of settling does not
    // matter.
    EXPECT_GT(ballLog->Count("CollisionStay:Floor"), 10);
    // Lifts the ball clear by its transform; the next step finds no contact and raises the exit on
    // both sides.
    ball->transform()->set_position({0, 5, 0});
    rt.StepFrame();
    EXPECT_EQ(ballLog->log.back(), "CollisionExit:Floor");
    EXPECT_EQ(floorLog->log.back(), "CollisionExit:Ball");
    EXPECT_EQ(ballLog->Collapsed(),
              (Log{"CollisionEnter:Floor", "CollisionStay:Floor", "CollisionExit:Floor"}));
}

TEST_F(CollisionTest, IgnoredLayersPassThrough) {
    ball->set_layer(8);
    // Set before the first step, so the pair never gets a contact. In one second the ball falls
    // about 5 m, from 2 to well below the floor.
    Physics::IgnoreLayerCollision(0, 8);
    rt.RunFor(1.0f);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    EXPECT_TRUE(ballLog->log.empty());
    // The last argument switches the pair back on, and the check after it makes sure that the
    // setting can be undone.
    Physics::IgnoreLayerCollision(0, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

TEST_F(CollisionTest, DestroyedBodyEndsItsContacts) {
    rt.RunFor(1.0f);
    // One enter in a full second: the ball has to come to rest without leaving the floor and
    // landing again.
    ASSERT_EQ(floorLog->Count("CollisionEnter:Ball"), 1);
    Destroy(ball);
    // As with triggers, the exit after Destroy is looked for once a frame has run.
    rt.StepFrame();
    EXPECT_EQ(floorLog->log.back(), "CollisionExit:Ball");
    rt.RunFor(0.2f);
    // Still the last entry after more steps, so no stay is raised for a ball that is gone.
    EXPECT_EQ(floorLog->log.back(), "CollisionExit:Ball");
}

}  // namespace
