/*
 * Drives animator events end to end: a controller file plays on a rig, and a receiver built from
 * inline JSON turns named events into method calls on a sink component. The fixture wires these
 * together in SetUp, then each test advances the Runtime and compares what the sink noted, added
 * up and was pinged, along with the number of busy audio channels. Time adds up within a test, so
 * expected lists depend on the steps run before them. The later tests use no controller file: two
 * call a trigger object by hand with chosen times, and a parameterized one expects malformed
 * action lists to throw on instantiation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/anim/AnimatorEventExtencion.h"
#include "core/anim/AnimatorEventReceiver.h"
#include "core/anim/AnimatorEventRegister.h"
#include "core/anim/AnimatorSoundTrigger.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Debug.h"
#include "engine/content/Content.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ContentError.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"

namespace animtriggers {

// What the content-configured actions call.
class TriggerSink : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TriggerSink"; }
    // Names in firing order, repeats included. Tests compare the whole vector, so an event that
    // fires twice or out of turn fails them.
    std::vector<std::string> notes;
    // Grows by the fixed argument of the "Half" entry. It is not cleared when a test clears notes.
    int total = 0;
    int pings = 0;
    void Note(const std::string& eventName) { notes.push_back(eventName); }
    void Add(int v) { total += v; }
    void Ping() { ++pings; }
};
// Makes Note, Add and Ping reachable by the method names that kReceiver spells as strings.
ENGINE_REFLECT(TriggerSink, ENGINE_BASE(engine::Behaviour, engine::Component),
               ENGINE_METHODS(Note, Add, Ping));

}  // namespace animtriggers

using animtriggers::TriggerSink;
using Notes = std::vector<std::string>;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// "Half" carries two actions, so one event must run both: Note receives the event name, while Add
// receives the fixed 10. "Out" calls Ping, which keeps exits out of notes and countable on their
// own. "Nobody" appears in no expected list, so its action has to stay silent.
const char* kReceiver = R"({
  "name": "EventReceiver",
  "components": [{
    "type": "AnimatorEventReceiver",
    "fields": {
      "getAnimatorInParent": true,
      "removeEventsOnDisable": true,
      "animatorEvents": [
        { "eventName": "In", "onTriggerEvent": [{ "target": "Sink", "method": "Note" }] },
        { "eventName": "Start", "onTriggerEvent": [{ "target": "Sink", "method": "Note" }] },
        { "eventName": "Half", "onTriggerEvent": [
            { "target": "Sink", "method": "Note" },
            { "target": "Sink", "component": "TriggerSink", "method": "Add", "argument": 10 } ] },
        { "eventName": "OnceHalf", "onTriggerEvent": [{ "target": "Sink", "method": "Note" }] },
        { "eventName": "Out", "onTriggerEvent": [{ "target": "Sink", "method": "Ping" }] },
        { "eventName": "Nobody", "onTriggerEvent": [{ "target": "Sink", "method": "Note" }] }
      ]
    }
  }],
  "children": [{ "name": "Sink", "components": [{ "type": "TriggerSink" }] }]
})";

class AnimatorEventsTest : public ::testing::Test {
protected:
    // The content root is set first because the controller path is resolved through it. A failed
    // ASSERT here makes gtest skip the test body, so the bodies can use receiver and sink without
    // checking them.
    void SetUp() override {
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        AudioManager::Instance()->InitAudioSound();
        // With the volume at zero, PlayClip returns -1, and the channel counts below would stay at
        // 0.
        AudioManager::Instance()->SetSoundVolume(1.0f);

        const std::string file = *engine::Content::FilePath("Animations/Test/EventProbe", ".controller.json");
        auto controller = engine::AnimatorController::LoadFile(file);
        ASSERT_TRUE(controller);
        controller->fieldContext = engine::Resources::AssetFieldContext(file, "behaviours");
        rig = engine::SceneObject::Create("Rig");
        animator = rig->AddComponent<engine::Animator>();
        animator->set_runtimeAnimatorController(controller);

        receiverTemplate = engine::Template::Parse(nlohmann::json::parse(kReceiver), "EventReceiver.tpl.json",
                                                   "Test/EventReceiver");
        // The copy has to sit under rig: the JSON sets getAnimatorInParent, and the Animator is on
        // rig, not on the receiver's own object.
        engine::SceneObject* copy = receiverTemplate->Instantiate(rig);
        receiver = copy->GetComponent<AnimatorEventReceiver>();
        sink = copy->GetComponentInChildren<TriggerSink>();
        ASSERT_NE(receiver, nullptr);
        ASSERT_NE(sink, nullptr);
    }

    // Effect channels 1 to 7 that are playing (the test clips outlast every test).
    static int BusyEffectChannels() {
        int n = 0;
        // Adds each bool as 0 or 1. Channel 0 is left out, so a clip playing there does not
        // disturb the count.
        for (int i = 1; i <= 7; ++i) n += AudioManager::Instance()->Channel(i)->isPlaying();
        return n;
    }
    // Reads the name through the channel's clip, so call it only for a channel that has been given
    // one.
    static std::string ChannelClip(int i) { return AudioManager::Instance()->Channel(i)->clip->name(); }

    // Declared first so that it is constructed before the other members and destroyed after them,
    // including the template.
    engine::Runtime rt;
    engine::SceneObject* rig = nullptr;
    engine::Animator* animator = nullptr;
    std::shared_ptr<engine::Template> receiverTemplate;
    AnimatorEventReceiver* receiver = nullptr;
    TriggerSink* sink = nullptr;
};

TEST_F(AnimatorEventsTest, ContentConfiguredActionsFollowTheStateHooks) {
    rt.StepFrame();                                  // the receiver connects, then the entry state is entered
    EXPECT_EQ(sink->notes, (Notes{"In", "Start"}));  // a mark of 0 fires on entry
    EXPECT_TRUE(receiver->hasAnimator);
    EXPECT_TRUE(receiver->hasValidBehaviours);

    // A looping state: once per pass, at 0, 0.5, 1, 1.5, 2, 2.5.
    rt.RunFor(2.6f);
    // "In" comes once, on entry, and is not repeated by later passes. The 2.6 seconds add "Half"
    // at 0.5, 1.5 and 2.5 and "Start" at 1 and 2 to the two names from the first frame.
    EXPECT_EQ(sink->notes, (Notes{"In", "Start", "Half", "Start", "Half", "Start", "Half"}));
    // Three "Half" events at 10 apiece.
    EXPECT_EQ(sink->total, 30);          // the fixed argument
    EXPECT_EQ(BusyEffectChannels(), 2);  // the step sound at 0.8 and 1.8
    rt.RunFor(0.25f);
    // The clock is now near 2.85, past the third step mark at 2.8, and the two earlier sounds are
    // still playing.
    EXPECT_EQ(BusyEffectChannels(), 3);

    // Leaving fires the exit trigger; the non-looping state stops testing its marks once past 1.
    sink->notes.clear();
    animator->SetTrigger("Next");
    rt.RunFor(0.9f);
    EXPECT_EQ(sink->pings, 1);
    EXPECT_EQ(sink->notes, (Notes{"OnceHalf"}));
    // Three step sounds from the looping state plus two from the second state. Channels 1 to 3 are
    // still busy, so the new ones land on 4 and 5.
    EXPECT_EQ(BusyEffectChannels(), 5);
    EXPECT_EQ(ChannelClip(4), "Step");  // the extension's entries, each at its own mark
    EXPECT_EQ(ChannelClip(5), "Step2");
    // About 2.5 seconds into the second state by now. A looping state would have noted its half
    // mark again at 1.5.
    rt.RunFor(1.6f);
    EXPECT_EQ(sink->notes, (Notes{"OnceHalf"}));

    // Entering again restarts the count.
    sink->notes.clear();
    animator->SetTrigger("Next");
    rt.RunFor(0.6f);
    // pings was not cleared, so leaving the second state raises it from 1 to 2.
    EXPECT_EQ(sink->pings, 2);
    // A fresh count fires the marks at 0 and 0.5 again; 0.6 seconds does not reach the next pass.
    EXPECT_EQ(sink->notes, (Notes{"In", "Start", "Half"}));
}

TEST_F(AnimatorEventsTest, DisablingWithRemovalAndEnablingAgainDeliversEachEventOnce) {
    rt.StepFrame();
    receiver->set_enabled(false);
    EXPECT_TRUE(receiver->eventsRemovedByOnDisable);
    sink->notes.clear();
    rt.RunFor(1.2f);
    // The run covers the marks at 0.5 and 1, so an empty list shows that the events were really
    // removed.
    EXPECT_TRUE(sink->notes.empty());

    // Enabling twice around a disable would leave doubled entries if a registration were added
    // without the earlier one being removed.
    receiver->set_enabled(true);
    receiver->set_enabled(false);
    receiver->set_enabled(true);
    sink->notes.clear();
    rt.RunFor(1.0f);
    // The animator kept playing while the receiver was disabled. This second therefore spans
    // roughly 1.2 to 2.2, which holds the half mark at 1.5 and the start mark at 2.
    EXPECT_EQ(sink->notes, (Notes{"Half", "Start"}));
}

TEST_F(AnimatorEventsTest, CallbacksFromCodeAreNeverRegisteredTwiceAndGoWithTheirReceiver) {
    struct Listener {
        std::vector<std::string> heard;
        void Hear(const std::string& n) { heard.push_back(n); }
    } listener;
    const OnTriggerEvent hear = engine::Bind(&listener, &Listener::Hear);
    AnimatorEventExtencion::RegisterEvent(animator, "Half", hear);
    // A second Bind of the same object and method counts as the same callback, so this call adds
    // nothing and "Half" is heard once.
    AnimatorEventExtencion::RegisterEvent(animator, "Half", engine::Bind(&listener, &Listener::Hear));
    rt.RunFor(0.6f);
    EXPECT_EQ(listener.heard, (Notes{"Half"}));

    AnimatorEventExtencion::RemoveEvent(animator, "Half", hear);
    // The receiver goes while the animator plays on: nothing may call into it afterwards.
    engine::Destroy(receiver->gameObject());
    rt.RunFor(2.0f);
    EXPECT_EQ(listener.heard, (Notes{"Half"}));

    engine::Destroy(rig);
    AnimatorEventExtencion::RegisterEvent(animator, "Half", hear);  // a destroyed animator is ignored
    rt.StepFrame();
}

// With the mark at 0.5, a time of 3.7 has passed 0.5, 1.5, 2.5 and 3.5, so four firings are due.
// One call delivers at most one of them, which gives 1, 2, 3, 4, and the fifth call finds nothing
// left.
TEST(AnimatorEventTrigger, CatchesUpOnePassPerTestAfterAJump) {
    AnimatorEventTrigger t;
    t.normalizedTime = 0.5f;
    int fired = 0;
    t.onTriggerEvent.Add([&](const std::string& n) {
        // The test sets no name, so this is the trigger's default.
        EXPECT_EQ(n, "New Event");
        ++fired;
    });
    std::vector<int> after;
    for (int k = 0; k < 5; ++k) {
        t.UpdateEventTrigger(3.7f);
        after.push_back(fired);
    }
    EXPECT_EQ(after, (std::vector<int>{1, 2, 3, 4, 4}));
    // Init restarts the count. At 0.4 the mark at 0.5 is not reached yet, so fired stays at 4.
    t.Init();
    t.UpdateEventTrigger(0.4f);
    EXPECT_EQ(fired, 4);
}

// All the calls pass a time of 0.6, beyond the mark at 0.5, yet a single error may be logged.
// isTrigger ends up true although the list offers no sound, which matches the lack of a repeated
// report.
TEST(AnimatorSoundTrigger, AnEmptyListReportsAnErrorAndPlaysNothing) {
    engine::Runtime rt;
    test_support::LogCapture errorsLog;
    AnimatorSoundTrigger trigger;
    trigger.triggerTime = 0.5f;
    engine::Animator* animator = engine::SceneObject::Create("A")->AddComponent<engine::Animator>();
    engine::AnimatorStateInfo info;
    info.normalizedTime = 0.6f;
    trigger.OnStateEnter(*animator, info, 0);
    trigger.OnStateUpdate(*animator, info, 0);
    trigger.OnStateUpdate(*animator, info, 0);
    const std::vector<std::string> errors = errorsLog.Messages(engine::LogType::Error);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(trigger.isTrigger);
}

// calls is raw JSON text that becomes the value of "onTriggerEvent"; name becomes the test's
// suffix.
struct BadActionCase {
    const char* name;
    const char* calls;
};

class ActionListReadErrors : public ::testing::TestWithParam<BadActionCase> {};

TEST_P(ActionListReadErrors, MalformedCallsAreContentErrors) {
    engine::Runtime rt;
    const std::string json = std::string(R"({"components": [{"type": "AnimatorEventReceiver", "fields": {
        "animatorEvents": [{"eventName": "E", "onTriggerEvent": )") +
                             GetParam().calls + "}]}}]}";
    // Parsing stays outside EXPECT_THROW, so each case must be well-formed JSON and the error has
    // to come from Instantiate.
    auto tpl = engine::Template::Parse(nlohmann::json::parse(json), "Bad.tpl.json", "Test/Bad");
    EXPECT_THROW(tpl->Instantiate(nullptr), engine::reflect::ContentError);
}

INSTANTIATE_TEST_SUITE_P(
    ActionList, ActionListReadErrors,
    ::testing::Values(BadActionCase{"NotAList", R"({"method": "Note"})"},
                      BadActionCase{"NoMethod", R"([{"target": "."}])"},
                      BadActionCase{"UnknownKey", R"([{"method": "Note", "args": 1}])"},
                      BadActionCase{"BadArgument", R"([{"method": "Note", "argument": [1]}])"},
                      BadActionCase{"NoSuchTarget", R"([{"target": "Missing", "method": "Note"}])"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
