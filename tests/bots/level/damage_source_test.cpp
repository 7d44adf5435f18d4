/*
 * Checks when a damage source may hurt what it reaches, for trigger volumes, solid contacts, rays
 * and particles, combined with once, continuous and mechanism-controlled timing. The fixture
 * builds a source while it is inactive and switches it on when configured, then places targets
 * whose listeners append to a shared hit list and keep the last damage record. Tests step the
 * world in fixed frames and compare the number of hits with the time passed. Where frame rounding
 * could move a tick across the end of a run, they accept a range of two counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bots/framework/vHealthController.h"
#include "bots/level/DamageSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

void Advance(engine::Runtime& rt, float seconds, float step = 0.02f) {
    // Rounds to the nearest frame, because a float division such as 0.3 / 0.02 can land just under
    // 15 and truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) rt.StepFrame(step, step);
}

class DamageSources : public bottest::BotWorld {
protected:
    // A source of `mode` at the origin (a 2 m trigger box for Volume, a solid one for Contact).
    DamageSource* MakeSource(DamageSource::Mode mode, DamageSource::Duration duration) {
        auto* o = engine::SceneObject::Create("saw");
        // Stays inactive until mode, duration and damage are set, so that the source is first
        // enabled with its final settings.
        o->SetActive(false);
        if (mode == DamageSource::Mode::Volume || mode == DamageSource::Mode::Contact) {
            auto* box = o->AddComponent<engine::BoxCollider>();
            box->set_size({2, 2, 2});
            box->set_isTrigger(mode == DamageSource::Mode::Volume);
        }
        auto* s = o->AddComponent<DamageSource>();
        s->mode = mode;
        s->duration = duration;
        s->killType = KillWeaponType::TrapSawblade;
        s->damage.damageValue = 7;
        s->damage.damageType = "Trap";
        o->SetActive(true);
        return s;
    }
    // A shootable figure that records what hits it.
    engine::SceneObject* Target(const char* name, engine::Vector3 at) {
        auto* o = Figure(name, at);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        // Kinematic, so neither gravity nor a push moves the target; it changes place only when a
        // test moves it.
        rb->set_isKinematic(true);
        auto* h = o->AddComponent<vHealthController>();
        // Far more than the hits of 7 in these tests can use up, so no target dies and stops
        // counting.
        h->maxHealth = 1000;
        h->onReceiveDamage().Add([this, o](vDamage& d) {
            hits.push_back(o);
            last = d;
        });
        return o;
    }

    std::vector<engine::SceneObject*> hits;
    vDamage last;
};

TEST_F(DamageSources, AVolumeOnceSourceHitsEachObjectOnceUntilItLeavesAndComesBack) {
    DamageSource* s = MakeSource(DamageSource::Mode::Volume, DamageSource::Duration::Once);
    engine::SceneObject* a = Target("a", {0, -0.9f, 0});
    Advance(rt, 2.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(last.damageValue, 7);
    EXPECT_EQ(last.killWeapon, KillWeaponType::TrapSawblade);
    EXPECT_EQ(last.damageType, "Trap");
    EXPECT_EQ(last.sender.Get(), s->transform());
    EXPECT_EQ(last.receiver.Get(), a->transform());
    // Leaving the volume is what removes the object from the log. Time alone doesn't: the two
    // seconds inside gave a single hit.
    a->transform()->set_position({10, 0, 0});
    Advance(rt, 0.1f);
    EXPECT_TRUE(s->collisionLog.empty());
    a->transform()->set_position({0, -0.9f, 0});
    Advance(rt, 0.1f);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(DamageSources, AContinuousSourceTicksOncePerCooldownSharedByEverythingInside) {
    DamageSource* s = MakeSource(DamageSource::Mode::Volume, DamageSource::Duration::Continuos);
    s->tickCooldown = 1.0f;
    Target("a", {0, -0.9f, 0});
    Target("b", {0.5f, -0.9f, 0});
    Advance(rt, 3.01f);
    // Ticks fall near 0, 1, 2 and 3 s, and the last may or may not fit into the run. A cooldown
    // per target would give about twice as many hits.
    EXPECT_GE(hits.size(), 3u);
    EXPECT_LE(hits.size(), 4u);  // one per second for both together, not two
}

TEST_F(DamageSources, AMechanismControlledSourceLetsOneHitThroughPerPlayOnce) {
    DamageSource* s = MakeSource(DamageSource::Mode::Volume, DamageSource::Duration::ControlledByMechanism);
    s->nextTick = 1.0f;  // as a hit leaves it
    Target("a", {0, -0.9f, 0});
    Target("b", {0.5f, -0.9f, 0});
    // Three seconds are well past the 1.0 in nextTick, so the empty list shows that waiting
    // doesn't open the source; only a command does.
    Advance(rt, 3.0f);
    EXPECT_TRUE(hits.empty());
    s->Execute(EffectHandlerCommand::PlayOnce);
    Advance(rt, 1.0f);
    // Two targets are inside for a whole second, yet the command is spent on the first hit.
    EXPECT_EQ(hits.size(), 1u);
    s->Execute(EffectHandlerCommand::PlayOnce);
    Advance(rt, 0.1f);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(DamageSources, AContactOnceSourceHitsAgainOnlyForACollisionHalfASecondLater) {
    DamageSource* s = MakeSource(DamageSource::Mode::Contact, DamageSource::Duration::Once);
    // Placed 5 m away from the real box, so the only contacts are those the test hands to the
    // callbacks, at times it controls.
    engine::SceneObject* a = Target("a", {5, 0, 0});
    engine::Collision c;
    c.gameObject = a;
    c.contacts.push_back({});
    c.contacts[0].point = {1, 0.5f, 0};
    c.contacts[0].normal = {-1, 0, 0};
    s->OnCollisionEnter(c);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(last.hitPosition, (engine::Vector3{1, 0.5f, 0}));
    EXPECT_EQ(last.damageForward, (engine::Vector3{-1, 0, 0}));
    s->OnCollisionStay(c);  // staying in contact does not count under Once
    Advance(rt, 0.3f);
    // Only 0.3 s after the first hit, so this collision is ignored.
    s->OnCollisionEnter(c);
    EXPECT_EQ(hits.size(), 1u);
    Advance(rt, 0.25f);
    // This is 0.55 s after the hit but only 0.25 s after the ignored collision, so a refused
    // collision must not restart the wait.
    s->OnCollisionEnter(c);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(DamageSources, AContactSourceHitsWhatFallsOnIt) {
    MakeSource(DamageSource::Mode::Contact, DamageSource::Duration::Once);
    auto* crate = engine::SceneObject::Create("crate");
    crate->transform()->set_position({0, 2, 0});
    crate->AddComponent<engine::BoxCollider>();
    // Unlike the figures, the crate keeps a body that gravity moves, so the physics step itself
    // reports the contact. It then rests on the source without a second hit.
    crate->AddComponent<engine::Rigidbody>();
    crate->AddComponent<vHealthController>()->onReceiveDamage().Add(
        [this, crate](vDamage&) { hits.push_back(crate); });
    Advance(rt, 2.0f);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(DamageSources, ARaySourceHitsTheFirstObjectOnItsRayOncePerTick) {
    DamageSource* s = MakeSource(DamageSource::Mode::Ray, DamageSource::Duration::Continuos);
    s->maxDistance = 10;
    s->tickCooldown = 0.5f;
    engine::SceneObject* near = Target("near", {0, -0.9f, 3});
    Target("far", {0, -0.9f, 6});
    Advance(rt, 2.01f);
    // Ticks at 0, 0.5, 1, 1.5 and 2 s make five, or four if the last one misses the end of the
    // run.
    EXPECT_GE(hits.size(), 4u);
    EXPECT_LE(hits.size(), 5u);
    for (auto* h : hits) EXPECT_EQ(h, near);
    Box("wall", {0, 0, 1.5f}, {2, 2, 0.2f});  // no damage receivers: the ray's hit on it harms nothing
    hits.clear();
    Advance(rt, 1.0f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(DamageSources, AParticleSourceHurtsWhatItsParticlesHitWhenTheTickAllows) {
    auto* o = engine::SceneObject::Create("flame");
    o->SetActive(false);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    // With no automatic start and a cone of 0 degrees, the only particles are those from Emit, and
    // they fly straight at the target.
    ps->playOnAwake = false;
    ps->coneAngle = 0;
    ps->startSpeed = 10;
    ps->collisionEnabled = true;
    auto* s = o->AddComponent<DamageSource>();
    s->mode = DamageSource::Mode::Particle;
    s->duration = DamageSource::Duration::Once;
    s->tickCooldown = 1.0f;
    o->SetActive(true);
    Target("a", {0, -0.9f, 3});
    ps->Emit(5);
    Advance(rt, 0.5f);
    EXPECT_EQ(hits.size(), 1u);  // five particles, one tick
    // At 10 m/s the first particles need about 0.3 s for the 3 m. The next one starts at 1.1 s and
    // arrives near 1.4 s, past the cooldown of 1 s. The target may be hit twice although the
    // duration is Once.
    Advance(rt, 0.6f);
    ps->Emit(1);
    Advance(rt, 0.5f);
    EXPECT_EQ(hits.size(), 2u);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(ps->onParticleCollision.Count(), 1u);  // enabling again listens once
}

TEST_F(DamageSources, AMissingTargetIsNoHitAndEnablingForgetsTheLog) {
    DamageSource* s = MakeSource(DamageSource::Mode::Volume, DamageSource::Duration::Once);
    s->TryApplyDamage(nullptr);
    EXPECT_EQ(s->damage.receiver.Get(), nullptr);
    Target("a", {0, -0.9f, 0});
    Advance(rt, 0.2f);
    EXPECT_EQ(s->collisionLog.size(), 1u);
    // The target never leaves the volume, so the empty log can only come from enabling the source
    // again.
    s->set_enabled(false);
    s->set_enabled(true);
    EXPECT_TRUE(s->collisionLog.empty());
}

}  // namespace
