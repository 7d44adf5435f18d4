/*
 * Plays clips through an Animation component and checks which events fire, how each wrap mode ends
 * and what stops a play, then checks how curves evaluate between their keys. Clips are added to an
 * Animation that shares its object with a ClipProbe; a clip event names a probe method, and the
 * probe counts the calls. The animation tests create a Runtime before any scene object and move
 * time by stepping it. The curve test needs no Runtime.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace legacytest {

// Receives clip events on the object that plays them. Two of its methods change the player from
// inside an event, to test that dispatch survives it.
class ClipProbe : public engine::Behaviour {
public:
    // Reading a missing name with operator[] gives 0, so a test can expect zero calls of a method
    // that never ran.
    std::map<std::string, int> calls;
    void OnHalf() { ++calls["OnHalf"]; }
    void OnEnd() { ++calls["OnEnd"]; }
    // The argument becomes part of the key, so an event that delivers the wrong string fails the
    // count for the right one.
    void OnNamed(const std::string& s) { ++calls["OnNamed:" + s]; }
    // Called by an event of the very clip it removes, while the Animation is still stepping that
    // clip.
    void RemoveClip(const std::string& name) {
        ++calls["RemoveClip"];
        GetComponent<engine::Animation>()->RemoveClip(name);
    }
    void DestroySelf() {
        ++calls["DestroySelf"];
        engine::Destroy(gameObject());
    }
};
// Events carry their function as text, so each method they call is listed here by name. Renaming
// one means changing the clip data too.
ENGINE_REFLECT(ClipProbe, ENGINE_BASE(engine::Behaviour),
               ENGINE_METHODS(OnHalf, OnEnd, OnNamed, RemoveClip, DestroySelf));

}  // namespace legacytest

using namespace engine;
using legacytest::ClipProbe;

namespace {

std::shared_ptr<AnimationClip> Clip(const char* json) {
    return AnimationClip::FromJson(nlohmann::json::parse(json), "test");
}

// The events are not in time order, and one sits exactly at the clip's length, so it must fire
// before the play ends.
const char* kTips = R"({"name": "GlobalTips", "length": 1,
  "events": [{"time": 0.5, "function": "OnHalf"}, {"time": 1, "function": "OnEnd"}, {"time": 0.2, "function": "OnNamed", "string": "tip"}]})";

}  // namespace

// How the real-time clip routine drives a clip while the game is paused: it writes the normalised time
// from real time at the end of every frame.
TEST(LegacyAnimation, ClipFollowsAWrittenNormalisedTimeAtTimeScaleZero) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Tips");
    auto* probe = o->AddComponent<ClipProbe>();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(Clip(kTips));
    // Stops scaled time, so the clip does not advance by itself, while unscaledDeltaTime goes on
    // counting.
    Time::set_timeScale(0.0f);

    ASSERT_TRUE(anim->Play("GlobalTips"));
    AnimationState* state = (*anim)["GlobalTips"];
    ASSERT_NE(state, nullptr);
    float progress = 0.0f;
    int frames = 0;
    // The cap of 200 frames turns a clip that never ends into a failed check instead of a hang.
    while (anim->IsPlaying("GlobalTips") && frames < 200) {
        rt.StepFrame();
        ++frames;
        // The write comes after the step, so the clip acts on it in the next frame. Frame 60
        // brings the progress to about 1, and frame 61 fires the last event and ends the play,
        // hence 61 give or take one.
        progress += Time::unscaledDeltaTime();
        // Asked again because StepFrame may just have ended the clip, and an ended clip must not
        // be given a new time.
        if (anim->IsPlaying("GlobalTips")) state->set_normalizedTime(progress / state->length());
        if (frames == 20) {
            EXPECT_NEAR(state->time(), 20.0f / 60.0f, 1e-4f);
        }
    }
    EXPECT_NEAR(frames, 61, 1);  // about one real second
    EXPECT_FALSE(anim->IsPlaying("GlobalTips"));
    EXPECT_EQ(probe->calls["OnHalf"], 1);
    EXPECT_EQ(probe->calls["OnEnd"], 1);
    EXPECT_EQ(probe->calls["OnNamed:tip"], 1);

    // Without writes the paused clip does not move.
    anim->Play("GlobalTips");
    // The new play starts from 0, not from the end of the last one, and half a second at time
    // scale zero leaves it there.
    rt.RunFor(0.5f);
    EXPECT_FLOAT_EQ(state->time(), 0.0f);
    EXPECT_TRUE(anim->IsPlaying("GlobalTips"));
    // Writing an earlier time fires nothing.
    state->set_normalizedTime(0.6f);
    // Sample applies the written time without a frame. Going from 0 to 0.6 crosses the event at
    // 0.5, so the count rises from 1 to 2.
    anim->Sample();
    EXPECT_EQ(probe->calls["OnHalf"], 2);
    state->set_normalizedTime(0.1f);
    anim->Sample();
    EXPECT_EQ(probe->calls["OnHalf"], 2);
}

TEST(LegacyAnimation, WrapModesOnScaledTime) {
    struct Case {
        const char* wrap;
        float runFor;
        bool playingAfter;
        int ends;  // OnEnd calls
    };
    // In 2.55 seconds the looping clip reaches its end at 1 and 2, so OnEnd fires twice.
    // ClampForever stays playing past its end but must not repeat the event while it holds there.
    const Case cases[] = {
        {"Once", 1.5f, false, 1},
        {"Loop", 2.55f, true, 2},
        {"ClampForever", 1.5f, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        // A new runtime for each case, so time, objects and call counts start fresh.
        Runtime rt;
        SceneObject* o = SceneObject::Create("Holder");
        auto* probe = o->AddComponent<ClipProbe>();
        auto* anim = o->AddComponent<Animation>();
        auto clip = Clip(kTips);
        clip->wrapMode = std::string(c.wrap) == "Once"   ? WrapMode::Once
                         : std::string(c.wrap) == "Loop" ? WrapMode::Loop
                                                         : WrapMode::ClampForever;
        anim->AddClip(clip);
        anim->Play("GlobalTips");
        rt.RunFor(c.runFor);
        EXPECT_EQ(anim->IsPlaying("GlobalTips"), c.playingAfter);
        EXPECT_EQ(probe->calls["OnEnd"], c.ends);
    }
}

TEST(LegacyAnimation, PlayStopsTheOthersAndUnknownClipsAreRefused) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Holder");
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(Clip(R"({"name": "A", "length": 2})"));
    anim->AddClip(Clip(R"({"name": "B", "length": 2})"));
    anim->Play("A");
    rt.RunFor(0.5f);
    anim->Play("A");  // already playing: keeps its time
    // A restart would read 0 here.
    EXPECT_NEAR(anim->GetState("A")->time(), 0.5f, 1e-4f);
    anim->Play("B");
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_TRUE(anim->IsPlaying("B"));
    // An unknown name is refused with false, and looking up its state gives null, so callers must
    // check before using the state.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ((*anim)["Missing"], nullptr);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST(LegacyAnimation, AnEventThatRemovesItsClipOrDestroysThePlayerEndsThePlay) {
    // The method name serves both as the event's function and as the key of its count.
    for (const char* method : {"RemoveClip", "DestroySelf"}) {
        SCOPED_TRACE(method);
        Runtime rt;
        SceneObject* o = SceneObject::Create("Holder");
        auto* probe = o->AddComponent<ClipProbe>();
        auto* anim = o->AddComponent<Animation>();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Self";
        clip->length = 1;
        // The last field is the string argument, which RemoveClip receives as the name of the clip
        // to remove. DestroySelf takes no argument.
        clip->AddEvent({0.5f, method, 0, 0, "Self"});
        // Due just after the first event. It must not fire, because the play is over by then.
        clip->AddEvent({0.6f, "OnHalf", 0, 0, ""});
        anim->AddClip(clip);
        anim->Play("Self");
        // The probe is destroyed in the DestroySelf run, so the checks below apply to the
        // RemoveClip run. For DestroySelf the test is that the frames run to the end.
        const Weak<ClipProbe> alive(probe);
        rt.RunFor(2.0f);
        if (alive) {
            EXPECT_EQ(probe->calls[method], 1);
            EXPECT_EQ(probe->calls["OnHalf"], 0);
            EXPECT_FALSE(anim->isPlaying());
        }
    }
}

TEST(LegacyAnimation, DefaultClipPlaysAutomatically) {
    Runtime rt;
    SceneObject* o = SceneObject::Create("Holder");
    // Inactive while the clip is assigned, so the clip is in place when activation starts the
    // default play.
    o->SetActive(false);
    auto* anim = o->AddComponent<Animation>();
    anim->clip = Clip(R"({"name": "Spin", "length": 1, "wrapMode": "Loop"})");
    o->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
}

TEST(AnimationCurve, EvaluatesKeysWithTangentsOrLinear) {
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    // The smooth curve follows 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. The line has
    // slope 2. Times outside the keys take the nearest end value, so 9 on the line gives 4.
    const Case cases[] = {
        {&smooth, 0.0f, 0.0f}, {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f},
        {&smooth, 1.0f, 1.0f}, {&smooth, -1.0f, 0.0f},     {&smooth, 3.0f, 1.0f},
        {&line, 0.5f, 1.0f},   {&line, 1.5f, 3.0f},        {&line, 9.0f, 4.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);

    AnimationCurve read;
    reflect::ReadContext ctx("curve", "");
    reflect::ReadScope scope(ctx);
    // The keys are given latest first, so the reader must put them in order: at 0.3 a straight
    // line from 0 to 10 gives 3.
    reflect::FieldCodec<AnimationCurve>::Read(
        nlohmann::json::parse(
            R"({"keys": [{"time": 1, "value": 10}, {"time": 0, "value": 0}], "linear": true})"),
        read, scope);
    EXPECT_NEAR(read.Evaluate(0.3f), 3.0f, 1e-5f);
    AnimationCurve tangents;
    // A bare array of keys is accepted too. With both tangents at 1 their parts cancel at the
    // middle, 0.5 + 0.125 - 0.125, and the curve is a straight line.
    reflect::FieldCodec<AnimationCurve>::Read(
        nlohmann::json::parse(
            R"([{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}])"),
        tangents, scope);
    EXPECT_NEAR(tangents.Evaluate(0.5f), 0.5f, 1e-5f);
    // A key without a value is rejected rather than read as 0.
    EXPECT_THROW(
        reflect::FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(R"([{"time": 0}])"), tangents, scope),
        reflect::ContentError);
}
