/*
 * Runs a small gun controller, written as JSON, through an Animator and checks its states,
 * transitions, parameters, clip events and behaviour hooks, then the errors raised for bad content
 * and the lookup of bones. MakeRig places an EventProbe beside the Animator to receive clip
 * events, while the Animator creates the HookProbe itself from the type name in the controller. A
 * Runtime must exist before a rig is made. A parameter set between frames leads to a transition in
 * the next step, so tests set it, step, and then look at the state.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/Log.h"

namespace animtest {

// Records the clip events it receives by method name.
class EventProbe : public engine::Behaviour {
public:
    // Counts answer how often an event fired and the list below answers in which order. Note feeds
    // both, so they cannot disagree.
    std::map<std::string, int> calls;
    std::vector<std::string> order;
    void OnShot() { Note("OnShot"); }
    void OnFireEnd() { Note("OnFireEnd"); }
    // The argument is joined to the name, so the idle clip's event with 7 is counted as "OnValue7"
    // and a wrong value lands under another key.
    void OnValue(int v) { Note("OnValue" + std::to_string(v)); }

private:
    void Note(const std::string& n) {
        ++calls[n];
        order.push_back(n);
    }
};
// Being registered also lets the malformed content test name this type as a behaviour. It is known
// but of the wrong kind, which must be refused.
ENGINE_REFLECT(EventProbe, ENGINE_BASE(engine::Behaviour), ENGINE_METHODS(OnShot, OnFireEnd, OnValue));

// Records its hooks; `label` is set from content.
class HookProbe : public engine::StateMachineBehaviour {
public:
    std::string label;
    // Copies the values at the moment of the hook, since the state info is only passed by
    // reference for the call.
    struct Call {
        std::string hook;
        float normalizedTime;
        bool loop;
        int layer;
    };
    std::vector<Call> calls;
    // Adds each comparison as 0 or 1, giving the number of calls of one hook.
    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& c : calls) n += c.hook == hook;
        return n;
    }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s, int layer) override {
        calls.push_back({"enter", s.normalizedTime, s.loop, layer});
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s, int layer) override {
        calls.push_back({"update", s.normalizedTime, s.loop, layer});
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s, int layer) override {
        calls.push_back({"exit", s.normalizedTime, s.loop, layer});
    }
};
// The registered name is what "type": "HookProbe" in the controller refers to, and listing label
// lets its "fields" block fill it in.
ENGINE_REFLECT(HookProbe, ENGINE_BASE(engine::StateMachineBehaviour), ENGINE_FIELDS(label));

}  // namespace animtest

using namespace engine;
using animtest::EventProbe;
using animtest::HookProbe;

namespace {

// A gun-like controller: "Ready" (plays once, then "Aim"), "Aim" (loops), "Fire" (1 s clip stretched by
// "FireSpeed", events at 0.25 s and at its end, back to "Aim" at its end), "Reload" reached by trigger over
// a 0.2 s transition, and a looping "Idle" with a recording behaviour.
const char* kGunController = R"({
  "name": "Gun",
  "parameters": [
    {"name": "Fire", "type": "Trigger"},
    {"name": "Reload", "type": "Trigger"},
    {"name": "FireSpeed", "type": "Float", "default": 1},
    {"name": "IsDead", "type": "Bool"},
    {"name": "MeleeAttackId", "type": "Int", "default": 2}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Ready",
    "anyState": [{"to": "Idle", "canTransitionToSelf": false, "conditions": [{"parameter": "IsDead", "mode": "If"}]}],
    "states": [
      {"name": "Ready", "length": 0.5, "transitions": [{"to": "Aim", "exitTime": 1}]},
      {"name": "Aim", "length": 1, "loop": true, "tag": "Ready",
       "transitions": [{"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "If"}]},
                       {"to": "Reload", "duration": 0.2, "conditions": [{"parameter": "Reload", "mode": "If"}]}]},
      {"name": "Fire", "speedParameter": "FireSpeed",
       "clip": {"name": "fire", "length": 1, "events": [{"time": 0.25, "function": "OnShot"},
                                                        {"time": 1, "function": "OnFireEnd"}]},
       "transitions": [{"to": "Aim", "exitTime": 1}]},
      {"name": "Reload", "length": 2, "transitions": [{"to": "Aim", "exitTime": 1}]},
      {"name": "Idle", "length": 0.5, "loop": true,
       "clip": {"name": "idle", "length": 0.5, "wrapMode": "Loop", "events": [{"time": 0.1, "function": "OnValue", "int": 7}]},
       "behaviours": [{"type": "HookProbe", "fields": {"label": "idle hooks"}}],
       "transitions": [{"exit": true, "conditions": [{"parameter": "IsDead", "mode": "IfNot"}]}]}
    ]
  }]
})";

// Parses anew on each call, so a test may change the controller it gets without affecting another
// test.
std::shared_ptr<AnimatorController> Gun() {
    return AnimatorController::FromJson(nlohmann::json::parse(kGunController), "Gun.controller.json");
}

// Plain pointers that own nothing. They are good only while the scene object lives, so a test must
// not use them after destroying it.
struct Rig {
    SceneObject* obj;
    Animator* anim;
    EventProbe* probe;
};

Rig MakeRig() {
    SceneObject* o = SceneObject::Create("Gun");
    auto* probe = o->AddComponent<EventProbe>();
    auto* a = o->AddComponent<Animator>();
    // Assigning the controller enters the default state at once, so "Ready" is current before any
    // frame. The probe is already in place by then to receive events.
    a->set_runtimeAnimatorController(Gun());
    return {o, a, probe};
}

// Looks at layer 0 only. During a timed transition this is still the source state, so a test
// waiting for the target sees it only once the transition is done.
bool InState(const Animator& a, const char* name) {
    return a.GetCurrentAnimatorStateInfo(0).IsName(name);
}

// A fatal assertion ends only this helper, not the test that called it, so after a timeout the
// caller goes on to its own checks. The frame limit keeps a state that is never reached from
// hanging the run.
void StepUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames = 2000) {
    ASSERT_TRUE(rt.RunUntil(done, maxFrames));
}

}  // namespace

// The fire clip is stretched by its speed parameter; each event must fire exactly once per shot at any
// speed, and the state must take length / speed seconds.
class AnimatorSpeed : public ::testing::TestWithParam<float> {};

TEST_P(AnimatorSpeed, EventsFireOncePerPlayAtAnySpeed) {
    const float speed = GetParam();
    Runtime rt;
    Rig r = MakeRig();
    // "Fire" can be reached only from "Aim", so the half second of "Ready" has to pass before the
    // trigger is set.
    StepUntil(rt, [&] { return InState(*r.anim, "Aim"); });
    r.anim->SetFloat("FireSpeed", speed);
    // The second shot shows that the events are armed again when the state is entered again.
    for (int shot = 1; shot <= 2; ++shot) {
        r.anim->SetTrigger("Fire");
        // The transition from "Aim" has no duration, so a single step makes "Fire" current.
        rt.StepFrame();
        ASSERT_TRUE(InState(*r.anim, "Fire"));
        EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).speedMultiplier, speed);
        const double start = Time::timeAsDouble();
        StepUntil(rt, [&] { return InState(*r.anim, "Aim"); });
        // At speed 0.5 the shot takes 2 seconds, and at 40 it takes 0.025, about one and a half
        // frames. The tolerance of two frames covers entering and leaving on frame boundaries.
        EXPECT_NEAR(Time::timeAsDouble() - start, 1.0 / speed, 2.0 / 60.0);
        EXPECT_EQ(r.probe->calls["OnShot"], shot);
        EXPECT_EQ(r.probe->calls["OnFireEnd"], shot);
    }
    EXPECT_EQ(r.probe->order, (std::vector<std::string>{"OnShot", "OnFireEnd", "OnShot", "OnFireEnd"}));
    EXPECT_FALSE(r.anim->GetBool("Fire"));  // consumed by the transition
}

// At 40 one frame moves the clip by 40 / 60, about 0.67 of its length, so the event at 0.25 is
// stepped over rather than landed on and must still fire.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeed, ::testing::Values(0.5f, 3.0f, 40.0f));

TEST(Animator, StateInfoAndTransitionsKeepTheSourceCurrentUntilDone) {
    Runtime rt;
    Rig r = MakeRig();
    // Current at once, before any frame: the entry state.
    EXPECT_TRUE(InState(*r.anim, "Ready"));
    // A state answers to its short name and to the name with its layer in front. The next check
    // shows that case matters.
    EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Ready"));
    EXPECT_FALSE(InState(*r.anim, "ready"));
    EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    StepUntil(rt, [&] { return InState(*r.anim, "Aim"); });
    // "Ready" is the tag of "Aim" as well as the name of another state, so this also shows that
    // tags and names are matched separately.
    EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).IsTag("Ready"));
    EXPECT_TRUE(r.anim->GetCurrentAnimatorStateInfo(0).loop);

    // A trigger set by hash works like one set by name.
    r.anim->SetTrigger(Animator::StringToHash("Reload"));
    rt.StepFrame();
    EXPECT_TRUE(r.anim->IsInTransition(0));
    EXPECT_TRUE(InState(*r.anim, "Aim"));
    EXPECT_TRUE(r.anim->GetNextAnimatorStateInfo(0).IsName("Reload"));
    rt.RunFor(0.1f);
    EXPECT_TRUE(InState(*r.anim, "Aim"));
    // 0.1 + 0.15 seconds exceed the 0.2 second transition, so the target is now current.
    rt.RunFor(0.15f);
    EXPECT_FALSE(r.anim->IsInTransition(0));
    EXPECT_TRUE(InState(*r.anim, "Reload"));
    // The target's time runs from the start of the transition, not from its end: 0.25 seconds plus
    // the first frame, over a length of 2, gives about 0.13.
    EXPECT_NEAR(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, (0.25f + 1.0f / 60) / 2.0f, 0.02f);

    // Play jumps at once; a missing state changes nothing.
    r.anim->Play("Fire", 0, 0.5f);
    EXPECT_TRUE(InState(*r.anim, "Fire"));
    EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    {
        // Asking for an unknown state writes to the log, which is silenced here since that is
        // expected.
        test_support::QuietLog quiet;
        r.anim->Play("NoSuchState");
    }
    EXPECT_TRUE(InState(*r.anim, "Fire"));
}

TEST(Animator, ParameterHashesAreCaseSensitiveAndTyped) {
    Runtime rt;
    Rig r = MakeRig();
    EXPECT_NE(Animator::StringToHash("IsDead"), Animator::StringToHash("isDead"));
    // The second name is built at run time, so equal hashes show that the text counts and not its
    // address.
    EXPECT_EQ(Animator::StringToHash("IsDead"), Animator::StringToHash(std::string("Is") + "Dead"));
    {
        // One warning is for a name that does not exist, the other for setting a Bool as a Float.
        // Neither call may change "IsDead".
        test_support::LogCapture log;
        r.anim->SetBool("isDead", true);
        r.anim->SetFloat("IsDead", 1.0f);
        EXPECT_EQ(log.Count(LogType::Warning), 2u);
    }
    EXPECT_FALSE(r.anim->GetBool("IsDead"));
    EXPECT_TRUE(r.anim->HasParameter(Animator::StringToHash("IsDead")));
    EXPECT_FALSE(r.anim->HasParameter(Animator::StringToHash("isDead")));
    // Comes from the default in the content, before anything has set it.
    EXPECT_EQ(r.anim->GetInteger("MeleeAttackId"), 2);
    r.anim->SetInteger("MeleeAttackId", 1);
    EXPECT_EQ(r.anim->GetInteger("MeleeAttackId"), 1);
}

TEST(Animator, ReactivationRestartsAtTheEntryStateWithDefaultsAndInactiveAnimatorsFireNothing) {
    Runtime rt;
    Rig r = MakeRig();
    StepUntil(rt, [&] { return InState(*r.anim, "Aim"); });
    r.anim->SetFloat("FireSpeed", 2.0f);
    r.anim->SetInteger("MeleeAttackId", 5);
    r.anim->SetTrigger("Fire");
    rt.StepFrame();
    ASSERT_TRUE(InState(*r.anim, "Fire"));
    // Taken after a single frame of the shot. What matters is that the number stays the same while
    // the object is inactive.
    const int shotsBefore = r.probe->calls["OnShot"];

    r.obj->SetActive(false);
    // At speed 2 the shot would end within half a second, so two seconds would bring both events
    // if an inactive animator still ran.
    rt.RunFor(2.0f);
    EXPECT_EQ(r.probe->calls["OnShot"], shotsBefore);
    EXPECT_EQ(r.probe->calls["OnFireEnd"], 0);

    // Activation restarts the controller without a frame: back to "Ready" at time 0, with the
    // speed going from 2 to 1 and the id from 5 to 2. Code that sets parameters before
    // deactivating must set them again.
    r.obj->SetActive(true);
    EXPECT_TRUE(InState(*r.anim, "Ready"));
    EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(r.anim->GetFloat("FireSpeed"), 1.0f);
    EXPECT_EQ(r.anim->GetInteger("MeleeAttackId"), 2);
    EXPECT_FALSE(r.anim->GetBool("Fire"));

    // The same for the component alone.
    StepUntil(rt, [&] { return InState(*r.anim, "Aim"); });
    // Disabling and enabling the component while its object stays active restarts it in the same
    // way.
    r.anim->set_enabled(false);
    r.anim->set_enabled(true);
    EXPECT_TRUE(InState(*r.anim, "Ready"));
}

TEST(Animator, AnimatorsStandStillAtTimeScaleZero) {
    Runtime rt;
    Rig r = MakeRig();
    // One frame first, so the time being held is not simply the starting 0.
    rt.StepFrame();
    Time::set_timeScale(0.0f);
    const float t = r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    rt.RunFor(1.0f);
    EXPECT_FLOAT_EQ(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    Time::set_timeScale(0.5f);
    rt.RunFor(0.5f);
    // Half a second at time scale 0.5 is 0.25 seconds of animation, half the length of "Ready", so
    // the normalised time grows by 0.5 and the state has not ended yet.
    EXPECT_NEAR(r.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.25f / 0.5f, 0.001f);
}

TEST(Animator, BehavioursSeeCumulativeTimeOnALoopingStateAndAreListedByType) {
    Runtime rt;
    Rig r = MakeRig();
    // The instances exist as soon as the controller is assigned, although "Idle" has not been
    // entered.
    const std::vector<HookProbe*> hooks = r.anim->GetBehaviours<HookProbe>();
    ASSERT_EQ(hooks.size(), 1u);
    // Belongs to the current controller's instances, so it is not used again once the controller
    // is replaced below.
    HookProbe& h = *hooks[0];
    EXPECT_EQ(h.label, "idle hooks");

    r.anim->SetBool("IsDead", true);  // any-state transition into the looping "Idle" (0.5 s)
    rt.StepFrame();
    ASSERT_TRUE(InState(*r.anim, "Idle"));
    EXPECT_EQ(h.Count("enter"), 1);
    // 1.25 seconds over a length of 0.5 is two and a half passes.
    rt.RunFor(1.25f);
    ASSERT_FALSE(h.calls.empty());
    // Points into the list of calls, which may move when another hook is recorded, so it is read
    // before the next step.
    const auto& last = h.calls.back();
    EXPECT_EQ(last.hook, "update");
    EXPECT_NEAR(last.normalizedTime, 2.5f, 0.05f);  // cumulative: two and a half passes
    EXPECT_TRUE(last.loop);
    EXPECT_EQ(last.layer, 0);
    // The time handed to the hooks never falls back at the start of a new pass. A behaviour that
    // wants the position within a pass must take the fraction itself.
    for (std::size_t i = 1; i < h.calls.size(); ++i)
        EXPECT_GE(h.calls[i].normalizedTime, h.calls[i - 1].normalizedTime);
    EXPECT_EQ(h.Count("enter"), 1);  // the any-state transition does not re-enter its own target
    // The clip event at 0.1 s fired once per pass: passes 0, 1 and 2 have begun.
    EXPECT_EQ(r.probe->calls["OnValue7"], 3);

    r.anim->SetBool("IsDead", false);
    rt.StepFrame();
    EXPECT_TRUE(InState(*r.anim, "Ready"));  // the exit transition goes back to the entry state
    EXPECT_EQ(h.Count("exit"), 1);
    // The exit hook is the last one called, so no update follows it for a state that has been
    // left.
    EXPECT_EQ(h.calls.back().hook, "exit");

    // A new controller brings new behaviour instances.
    r.anim->set_runtimeAnimatorController(Gun());
    ASSERT_EQ(r.anim->GetBehaviours<HookProbe>().size(), 1u);
    EXPECT_TRUE(r.anim->GetBehaviours<HookProbe>()[0]->calls.empty());
}

TEST(Animator, ABehaviourThatDestroysItsAnimatorStopsTheStep) {
    // Destroys the animator's object from inside a hook, while the Animator is still at work on
    // that state.
    struct Destroyer : StateMachineBehaviour {
        void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { Destroy(a.gameObject()); }
    };
    Runtime rt;
    auto ctrl = Gun();
    // Added to state 0, "Ready", which is the default state, so the hook runs on entry without any
    // parameter. The function builds the instance directly, so this local type needs no
    // registration.
    ctrl->layers[0].states[0].behaviours.push_back({"", {}, [] { return std::make_unique<Destroyer>(); }});
    SceneObject* o = SceneObject::Create("Doomed");
    auto* a = o->AddComponent<Animator>();
    a->set_runtimeAnimatorController(ctrl);
    // Two frames, so both the step in which the object goes and the one after it are run.
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_TRUE(o == nullptr || SceneObject::Find("Doomed") == nullptr);
}

TEST(AnimatorController, MalformedContentIsReportedWithItsPlace) {
    // field is the place the error must name. For most rows it is a plain key, while a bad
    // parameter type is reported with its index, as "parameters[0].type".
    struct Case {
        const char* name;
        const char* json;
        const char* field;
    };
    // Each row breaks one rule, such as a transition to a state that does not exist or the mode
    // "If" on a Float. The JSON itself is well formed, so parsing succeeds and the controller's
    // own checks must refuse it.
    const Case cases[] = {
        {"dangling state",
         R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"B","exitTime":1}]}]}]})", "to"},
        {"unknown parameter",
         R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"X"}]}]}]}]})",
         "conditions"},
        {"mode for another type",
         R"({"parameters":[{"name":"S","type":"Float"}],"layers":[{"states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"S","mode":"If"}]}]}]}]})",
         "conditions"},
        {"speed parameter not a float",
         R"({"parameters":[{"name":"S","type":"Int"}],"layers":[{"states":[{"name":"A","speedParameter":"S"}]}]})",
         "speedParameter"},
        {"unknown behaviour", R"({"layers":[{"states":[{"name":"A","behaviours":[{"type":"Nope"}]}]}]})",
         "behaviours"},
        {"behaviour of another kind",
         R"({"layers":[{"states":[{"name":"A","behaviours":[{"type":"EventProbe"}]}]}]})", "behaviours"},
        {"no layers", R"({"name":"Empty"})", "layers"},
        {"duplicate state", R"({"layers":[{"states":[{"name":"A"},{"name":"A"}]}]})", "name"},
        {"bad parameter type",
         R"({"parameters":[{"name":"S","type":"Vector"}],"layers":[{"states":[{"name":"A"}]}]})",
         "parameters[0].type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json), "bad.controller.json");
            // Reached only if the content was accepted. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const reflect::ContentError& e) {
            // The name passed to FromJson comes back in the error, so a message can point to the
            // file.
            EXPECT_EQ(e.file(), "bad.controller.json");
            EXPECT_EQ(e.field(), c.field);
        }
    }
}

TEST(AnimatorController, LoadFileReportsAMissingFileAsNull) {
    Runtime rt;
    test_support::QuietLog quiet;
    // A file that cannot be opened gives null instead of an exception, so callers must check the
    // result.
    EXPECT_EQ(AnimatorController::LoadFile("/nonexistent/x.controller.json"), nullptr);
}

namespace {

TEST(AnimatorRig, ABoneIsFoundByItsPathBelowTheAnimatorAndReadFromContent) {
    engine::Runtime rt;
    auto* root = engine::SceneObject::Create("Rig");
    auto* hips = engine::SceneObject::Create("Hips", root);
    // Builds the chain Rig, Hips, Spine, Head, so the head lies three levels below the animator.
    auto* head = engine::SceneObject::Create("Head", engine::SceneObject::Create("Spine", hips));
    auto* animator = root->AddComponent<engine::Animator>();
    // Without a bone map the rig is not human, and asking for a bone gives null rather than
    // failing.
    EXPECT_FALSE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Hips), nullptr);

    const auto* type = engine::reflect::Registry::Find("Animator");
    ASSERT_NE(type, nullptr);
    engine::reflect::ReadContext ctx("Rig.tpl.json", "Rig");
    // Reads into the component that already exists. Paths start below the animator's own object,
    // so they begin with "Hips" and leave out "Rig".
    type->Read(
        animator,
        engine::reflect::Json::parse(
            R"({"humanBones": {"Hips": "Hips", "Head": "Hips/Spine/Head", "LeftHand": "Hips/Nowhere"}})"),
        ctx);
    // One path that leads nowhere does not stop the rig from being human. Only that bone is null.
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Hips), hips->transform());
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Head), head->transform());
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::LeftHand), nullptr) << "a path to nothing";
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Chest), nullptr) << "not named by the rig";
    // "Tail" is not a bone the enum knows, so the content is refused, unlike a known bone with a
    // bad path, which reads without error.
    EXPECT_THROW(
        type->Read(animator, engine::reflect::Json::parse(R"({"humanBones": {"Tail": "Hips"}})"), ctx),
        engine::reflect::ContentError);
}

}  // namespace
