/*
 * Steps simulated time over the moving parts of traps and the sensors that switch traps on and
 * off, then compares poses, flags and event counts with values worked out by hand. Parts are
 * mostly built inactive, given their settings and only then woken, because they take up their
 * starting state as they wake. Activate then starts a leg and the frames carry it on. The sensor
 * tests share one trap, which a volume or a ray switches, and listeners add to the fixture's
 * counters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bots/level/TrapAnimator.h"
#include "bots/level/TrapMechanisms.h"
#include "bots/level/TrapSensors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

void Advance(engine::Runtime& rt, float seconds, float step) {
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) rt.StepFrame(step, step);
}

// A part on a rail from (0,0,0) to (10,0,0) of an anchor at (0,5,0), its animator activated.
struct Rail {
    engine::SceneObject* part = nullptr;
    TrapAnimator* anim = nullptr;

    // `body` adds a kinematic rigid body, which changes how the part is moved: its pose then waits
    // for the physics step instead of changing at once.
    explicit Rail(float duration, LoopMode loop, bool body = false) {
        auto* anchor = engine::SceneObject::Create("anchor");
        anchor->transform()->set_position({0, 5, 0});
        part = engine::SceneObject::Create("saw");
        // Inactive until the rail is set, since the part is placed at its start point when it
        // wakes.
        part->SetActive(false);
        if (body) {
            auto* rb = part->AddComponent<engine::Rigidbody>();
            rb->set_isKinematic(true);
            part->AddComponent<engine::BoxCollider>();
        }
        anim = part->AddComponent<TrapAnimator>();
        anim->anchor = anchor->transform();
        anim->start = {0, 0, 0};
        anim->end = {10, 0, 0};
        anim->duration = duration;
        anim->loopMode = loop;
        anim->playMode = TrapMechanism::PlayMode::Loop;
        part->SetActive(true);
        anim->Activate();
    }
    // The anchor is at x = 0, so world x equals the distance along the rail.
    float x() const { return part->transform()->position().x; }
};

TEST(TrapAnimator, APingPongLegFollowsTheSmoothStepAndTurnsBack) {
    engine::Runtime rt;
    Rail rail(2.0f, LoopMode::PingPong);
    EXPECT_EQ(rail.part->transform()->position(), (engine::Vector3{0, 5, 0}));  // placed at the start
    // 0.5 s of a 2 s leg is t = 0.25, and the smooth step 3t² - 2t³ gives 0.1875 - 0.03125 =
    // 0.15625. Steps of 0.125 s add up exactly in floating point, so no error builds up.
    Advance(rt, 0.5f, 0.125f);
    EXPECT_NEAR(rail.x(), 1.5625f, 1e-3f);  // 0.15625 of the way
    Advance(rt, 0.5f, 0.125f);
    EXPECT_NEAR(rail.x(), 5.0f, 1e-3f);
    Advance(rt, 1.125f, 0.125f);  // past the end: the leg ends at the far point and turns back
    EXPECT_TRUE(rail.anim->reverse);
    EXPECT_NEAR(rail.x(), 10.0f, 1e-3f);
    // The leg ended 0.125 s late, yet one second later the part is exactly halfway back. A turn
    // therefore drops the overshoot, unlike a repeat loop.
    Advance(rt, 1.0f, 0.125f);
    EXPECT_NEAR(rail.x(), 5.0f, 1e-3f);
}

TEST(TrapAnimator, ARepeatLoopCarriesItsOvershootAsAFractionOfTheDuration) {
    struct Case {
        float duration;
        float nextTime;
    };
    // The overshoot of 0.02 s is divided by the duration: 0.02 / 1 = 0.02 and 0.02 / 4 = 0.005.
    for (const Case c : {Case{1.0f, 0.02f}, Case{4.0f, 0.005f}}) {
        engine::Runtime rt;
        Rail rail(c.duration, LoopMode::Repeat);
        // With a straight curve the position equals the time, so one expected number serves for
        // both.
        rail.anim->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        Advance(rt, c.duration, 0.25f);  // exactly at the end: not over yet
        EXPECT_FALSE(rail.anim->justStarted);
        rt.StepFrame(0.02f, 0.02f);  // 0.02 s past it
        EXPECT_NEAR(rail.anim->time, c.nextTime, 1e-4f) << c.duration;
        EXPECT_NEAR(rail.anim->position, c.nextTime, 1e-4f) << c.duration;
    }
}

TEST(TrapAnimator, AZeroDurationLegLastsAHundredthOfASecond) {
    engine::Runtime rt;
    Rail rail(0.0f, LoopMode::PingPong);
    // Rail has already activated the part in loop mode. The mode matters when the leg ends, so
    // changing it now is early enough.
    rail.anim->playMode = TrapMechanism::PlayMode::OnlyOnce;
    rt.StepFrame(0.008f, 0.008f);
    EXPECT_TRUE(rail.anim->isActive);
    rt.StepFrame(0.008f, 0.008f);
    EXPECT_FALSE(rail.anim->isActive);  // finished: 0.016 s > 0.01 s
    EXPECT_TRUE(rail.anim->reverse);    // one leg per activation
}

TEST(TrapAnimator, APartWithARigidBodyIsMovedByThePhysicsStep) {
    engine::Runtime rt;
    Rail rail(2.0f, LoopMode::PingPong, true);
    rt.StepFrame(0.02f, 0.02f);
    // Stops the animator from posing the part itself, so the direct call below is the only source
    // of movement.
    rail.anim->isActive = false;
    const float before = rail.x();
    rail.anim->ProcessTranslate(0.5f);
    EXPECT_EQ(rail.x(), before);  // the pose waits for the next physics step
    rt.StepFrame(0.02f, 0.02f);
    EXPECT_NEAR(rail.x(), 5.0f, 1e-3f);
}

TEST(TrapAnimator, RotationAndScaleBlendFromTheCreatedPoseAndResetReturnsThere) {
    engine::Runtime rt;
    auto* o = engine::SceneObject::Create("spike");
    o->SetActive(false);
    // Set before the part wakes, so this flattened scale becomes the pose it blends from and
    // returns to.
    o->transform()->set_localScale({1, 0.1f, 1});
    auto* anim = o->AddComponent<TrapAnimator>();
    anim->mode = AnimatorMode::All;
    anim->eulerAngles = {0, 90, 0};
    anim->targetScale = {1, 1, 1};
    anim->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    o->SetActive(true);
    anim->Activate();
    // Two quarter-second steps make half a leg. Half of 90 degrees is 45, and halfway from 0.1 to
    // 1 is 0.55.
    rt.StepFrame(0.25f, 0.25f);
    rt.StepFrame(0.25f, 0.25f);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(o->transform()->localScale().y, 0.55f, 1e-4f);
    // The reset restores the pose only. Progress stays at 0.5, so an active part would carry on
    // from the middle of its leg.
    anim->ResetMechanism();
    EXPECT_NEAR(o->transform()->localScale().y, 0.1f, 1e-5f);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 0.0f, 1e-2f);
    EXPECT_NEAR(anim->time, 0.5f, 1e-5f);  // the leg itself is kept
}

TEST(TrapAnimator, LoopEventsNameTheLegThatStartsOrEnds) {
    engine::Runtime rt;
    Rail rail(1.0f, LoopMode::PingPong);
    // Events for the reverse leg count only when that leg is marked as different. A repeat loop
    // has no reverse leg, so there the mark makes no difference.
    EXPECT_FALSE(rail.anim->ValidateMechanicsmEvent(MechanismEvents::LoopReverseEnd));
    rail.anim->differentReverse = true;
    EXPECT_TRUE(rail.anim->ValidateMechanicsmEvent(MechanismEvents::LoopReverseEnd));
    rail.anim->loopMode = LoopMode::Repeat;
    EXPECT_FALSE(rail.anim->ValidateMechanicsmEvent(MechanismEvents::LoopReverseStart));
}

TEST(TrapParticleAndPhysics, EmissionRunsForTheSystemsDurationAndALoosePartComesBack) {
    engine::Runtime rt;
    auto* fx = engine::SceneObject::Create("flame");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // Keeps the system silent on waking, so any playing seen below was started by the trap.
    ps->playOnAwake = false;
    ps->duration = 1.0f;
    auto* tp = fx->AddComponent<TrapParticle>();
    tp->particle = ps;
    tp->Cooldown = 0.5f;
    tp->playMode = TrapMechanism::PlayMode::Loop;
    fx->SetActive(true);
    // The test never sets the trap's duration; it was taken from the particle system.
    EXPECT_EQ(tp->duration, 1.0f);
    tp->Activate();
    rt.StepFrame(0.1f, 0.1f);
    EXPECT_TRUE(ps->isPlaying());
    // 1.1 s in total, past the 1 s duration, so emission has stopped. The next 0.6 s outlast the
    // cooldown of 0.5 s.
    Advance(rt, 1.0f, 0.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(tp->isActive);  // waits its cooldown, then plays again
    Advance(rt, 0.6f, 0.1f);
    EXPECT_TRUE(ps->isPlaying());

    auto* rock = engine::SceneObject::Create("rock");
    rock->SetActive(false);
    rock->transform()->set_position({0, 10, 0});
    rock->AddComponent<engine::Rigidbody>();
    rock->AddComponent<engine::BoxCollider>();
    auto* phys = rock->AddComponent<TrapPhysics>();
    phys->duration = 1.0f;
    phys->playMode = TrapMechanism::PlayMode::Loop;
    // Long enough that the rock can't drop a second time before the last checks.
    phys->Cooldown = 5.0f;
    rock->SetActive(true);
    // The body was added as a free one; the trap holds it kinematic until it is activated.
    EXPECT_TRUE(rock->GetComponent<engine::Rigidbody>()->isKinematic());
    phys->Activate();
    Advance(rt, 0.5f, 0.05f);
    EXPECT_FALSE(rock->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_LT(rock->transform()->position().y, 9.5f);  // falling
    // At 1.1 s the 1 s run is over, so the rock is held again and back at its starting height.
    Advance(rt, 0.6f, 0.05f);
    EXPECT_TRUE(rock->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_NEAR(rock->transform()->position().y, 10.0f, 1e-4f);
}

class Sensors : public ::testing::Test {
protected:
    void SetUp() override {
        trapObj = engine::SceneObject::Create("trap");
        trap = trapObj->AddComponent<Trap>();
        // The trap waits to be switched, so an active trap in these tests shows that a trigger
        // acted.
        trap->startMode = Trap::StartMode::OnEvent;
    }
    // The box is added as an ordinary collider, and the trigger component has to turn it into a
    // trigger volume when it wakes. The listeners are attached before that, so no early event is
    // missed.
    TrapTrigger* MakeTrigger(TrapTrigger::Action action, TrapTrigger::Interaction interaction,
                             float cooldown) {
        auto* o = engine::SceneObject::Create("switch");
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>()->set_size({2, 2, 2});
        auto* t = o->AddComponent<TrapTrigger>();
        t->trap = trap;
        t->action = action;
        t->interaction = interaction;
        t->cooldown = cooldown;
        t->tagMask = {"Player"};
        t->onActivate.AddListener([this] { ++activations; });
        t->onDeactivate.AddListener([this] { ++deactivations; });
        t->onTriggerEnter.AddListener([this] { ++enters; });
        o->SetActive(true);
        return t;
    }
    engine::SceneObject* Visitor(const char* tag, engine::Vector3 at) {
        auto* v = engine::SceneObject::Create("visitor");
        v->set_tag(tag);
        v->transform()->set_position(at);
        auto* rb = v->AddComponent<engine::Rigidbody>();
        rb->set_isKinematic(true);
        v->AddComponent<engine::SphereCollider>()->set_radius(0.3f);
        return v;
    }

    engine::Runtime rt;
    engine::SceneObject* trapObj = nullptr;
    Trap* trap = nullptr;
    int activations = 0, deactivations = 0, enters = 0;
};

TEST_F(Sensors, AnEntryTriggerActsOnceOnEntryAndOnlyForItsTags) {
    TrapTrigger* t = MakeTrigger(TrapTrigger::Action::Activate, TrapTrigger::Interaction::None, 0);
    EXPECT_TRUE(t->GetComponent<engine::BoxCollider>()->isTrigger());
    Visitor("Enemy", {0, 0, 0});
    Advance(rt, 0.2f, 0.02f);
    EXPECT_EQ(enters, 0);
    Visitor("Player", {0, 0, 0});
    // The player stays inside for half a second with no cooldown, so a count of 1 shows that
    // staying doesn't act again. The enemy is still inside too and adds nothing.
    Advance(rt, 0.5f, 0.02f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(trap->isActive);
}

TEST_F(Sensors, AKeyTriggerActsEveryFrameTheKeyIsHeldWithinItsCooldown) {
    MakeTrigger(TrapTrigger::Action::Activate, TrapTrigger::Interaction::KeyCode, 0.3f)->key =
        engine::KeyCode::E;
    Visitor("Player", {0, 0, 0});
    Advance(rt, 0.2f, 0.02f);
    EXPECT_EQ(activations, 0);  // entry alone does nothing
    engine::InputDriver::PressKey(engine::KeyCode::E);
    // With a cooldown of 0.3 s, one second holds actions at about 0, 0.3, 0.6 and 0.9 s. Frame
    // rounding may push the last one out, so 3 is accepted as well.
    Advance(rt, 1.0f, 0.02f);
    engine::InputDriver::ReleaseKey(engine::KeyCode::E);
    EXPECT_GE(activations, 3);
    EXPECT_LE(activations, 4);
}

TEST_F(Sensors, AToggleOverAnInactiveOnCreateTrapReportsItOffAndLeavesItOff) {
    trap->startMode = Trap::StartMode::OnCreate;
    trap->Deactivate();
    TrapTrigger* t = MakeTrigger(TrapTrigger::Action::Toggle, TrapTrigger::Interaction::None, 0);
    // Toggling would be expected to switch an inactive trap on, but one in OnCreate mode stays off
    // and reports a deactivation. Under OnEvent, the same call turns it on.
    t->DoAction();
    EXPECT_FALSE(trap->isActive);
    EXPECT_EQ(deactivations, 1);
    trap->startMode = Trap::StartMode::OnEvent;
    t->DoAction();
    EXPECT_TRUE(trap->isActive);
    EXPECT_EQ(activations, 1);
    t->trap = nullptr;
    t->cooldown = 2;
    t->DoAction();  // no trap: only the cooldown
    EXPECT_EQ(activations + deactivations, 2);
    // The temperature is the share of the cooldown still to run, so it reads 1 right after an
    // action and not the 2 seconds.
    EXPECT_FLOAT_EQ(t->Temperature(), 1.0f);
}

TEST_F(Sensors, ARaySensorWithACooldownOfThreeActsOnceEveryThreeSeconds) {
    auto* eye = engine::SceneObject::Create("eye");
    auto* ray = eye->AddComponent<TrapRaycast>();
    ray->trap = trap;
    ray->action = TrapTrigger::Action::Deactivate;
    ray->cooldown = 3;
    ray->tagMask = {"Player"};
    int seen = 0;
    ray->onRaycastHit.AddListener([&] { ++seen; });
    ray->onDeactivate.AddListener([this] { ++deactivations; });
    Visitor("Player", {0, 0, 4});
    // 70 frames of 0.1 s. The hit event isn't held back by the cooldown and fires on nearly every
    // frame, while the action runs three times.
    Advance(rt, 7.0f, 0.1f);
    EXPECT_EQ(deactivations, 3);  // at 0, 3 and 6 s
    EXPECT_GE(seen, 60);
}

}  // namespace
