/*
 * Runs behaviour graphs on a bare bot and checks which states they enter, when actions run and how
 * broken graph text is refused. The parser builds the nodes from JSON, so the probes cannot be
 * handed a log and write to one static log instead, which the fixture clears before each test. On
 * a frame the controller enters the entry state if it has none, runs the update actions, then
 * tries the transitions in order. The probe decision compares the bot's name with its flag, so
 * tests steer the graph by assigning botName between frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bots/framework/vControlAI.h"
#include "bots/framework/vFSMBehaviour.h"
#include "bots/framework/vFSMBehaviourController.h"
#include "bots/framework/vFSMStockNodes.h"
#include "engine/content/Resources.h"
#include "engine/reflect/ContentError.h"
#include "tests/bots/framework/BotTestWorld.h"

namespace {

using bottest::BotWorld;
using engine::SceneObject;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records every moment it runs at, under its graph name.
class ProbeAction : public vStateAction {
public:
    const char* defaultName() const override { return "Probe"; }
    void DoAction(vFSMBehaviourController&, vFSMComponentExecutionType t) override {
        const char* m = t == vFSMComponentExecutionType::OnStateEnter  ? "enter"
                        : t == vFSMComponentExecutionType::OnStateExit ? "exit"
                                                                       : "update";
        Log().push_back(name + " " + m);
    }
};

// Answers what the test sets (a flag on the character's name, so the node itself keeps nothing).
class ProbeDecision : public vStateDecision {
public:
    std::string flag;
    const char* defaultName() const override { return "Flag"; }
    bool Decide(vFSMBehaviourController& fsm) override {
        Log().push_back("decide " + flag);
        return fsm.aiController()->botName == flag;
    }
};

}  // namespace

// Registration lets graph JSON name these classes as "type" and set flag through "fields"; the
// parser refuses a node type it does not know. Members of the unnamed namespace are still visible
// here by plain name.
ENGINE_REFLECT(ProbeAction, ENGINE_BASE(vStateAction, vFSMNode));
ENGINE_REFLECT(ProbeDecision, ENGINE_BASE(vStateDecision, vFSMNode), ENGINE_FIELDS(flag));

namespace {

// Calm is left when the name is alert. Alert tries two transitions in order: the first has
// "value": false, so it fires when its decision answers no; the second waits for the timer and
// names Alert itself as falseState. While the name stays alert, only the timer leads back.
const char* kGraph = R"({
  "name": "Switch", "entry": "Calm",
  "states": [
    { "name": "Calm",
      "actions": [ { "type": "ProbeAction", "name": "calm" } ],
      "transitions": [ { "decisions": [ { "type": "ProbeDecision", "fields": { "flag": "alert" } } ],
                         "trueState": "Alert" } ] },
    { "name": "Alert",
      "actions": [ { "type": "ProbeAction", "name": "alert-a" }, { "type": "ProbeAction", "name": "alert-b" } ],
      "transitions": [ { "decisions": [ { "type": "ProbeDecision", "fields": { "flag": "alert" }, "value": false } ],
                         "trueState": "Calm" },
                       { "decisions": [ { "type": "vAITimer", "fields": { "time": 1.0 } } ],
                         "trueState": "Calm", "falseState": "Alert" } ] } ] })";

class FSMTest : public BotWorld {
protected:
    void SetUp() override {
        BotWorld::SetUp();
        Log().clear();
        SceneObject* o = SceneObject::Create("Bot");
        ai = o->AddComponent<vControlAI>();
        // A controller without health counts as dead, and a dead character runs no graph, so
        // health has to be filled at start.
        ai->fillHealthOnStart = true;
        fsm = o->AddComponent<vFSMBehaviourController>();
        fsm->fsmBehaviour = vFSMBehaviour::Parse(kGraph, "Switch.fsm.json", "Test/Switch");
    }
    vControlAI* ai = nullptr;
    vFSMBehaviourController* fsm = nullptr;
};

// The frame that changes state runs the old state's exits and the new state's enters together; the
// new state's updates wait for the next frame.
TEST_F(FSMTest, AGraphSwitchesStateOnADecisionAndRunsEachMomentInOrder) {
    rt.StepFrame();
    EXPECT_EQ(fsm->currentState()->name, "Calm");
    EXPECT_EQ(Log(), (std::vector<std::string>{"calm enter", "calm update", "decide alert"}));
    Log().clear();
    ai->botName = "alert";
    rt.StepFrame();
    EXPECT_EQ(fsm->currentState()->name, "Alert");
    EXPECT_EQ(fsm->lastState()->name, "Calm");
    EXPECT_EQ(Log(), (std::vector<std::string>{"calm update", "decide alert", "calm exit", "alert-a enter",
                                               "alert-b enter"}));
    Log().clear();
    rt.StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"alert-a update", "alert-b update", "decide alert"}))
        << "the timer's falseState is the state itself: no change";
    EXPECT_EQ(fsm->currentState()->name, "Alert");
    Log().clear();
    // Stops at the first frame back in Calm; the limit of 70 ends the loop if the timer never
    // fires. Alert already had one update before the clear, so it leaves on its 60th: 59 * 3
    // lines, two exits and one entry make 180.
    for (int frame = 0; frame < 70 && fsm->currentState()->name == "Alert"; ++frame) rt.StepFrame();
    EXPECT_EQ(fsm->currentState()->name, "Calm") << "the timer fired after a second in the state";
    EXPECT_EQ(fsm->lastState()->name, "Alert");
    EXPECT_EQ(Log().size(), 59u * 3 + 2 + 1) << "59 updates, the exits and the entry";
    EXPECT_EQ(Log().back(), "calm enter");
}

TEST_F(FSMTest, ResetAndChangeBehaviourStartOver) {
    ai->botName = "alert";
    rt.StepFrame();
    rt.StepFrame();
    ASSERT_EQ(fsm->currentState()->name, "Alert");
    Log().clear();
    fsm->ResetFSM();
    EXPECT_EQ(fsm->currentState(), nullptr);
    EXPECT_TRUE(Log().empty()) << "a reset runs no exit actions";
    ai->botName = "calm";
    rt.StepFrame();
    EXPECT_EQ(Log().front(), "calm enter");

    Log().clear();
    auto other = vFSMBehaviour::Parse(
        R"({"states": [{"name": "Only", "actions": [{"type": "ProbeAction", "name": "only"}]}]})",
        "Only.fsm.json", "Test/Only");
    fsm->ChangeBehaviour(other);
    // Unlike a reset, a change of graph runs the exit actions of the state it leaves. The new
    // graph's state is entered on the next frame, not inside the call.
    EXPECT_EQ(Log(), (std::vector<std::string>{"calm exit"}));
    rt.StepFrame();
    EXPECT_EQ(fsm->currentState()->name, "Only");
    fsm->isStopped = true;
    Log().clear();
    rt.StepFrame();
    EXPECT_TRUE(Log().empty());
}

TEST_F(FSMTest, ADeadCharacterRunsNoGraph) {
    rt.StepFrame();
    Log().clear();
    // Health drops to 0 between frames, and after that not even the current state's exit action
    // runs.
    ai->ChangeHealth(0);
    rt.StepFrame();
    EXPECT_TRUE(Log().empty());
}

struct BadGraph {
    const char* label;
    const char* json;
    const char* says;
};

class BadGraphTest : public ::testing::TestWithParam<BadGraph> {};

TEST_P(BadGraphTest, IsAContentErrorNamingTheFault) {
    try {
        vFSMBehaviour::Parse(GetParam().json, "Bad.fsm.json", "Test/Bad");
        // Reached only when Parse returns, so a graph accepted by mistake fails the test. An
        // exception of another type is not caught here and is reported by the test framework.
        ADD_FAILURE() << "parsed";
    } catch (const engine::reflect::ContentError& e) {
        EXPECT_EQ(e.file(), "Bad.fsm.json");
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadGraphTest,
    ::testing::Values(
        BadGraph{"NotJson", "{", "not valid JSON"},
        BadGraph{"NoStates", R"({"states": []})", "list of states"},
        BadGraph{"UnknownKey", R"({"states": [{"name": "A"}], "speed": 3})", "unknown key"},
        BadGraph{"UnnamedState", R"({"states": [{"actions": []}]})", "needs a name"},
        BadGraph{"TwoStatesOneName", R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states"},
        BadGraph{"UnknownNode", R"({"states": [{"name": "A", "actions": [{"type": "vNoSuchNode"}]}]})",
                 "not a registered node type"},
        BadGraph{"DecisionAsAction", R"({"states": [{"name": "A", "actions": [{"type": "vAIHasTarget"}]}]})",
                 "not a action"},
        BadGraph{"UnknownTarget", R"({"states": [{"name": "A", "transitions": [{"trueState": "B"}]}]})",
                 "no state is called 'B'"},
        BadGraph{
            "BadField",
            R"({"states": [{"name": "A", "actions": [{"type": "vAIGoToStartPoint", "fields": {"speed": "Flying"}}]}]})",
            "speed"},
        BadGraph{"UnknownEntry", R"({"entry": "Z", "states": [{"name": "A"}]})", "no state is called 'Z'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FSMTest, ShippedGraphsLoadByPathWithTheirNodes) {
    auto graph = engine::Resources::Load<vFSMBehaviour>("AI/Graphs/Test/Soldier");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->states.size(), 2u);
    EXPECT_EQ(graph->entryState->name, "Patrol");
    // at(0) throws on an empty list and the cast gives null for another node type, so a changed
    // graph fails here and is not read as the wrong class.
    auto* patrol = dynamic_cast<vPatrolAction*>(graph->entryState->actions.at(0).get());
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->patrolPvpSpeed, vAIMovementSpeed::Running);
    EXPECT_EQ(patrol->name, "Patrol");
    EXPECT_NE(dynamic_cast<vAIShooterCombatState*>(graph->FindState("Combat")), nullptr);
}

}  // namespace
