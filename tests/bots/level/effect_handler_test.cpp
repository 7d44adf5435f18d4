/*
 * Exercises the effect handlers through a shared command interface: Execute honours a handler's
 * delay, ExecuteImmediatelly goes past it, and IsCommandValid says in words why a command does not
 * fit. Each test builds its own runtime and scene, sends commands, and moves time by stepping
 * frames, so a result that depends on time can be read only after enough frames have run. The
 * generic delay rules are checked through a probe that writes to a journal, and the concrete
 * handlers through the objects they show, play, copy or stretch.
 */
#include <gtest/gtest.h>

#include "bots/level/DamageSource.h"
#include "bots/level/EffectHandlers.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "tests/bots/level/TrapProbes.h"

using traptest::Journal;
using traptest::ProbeHandler;

namespace {

// The loop stops 1e-4 short of the goal so that rounding in the running sum cannot add a frame:
// 0.5 s at 0.1 s gives t = 0 to 0.4, five frames.
void Advance(engine::Runtime& rt, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) rt.StepFrame(step, step);
}

TEST(EffectHandler, ADelayedCommandRunsAfterItsDelayAndDropsWhatComesWhileItWaits) {
    engine::Runtime rt;
    Journal journal;
    auto* h = engine::SceneObject::Create("h")->AddComponent<ProbeHandler>();
    h->journal = &journal;
    h->delay = 1.0f;
    h->Execute(EffectHandlerCommand::Play);
    Advance(rt, 0.5f);
    // Half of the one-second delay has passed, so this command meets a Play that is still waiting.
    h->Execute(EffectHandlerCommand::Stop);
    EXPECT_TRUE(journal.lines.empty());
    Advance(rt, 0.6f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"h.Play"}));  // the Stop was lost
    // Two seconds would be enough for another full delay, which shows that the Stop was dropped
    // and not queued behind the Play.
    Advance(rt, 2.0f);
    EXPECT_EQ(journal.lines.size(), 1u);
    h->Execute(EffectHandlerCommand::Pause);  // nothing waits any more
    Advance(rt, 1.1f);
    // The delay is still 1 s here, yet the journal has the line before another frame is stepped.
    h->ExecuteImmediatelly(EffectHandlerCommand::PlayOnce);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"h.Play", "h.Pause", "h.PlayOnce"}));
    // With no delay, Execute runs the command within the call itself; no frame is needed before
    // the check.
    h->delay = 0;
    h->Execute(EffectHandlerCommand::Stop);
    EXPECT_EQ(journal.lines.back(), "h.Stop");
}

TEST(EffectHandler, EachHandlerNamesTheCommandsItCannotTake) {
    engine::Runtime rt;
    auto* o = engine::SceneObject::Create("o");
    // Starts non-empty so that the check below proves a valid command clears the text left in it.
    std::string error = "x";
    EXPECT_TRUE(o->AddComponent<ActiveHandler>()->IsCommandValid(EffectHandlerCommand::Pause, error));
    EXPECT_EQ(error, "");
    auto* ray = o->AddComponent<RayHandler>();
    EXPECT_FALSE(ray->IsCommandValid(EffectHandlerCommand::PlayOnce, error));
    EXPECT_EQ(error, "Play Once is not valid for Ray Handler");
    EXPECT_TRUE(ray->IsCommandValid(EffectHandlerCommand::Play, error));
    auto* ps = o->AddComponent<ParticleHandler>();
    // The mode decides validity here: a spawning handler takes PlayOnce but refuses Play.
    ps->mode = ParticleHandler::Mode::Spawn;
    EXPECT_FALSE(ps->IsCommandValid(EffectHandlerCommand::Play, error));
    EXPECT_TRUE(ps->IsCommandValid(EffectHandlerCommand::PlayOnce, error));
    auto* ds = o->AddComponent<DamageSource>();
    EXPECT_FALSE(ds->IsCommandValid(EffectHandlerCommand::PlayOnce, error));
    EXPECT_EQ(error, "ERROR: set the duration of the Damage Source to 'ControlledByMechanism'");
    // The duration setting unlocks PlayOnce, while Stop stays invalid even under mechanism
    // control.
    ds->duration = DamageSource::Duration::ControlledByMechanism;
    EXPECT_TRUE(ds->IsCommandValid(EffectHandlerCommand::PlayOnce, error));
    EXPECT_FALSE(ds->IsCommandValid(EffectHandlerCommand::Stop, error));
}

TEST(EffectHandler, AnActiveHandlerShowsAndHidesItsObjectAndStartsAsConfigured) {
    engine::Runtime rt;
    auto* shown = engine::SceneObject::Create("shown");
    // Made inactive first, so playOnCreate can be set before the object is activated at the end of
    // the test.
    shown->SetActive(false);
    shown->AddComponent<ActiveHandler>()->playOnCreate = true;
    auto* hidden = engine::SceneObject::Create("hidden");
    // This object is active and playOnCreate keeps its default, so the handler hides it as soon as
    // it is added.
    auto* h = hidden->AddComponent<ActiveHandler>();
    EXPECT_FALSE(hidden->activeSelf());  // Stop when created
    h->Execute(EffectHandlerCommand::PlayOnce);
    EXPECT_TRUE(hidden->activeSelf());
    h->Execute(EffectHandlerCommand::Pause);
    EXPECT_FALSE(h->isActive());
    shown->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
}

TEST(EffectHandler, AParticleHandlerPlaysOnceForTheSystemsDurationAndSpawnsCopiesThatGoAway) {
    engine::Runtime rt;
    // Copies are made through the system's template.
    const auto fxTemplate = engine::Template::FromBuilder("fx", [](engine::SceneObject& root) {
        auto* system = root.AddComponent<engine::ParticleSystem>();
        // Without automatic play, a playing system can only be the work of the handler.
        system->playOnAwake = false;
        system->duration = 1.0f;
    });
    engine::SceneObject* fxObj = engine::Instantiate(fxTemplate);
    // Gives the source a name of its own, so the later search for "fx(Clone)" finds the handler's
    // copy and not this object.
    fxObj->set_name("fx");
    auto* ps = fxObj->GetComponent<engine::ParticleSystem>();
    auto* h = engine::SceneObject::Create("handler")->AddComponent<ParticleHandler>();
    h->particle = ps;
    h->PlayOnce();
    EXPECT_TRUE(ps->isPlaying());
    // 0.9 s is inside the system's duration of 1 s and the next 0.2 s goes past it, by which time
    // emission has ended and the stop timer is no longer running.
    Advance(rt, 0.9f);
    EXPECT_TRUE(ps->isPlaying());
    Advance(rt, 0.2f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(h->stop.IsRunning());

    h->mode = ParticleHandler::Mode::Spawn;
    // Set away from the origin so that the copy's position shows it came from the handler.
    h->transform()->set_position({3, 0, 0});
    h->Execute(EffectHandlerCommand::Play);  // means nothing in Spawn mode
    EXPECT_FALSE(ps->isPlaying());
    h->Execute(EffectHandlerCommand::PlayOnce);
    engine::SceneObject* copy = engine::SceneObject::Find("fx(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{3, 0, 0}));
    // 1.1 s outlasts the copy's duration of 1 s, after which it must have left the scene.
    Advance(rt, 1.1f);
    EXPECT_EQ(engine::SceneObject::Find("fx(Clone)"), nullptr);
}

TEST(EffectHandler, ARayHandlersBeamEndsOnTheFirstObstacleOrAtItsReach) {
    engine::Runtime rt;
    auto* wall = engine::SceneObject::Create("wall");
    // The box is 1 deep and centred at z = 3.5, so its near face is at z = 3, where the beam must
    // end.
    wall->transform()->set_position({0, 0, 3.5f});
    wall->AddComponent<engine::BoxCollider>()->set_size({4, 4, 1});
    auto* laser = engine::SceneObject::Create("laser");
    // Kept inactive until the beam, the spark and the handler are in place; activation then finds
    // a complete set and stops it.
    laser->SetActive(false);
    laser->transform()->set_localScale({1, 1, 2});
    auto* beamObj = engine::SceneObject::Create("beam", laser);
    auto* beam = beamObj->AddComponent<engine::LineRenderer>();
    auto* spark = engine::SceneObject::Create("spark", laser);
    auto* ray = laser->AddComponent<RayHandler>();
    ray->sparkParticle = spark->transform();
    laser->SetActive(true);
    EXPECT_FALSE(ray->isActive());  // stopped when created
    EXPECT_FALSE(beam->enabled());
    ASSERT_EQ(beam->positionCount(), 2);
    ray->Execute(EffectHandlerCommand::Play);
    rt.StepFrame();
    EXPECT_TRUE(beam->enabled());
    EXPECT_NEAR(beam->GetPosition(1).z, 1.5f, 1e-3f);  // 3 m in the handler's doubled z scale
    EXPECT_NEAR(spark->transform()->position().z, 3.0f, 1e-3f);
    engine::Destroy(wall);
    // The first frame lets the destruction take effect, and the second traces the beam with the
    // wall gone, out to the handler's default reach of 10.
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_NEAR(spark->transform()->position().z, 10.0f, 1e-3f);
    ray->Execute(EffectHandlerCommand::Stop);
    EXPECT_FALSE(spark->activeSelf());
}

}  // namespace
