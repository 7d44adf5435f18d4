/*
 * Runs a trap built in code and checks what its mechanisms do and in what order. Probe mechanisms
 * and the effect handlers bound to them write to one shared journal, so a single list shows how
 * callbacks and effect commands interleave. A test builds the trap, adjusts the probes, then calls
 * the trap or steps the runtime and compares the lines written since the last look. The last test
 * asks a lone mechanism which events it accepts.
 */
#include "bots/level/Trap.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/bots/level/TrapProbes.h"

using traptest::Journal;
using traptest::ProbeHandler;
using traptest::ProbeMechanism;

namespace {

class TrapKit : public ::testing::Test {
protected:
    // A trap (not yet started) with `count` probe mechanisms m0, m1, ... each sending its events to a
    // handler h0, h1, ... as Play (Activate), Stop (Deactivate), PlayOnce (LoopStart), Pause (LoopEnd).
    Trap* MakeTrap(Trap::StartMode mode, int count, bool sync, std::vector<float> delays = {}) {
        // root and trap are overwritten on each call while mechanisms is only appended to, so a
        // test that builds a second trap must clear mechanisms first, or index 0 still names an
        // old part.
        root = engine::SceneObject::Create("trap");
        trap = root->AddComponent<Trap>();
        trap->startMode = mode;
        trap->Sync = sync;
        for (int i = 0; i < count; ++i) {
            auto* part = engine::SceneObject::Create("part" + std::to_string(i), root);
            auto* m = part->AddComponent<ProbeMechanism>();
            m->journal = &journal;
            m->label = "m" + std::to_string(i);
            auto* h = part->AddComponent<ProbeHandler>();
            h->journal = &journal;
            h->label = "h" + std::to_string(i);
            m->Effects = {{MechanismEvents::Activate, h, EffectHandlerCommand::Play},
                          {MechanismEvents::Deactivate, h, EffectHandlerCommand::Stop},
                          {MechanismEvents::LoopStart, h, EffectHandlerCommand::PlayOnce},
                          {MechanismEvents::LoopEnd, h, EffectHandlerCommand::Pause}};
            mechanisms.push_back(m);
            // An element past the end of delays waits 0 s: {0, 2} gives m0 0 and m1 2, and the
            // default empty list gives both 0.
            trap->Mechanisms.push_back({m, i < static_cast<int>(delays.size()) ? delays[i] : 0.0f});
        }
        return trap;
    }
    std::vector<std::string> Take() {
        auto out = journal.lines;
        journal.lines.clear();
        return out;
    }

    engine::Runtime rt;
    Journal journal;
    engine::SceneObject* root = nullptr;
    Trap* trap = nullptr;
    std::vector<ProbeMechanism*> mechanisms;
};

using Lines = std::vector<std::string>;

// The first frame both activates the mechanism and processes it. Once switched off, this mode
// stays off; the frame stepped after Activate and Toggle would show a start that was merely put
// off.
TEST_F(TrapKit, AnOnCreateTrapStartsItselfAndIgnoresActivateAndToggleOnceOff) {
    MakeTrap(Trap::StartMode::OnCreate, 1, true);
    // Keeps the run from finishing within the one active frame, which would add its own
    // OnDeActivate line.
    mechanisms[0]->framesPerCycle = 100;
    rt.StepFrame();
    EXPECT_TRUE(trap->isActive);
    EXPECT_EQ(Take(), (Lines{"m0.OnActivate", "h0.Play", "m0.Process"}));
    trap->Toggle();
    EXPECT_FALSE(trap->isActive);
    EXPECT_EQ(Take(), (Lines{"m0.OnDeActivate", "h0.Stop"}));
    trap->Activate();
    trap->Toggle();
    rt.StepFrame();
    EXPECT_FALSE(trap->isActive);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TrapKit, AnOnEventTrapWaitsForActivateAndToggleSwitchesItBothWays) {
    MakeTrap(Trap::StartMode::OnEvent, 1, true);
    mechanisms[0]->framesPerCycle = 100;
    rt.StepFrame();
    EXPECT_FALSE(trap->isActive);
    EXPECT_TRUE(Take().empty());
    trap->Toggle();
    EXPECT_TRUE(trap->isActive);
    EXPECT_TRUE(mechanisms[0]->isActive);
    trap->Toggle();
    EXPECT_FALSE(mechanisms[0]->isActive);
    EXPECT_EQ(Take(), (Lines{"m0.OnActivate", "h0.Play", "m0.OnDeActivate", "h0.Stop"}));
}

TEST_F(TrapKit, SyncIgnoresDelaysOtherwiseEachElementWaitsItsOwnEvenPastADeactivation) {
    MakeTrap(Trap::StartMode::OnEvent, 2, true, {0, 2});
    trap->Activate();
    EXPECT_TRUE(mechanisms[0]->isActive);
    EXPECT_TRUE(mechanisms[1]->isActive);

    engine::Destroy(root);
    rt.StepFrame();
    mechanisms.clear();
    MakeTrap(Trap::StartMode::OnEvent, 2, false, {0, 2});
    for (auto* m : mechanisms) m->framesPerCycle = 1000;
    trap->Activate();
    EXPECT_TRUE(mechanisms[0]->isActive);
    EXPECT_FALSE(mechanisms[1]->isActive);
    // Steps of a third of a second: five make 1.67 s, short of m1's 2 s delay, and the sixth
    // reaches it. Deactivate falls after the first, so it stops m0 while m1 is still waiting.
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    trap->Deactivate();  // does not cancel the waiting start
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    EXPECT_FALSE(mechanisms[1]->isActive);  // 1.67 s
    rt.StepFrame(1.0f / 3, 1.0f / 3);
    EXPECT_TRUE(mechanisms[1]->isActive);  // 2 s: on its own, though the trap is off
    EXPECT_FALSE(trap->isActive);
    EXPECT_FALSE(mechanisms[0]->isActive);
}

TEST_F(TrapKit, ALoopWithNoCooldownEndsAndStartsItsNextLoopInTheNextFrame) {
    MakeTrap(Trap::StartMode::OnEvent, 1, true);
    ProbeMechanism* m = mechanisms[0];
    m->playMode = TrapMechanism::PlayMode::Loop;
    // The first frame starts the loop and processes once, the second processes again and ends it,
    // so the next OnLoopStart belongs to the third.
    m->framesPerCycle = 2;
    trap->Activate();
    Take();
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(Take(), (Lines{"m0.OnLoopStart", "h0.PlayOnce", "m0.Process", "m0.Process", "m0.OnLoopEnd",
                             "h0.Pause"}));
    rt.StepFrame();
    EXPECT_EQ(Take(), (Lines{"m0.OnLoopStart", "h0.PlayOnce", "m0.Process"}));
}

TEST_F(TrapKit, ALoopCooldownAndALevelDelayHoldOffTheNextStep) {
    MakeTrap(Trap::StartMode::OnEvent, 1, true);
    ProbeMechanism* m = mechanisms[0];
    m->playMode = TrapMechanism::PlayMode::Loop;
    m->Cooldown = 1.0f;
    m->nextActivate = 0.5f;  // what a level's delay writes before activation
    trap->Activate();
    Take();
    // Two steps make 0.4 s, still under the 0.5 s in nextActivate; the third passes it.
    for (int i = 0; i < 2; ++i) rt.StepFrame(0.2f, 0.2f);
    EXPECT_EQ(m->processed, 0);
    rt.StepFrame(0.2f, 0.2f);  // 0.6 s
    EXPECT_EQ(m->processed, 1);
    for (int i = 0; i < 4; ++i) rt.StepFrame(0.2f, 0.2f);  // 0.8 s of the 1 s cooldown
    EXPECT_EQ(m->processed, 1);
    // Brings the wait to 1.05 s, clear of the cooldown, so float rounding at exactly 1 s cannot
    // decide the result.
    rt.StepFrame(0.25f, 0.25f);
    EXPECT_EQ(m->processed, 2);
}

TEST_F(TrapKit, AnOnlyOnceRunSendsItsDeactivateEffectsBeforeItResets) {
    MakeTrap(Trap::StartMode::OnEvent, 1, true);
    ProbeMechanism* m = mechanisms[0];
    m->ResetOnFinish = true;
    trap->Activate();
    Take();
    rt.StepFrame();
    EXPECT_EQ(Take(), (Lines{"m0.Process", "m0.OnDeActivate", "h0.Stop", "m0.Reset"}));
    EXPECT_FALSE(m->isActive);
    rt.StepFrame();
    EXPECT_TRUE(Take().empty());
    m->ResetOnFinish = false;
    trap->Deactivate();
    trap->Activate();
    rt.StepFrame();
    EXPECT_EQ(m->resets, 1);
}

TEST_F(TrapKit, EffectsOfOneEventGoOutInListOrderAndAnUnboundEventSendsNothing) {
    MakeTrap(Trap::StartMode::OnEvent, 1, true);
    ProbeMechanism* m = mechanisms[0];
    auto* other = root->AddComponent<ProbeHandler>();
    other->journal = &journal;
    other->label = "x";
    // Replaces the bindings made by MakeTrap, so h0 receives nothing. The LoopEnd entry must be
    // skipped without disturbing the order of the Activate entries around it, and the null handler
    // must be passed over.
    m->Effects = {{MechanismEvents::Activate, other, EffectHandlerCommand::Stop},
                  {MechanismEvents::LoopEnd, other, EffectHandlerCommand::Play},
                  {MechanismEvents::Activate, other, EffectHandlerCommand::PlayOnce},
                  {MechanismEvents::Activate, nullptr, EffectHandlerCommand::Play}};
    trap->Activate();
    EXPECT_EQ(Take(), (Lines{"m0.OnActivate", "x.Stop", "x.PlayOnce"}));
    trap->Deactivate();
    EXPECT_EQ(Take(), (Lines{"m0.OnDeActivate"}));
}

// Makes its own runtime because it does not use the fixture. The first three checks run in the
// default mode, the last two after the switch to Loop.
TEST(TrapMechanismEvents, LoopEventsAreValidOnlyInLoopModeAndReverseEventsNever) {
    engine::Runtime rt;
    auto* m = engine::SceneObject::Create("m")->AddComponent<ProbeMechanism>();
    EXPECT_TRUE(m->ValidateMechanicsmEvent(MechanismEvents::Activate));
    EXPECT_TRUE(m->ValidateMechanicsmEvent(MechanismEvents::Deactivate));
    EXPECT_FALSE(m->ValidateMechanicsmEvent(MechanismEvents::LoopStart));
    m->playMode = TrapMechanism::PlayMode::Loop;
    EXPECT_TRUE(m->ValidateMechanicsmEvent(MechanismEvents::LoopEnd));
    EXPECT_FALSE(m->ValidateMechanicsmEvent(MechanismEvents::LoopReverseStart));
}

}  // namespace
