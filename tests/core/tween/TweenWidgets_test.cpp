/*
 * Drives the tween widgets by stepping an engine runtime and reading what the slider, label or
 * image shows as time passes. TweenTest supplies the runtime, content root and audio; the widget
 * tests add the display component first, attach the tween, start it and then run frames. The
 * slider, the number counter and the plain typewriter must freeze at time scale zero, whereas the
 * rich typewriter, PlayAnimation and the fades keep going on real time. Expected values are worked
 * out from frames of 1/60 s, so checks made in mid-run carry a small tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/tween/AnimationUtils.h"
#include "core/tween/FadeInOutUI.h"
#include "core/tween/SliderChangeAni.h"
#include "core/tween/TextChangeAni.h"
#include "core/tween/TypeWriterAni.h"
#include "core/tween/TypeWriterRichAni.h"
#include "engine/animation/Animation.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/PrintCase.h"

using engine::SceneObject;
using Texts = std::vector<std::string>;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

class TweenTest : public ::testing::Test {
protected:
    // The runtime member already exists here, since gtest calls SetUp after constructing the
    // fixture. The content root comes from a build macro, so loading a clip does not depend on the
    // working directory.
    void SetUp() override {
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        AudioManager::Instance()->InitAudioSound();
        AudioManager::Instance()->SetSoundVolume(1.0f);
    }
    static SceneObject* Widget(const std::string& name) {
        return SceneObject::CreateWith<engine::RectTransform>(name);
    }
    // Adds up booleans, so the result is the number of channels from 1 to 7 that are playing at
    // this moment. Channel 0 is left out, and a clip that has already ended no longer counts.
    static int BusyEffectChannels() {
        int n = 0;
        for (int i = 1; i <= 7; ++i) n += AudioManager::Instance()->Channel(i)->isPlaying();
        return n;
    }
    // Tick sounds are counted well after they started, so this clip has to outlast that wait; a
    // shorter one would have ended and lowered the result of BusyEffectChannels.
    static std::shared_ptr<engine::AudioClip> LongClip() {
        return engine::Resources::Load<engine::AudioClip>("Sound/Test/Step");
    }

    // As a member it belongs to one test: gtest builds a fresh fixture for each test and destroys
    // it afterwards.
    engine::Runtime rt;  // 1/60 s frames; real time advances with each frame
};

// ---- slider and number text: game time ----------------------------------------------------------------

struct ScaleCase {
    // Zero stands for a paused game, where a tween on game time has to stay at its start value.
    float timeScale;
    // Whether the target is reached within the time the test runs; it selects which expectations
    // apply.
    bool arrives;
};

// TweenTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TweenTimeScale : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScale, SliderGlidesOnGameTime) {
    SceneObject* obj = Widget("Bar");
    auto* slider = obj->AddComponent<engine::Slider>();
    auto* ani = obj->AddComponent<SliderChangeAni>();
    ani->slider = slider;
    // enabled() serves as the sign of a run in progress: off after the component is added, on
    // after Play, off again on arrival.
    EXPECT_FALSE(ani->enabled());
    ani->Init(0.2f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 2.0f);

    engine::Time::set_timeScale(GetParam().timeScale);
    ani->Play(1.2f, 1.0f);
    EXPECT_TRUE(ani->enabled());
    rt.RunFor(0.5f);
    if (GetParam().arrives) {
        // Halfway through a linear glide: 0.2 + (1.2 - 0.2) * 0.5 = 0.7. One frame moves the value
        // by about 0.017, so the tolerance covers almost two frames.
        EXPECT_NEAR(slider->value(), 0.7f, 0.03f);
    } else {
        EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    }
    // Brings the total to 1.1 s, past the one-second duration. A paused tween has not finished, so
    // it must still be enabled.
    rt.RunFor(0.6f);
    EXPECT_EQ(ani->enabled(), !GetParam().arrives);
    EXPECT_FLOAT_EQ(slider->value(), GetParam().arrives ? 1.2f : 0.2f);
}

TEST_P(TweenTimeScale, NumberCountsOnGameTimeWithSpreadTicks) {
    SceneObject* obj = Widget("Gold");
    auto* text = obj->AddComponent<engine::Text>();
    auto* ani = obj->AddComponent<TextChangeAni>();
    ani->text = text;
    ani->clipCount = 5;
    ani->changeClip = LongClip();
    ani->Init(0, "%");
    EXPECT_EQ(text->text(), "0%");

    engine::Time::set_timeScale(GetParam().timeScale);
    ani->Play(100, 1.0f, 0.0f);
    Texts seen;
    // 90 frames are 1.5 s, half a second more than the count needs. Only changes are recorded, so
    // a paused run leaves the single entry "0%".
    for (int frame = 0; frame < 90; ++frame) {
        rt.StepFrame();
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    }
    if (GetParam().arrives) {
        EXPECT_EQ(text->text(), "100%");
        EXPECT_EQ(ani->currentValue, 100);
        EXPECT_FALSE(ani->enabled());
        // A one-second run has about 60 frames in which the label can change, so more than 20
        // entries rules out a jump straight to the end.
        EXPECT_GT(seen.size(), 20u);  // it counted through the values
        // Five ticks are requested. More than five busy channels would mean extra ticks, and fewer
        // than four would mean that ticks went missing or cut each other off.
        EXPECT_GE(BusyEffectChannels(), 4);
        EXPECT_LE(BusyEffectChannels(), 5);
    } else {
        EXPECT_EQ(seen, (Texts{"0%"}));
        EXPECT_EQ(BusyEffectChannels(), 0);
        EXPECT_TRUE(ani->enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTimeScale,
                         ::testing::Values(ScaleCase{1.0f, true}, ScaleCase{0.0f, false}),
                         [](const auto& info) { return info.param.arrives ? "Running" : "Paused"; });

TEST_F(TweenTest, SliderPlayToTheSameValueOrWithoutDurationNeedsNoRun) {
    SceneObject* obj = Widget("Bar");
    auto* slider = obj->AddComponent<engine::Slider>();
    auto* ani = obj->AddComponent<SliderChangeAni>();
    ani->slider = slider;
    ani->Init(0.5f, 0.0f, 1.0f);
    // The slider already stands at 0.5, so there is nothing to glide and the tween must stay
    // disabled despite the one-second duration.
    ani->Play(0.5f, 1.0f);
    EXPECT_FALSE(ani->enabled());
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    // Zero and negative durations must both reach the target inside Play itself: no frame is
    // stepped before the checks.
    for (float duration : {0.0f, -1.0f}) {
        ani->Play(0.9f, duration);
        EXPECT_FLOAT_EQ(slider->value(), 0.9f) << duration;
        EXPECT_FALSE(ani->enabled());
        EXPECT_FALSE(ani->aniAble);
        ani->UpdateSlider(0.5f);
    }
}

// One count, with times in seconds. zeroNull makes a final zero show as an empty label instead of
// "0", and last is the whole expected label, suffix included.
struct CountCase {
    const char* name;
    int from, to;
    const char* suffix;
    bool zeroNull;
    float duration, delay;
    const char* last;
};

class NumberTextCases : public TweenTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(NumberTextCases, EndsOnTheTargetText) {
    const CountCase& c = GetParam();
    SceneObject* obj = Widget("Count");
    auto* text = obj->AddComponent<engine::Text>();
    auto* ani = obj->AddComponent<TextChangeAni>();
    ani->text = text;
    ani->isZeroNull = c.zeroNull;
    ani->Init(c.from, c.suffix);
    ani->Play(c.to, c.duration, c.delay);
    if (c.delay > 0.0f) {
        // Stops at 90% of the delay, which is 0.45 s for the 0.5 s case, where the count must
        // still hold its start value.
        rt.RunFor(c.delay * 0.9f);
        EXPECT_EQ(ani->currentValue, c.from);
    }
    // Allows the full length once more plus 0.1 s. For the duration of -1 the sum is -0.9, so that
    // case cannot count on any frame and relies on Play having set the target.
    rt.RunFor(c.duration + c.delay + 0.1f);
    EXPECT_EQ(text->text(), c.last);
    EXPECT_EQ(ani->currentValue, c.to);
    EXPECT_FALSE(ani->enabled());
}

// WholeRange spans 4294967295 steps, more than a 32-bit int can hold, so the two ends must not be
// subtracted as int. Its start is written as -2147483647 - 1 because 2147483648 does not fit an
// int. DownToNothing and DownToZero differ only in zeroNull.
INSTANTIATE_TEST_SUITE_P(Tween, NumberTextCases,
                         ::testing::Values(CountCase{"Percent", 0, 100, "%", false, 1.0f, 0.0f, "100%"},
                                           CountCase{"DownToNothing", 10, 0, "", true, 0.5f, 0.0f, ""},
                                           CountCase{"DownToZero", 10, 0, "", false, 0.5f, 0.0f, "0"},
                                           CountCase{"Delayed", -5, 5, "", false, 0.5f, 0.5f, "5"},
                                           CountCase{"NoDuration", 3, 7, "", false, 0.0f, 0.0f, "7"},
                                           CountCase{"NegativeDuration", 3, 7, " pts", false, -1.0f, 0.0f,
                                                     "7 pts"},
                                           CountCase{"WholeRange", -2147483647 - 1, 2147483647, "", false,
                                                     0.3f, 0.0f, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NumberStopShowsTheTargetAndStaysEnabled) {
    SceneObject* obj = Widget("Count");
    auto* text = obj->AddComponent<engine::Text>();
    auto* ani = obj->AddComponent<TextChangeAni>();
    ani->text = text;
    ani->Init(0, "");
    ani->Play(50, 2.0f, 0.0f);
    rt.RunFor(0.5f);
    // A quarter of the way through the count, Stop must write the target at once. Unlike a normal
    // arrival it leaves the component enabled, so more frames are run to check that the count does
    // not resume from its old value.
    ani->Stop();
    EXPECT_EQ(text->text(), "50");
    EXPECT_TRUE(ani->enabled());
    rt.RunFor(0.5f);
    EXPECT_EQ(text->text(), "50");
}

// ---- typewriters ----------------------------------------------------------------------------------------

TEST_F(TweenTest, PlainTypewriterWritesOneCharacterPerIntervalOfGameTime) {
    SceneObject* obj = Widget("Tip");
    auto* text = obj->AddComponent<engine::Text>();
    text->set_text("old");
    auto* tw = obj->AddComponent<TypeWriterAni>();
    // The interval of 0.05 comes back as 0.2, so Init raises it to a floor. Despite its name,
    // charsPerSecond holds seconds per character here, as the gaps measured below show.
    tw->Init("abc", 0.05f);
    EXPECT_FLOAT_EQ(tw->charsPerSecond, 0.2f);
    EXPECT_EQ(text->text(), "");
    tw->Play();

    // Seeded with the empty label that Init leaves, so back() is valid on the first pass and only
    // a real change gets a time stamp. The limit of 60 frames is one second, for a run of about
    // 0.6 s.
    Texts seen{""};
    std::vector<float> at;
    for (int frame = 0; frame < 60 && tw->isActive; ++frame) {
        rt.StepFrame();
        if (seen.back() != text->text()) {
            at.push_back(engine::Time::time());
            seen.push_back(text->text());
        }
    }
    EXPECT_EQ(seen, (Texts{"", "a", "ab", "abc"}));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.2f, 0.02f);
    EXPECT_NEAR(at[1] - at[0], 0.2f, 0.02f);
    EXPECT_NEAR(at[2] - at[1], 0.2f, 0.02f);
    EXPECT_FALSE(tw->isActive);
    // The end of a run rewinds the position to the start of the text.
    EXPECT_EQ(tw->currentPos, 0);

    // One second would cover five intervals, yet at time scale zero no character falls due. Stop
    // must still fill in the whole text although no game time has passed.
    engine::Time::set_timeScale(0.0f);
    tw->Init("xyz", 0.2f);
    tw->Play();
    rt.RunFor(1.0f);
    EXPECT_EQ(text->text(), "");
    tw->Stop();
    EXPECT_EQ(text->text(), "xyz");
}

// The label pointer is null until Make has run, so a test has to call Make before it reads the
// label or calls Run.
class RichTypewriter : public TweenTest {
protected:
    // The label is added before the writer because adding the writer clears it: a test expects
    // empty text, not "placeholder", straight after Make. The space pause is set to zero so that
    // pace depends on the character count alone, and the listener counts finished runs.
    TypeWriterRichAni* Make(bool richText) {
        SceneObject* obj = Widget("Story");
        text = obj->AddComponent<engine::Text>();
        text->supportRichText = richText;
        text->set_text("placeholder");
        auto* tw = obj->AddComponent<TypeWriterRichAni>();
        tw->delayOnSpace = 0.0f;
        tw->onFinished.AddListener([this] { ++finished; });
        return tw;
    }
    // Every distinct label shown until the run ends.
    Texts Run(TypeWriterRichAni* tw, int maxFrames = 600) {
        Texts seen;
        // The label is read after the step, so the text written in the frame that ends the run is
        // included. The frame limit, 10 s by default, keeps a run that does not end from hanging
        // the test.
        for (int frame = 0; frame < maxFrames && tw->isActive; ++frame) {
            rt.StepFrame();
            if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
        }
        return seen;
    }
    engine::Text* text = nullptr;
    int finished = 0;
};

TEST_F(RichTypewriter, WritesVisibleCharactersAndKeepsEveryPrefixWellFormed) {
    TypeWriterRichAni* tw = Make(true);
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(tw->isComplete);
    engine::Time::set_timeScale(0.0f);  // real time: paused games still write
    const std::string full = "a<color=#FF0000FF>bc</color>d";
    tw->WordByWord(full);
    EXPECT_FALSE(tw->isComplete);
    const Texts seen = Run(tw);
    // Four visible characters give four labels. A prefix that stops inside the coloured part gets
    // a closing tag added, so a half-written tag is not shown, and mFullText keeps just the
    // characters without markup.
    EXPECT_EQ(seen, (Texts{"a", "a<color=#FF0000FF>b</color>", "a<color=#FF0000FF>bc</color>", full}));
    EXPECT_EQ(tw->mFullText, "abcd");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tw->isComplete);
    EXPECT_FALSE(tw->isActive);
}

// shown lists the labels in order of appearance without repeats; its last entry equals input.
struct RichCase {
    const char* name;
    bool richText;
    const char* input;
    std::vector<std::string> shown;
};

class RichTypewriterCases : public RichTypewriter, public ::testing::WithParamInterface<RichCase> {};

TEST_P(RichTypewriterCases, ShowsTheseLabels) {
    TypeWriterRichAni* tw = Make(GetParam().richText);
    tw->WordByWord(GetParam().input);
    EXPECT_EQ(Run(tw), GetParam().shown);
    EXPECT_EQ(text->text(), GetParam().input);
    EXPECT_EQ(finished, 1);
}

// In PlainLabel the closing tag is typed like ordinary text, which adds eight labels after the one
// ending in "ab". Multibyte uses letters of two UTF-8 bytes each, where stepping by byte would
// show a broken half.
INSTANTIATE_TEST_SUITE_P(
    Tween, RichTypewriterCases,
    ::testing::Values(
        RichCase{"NoTags", true, "hey", {"h", "he", "hey"}},
        RichCase{"TwoPairs",
                 true,
                 "<color=#00FF00FF>x</color>-<color=#0000FFFF>y</color>",
                 {"<color=#00FF00FF>x</color>", "<color=#00FF00FF>x</color>-",
                  "<color=#00FF00FF>x</color>-<color=#0000FFFF>y</color>"}},
        // Without rich rendering the 17-character colour tags are skipped in one step.
        RichCase{
            "PlainLabel",
            false,
            "<color=#FF0000FF>ab</color>",
            {"<color=#FF0000FF>a", "<color=#FF0000FF>ab", "<color=#FF0000FF>ab<", "<color=#FF0000FF>ab</",
             "<color=#FF0000FF>ab</c", "<color=#FF0000FF>ab</co", "<color=#FF0000FF>ab</col",
             "<color=#FF0000FF>ab</colo", "<color=#FF0000FF>ab</color", "<color=#FF0000FF>ab</color>"}},
        RichCase{"Multibyte", true, "é<color=#FF0000FF>ü</color>", {"é", "é<color=#FF0000FF>ü</color>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters are counted in UTF-16 code units, as the text widgets and the plain typewriter count them:
// one above U+FFFF takes two steps, and no label ever shows half of it.
struct UnitCase {
    const char* name;
    bool richText;
    const char* input;
    float seconds;  // from the first character to the last, at one unit a second
    std::vector<std::string> shown;
};

class RichTypewriterUnits : public RichTypewriter, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(RichTypewriterUnits, TakesOneStepPerUtf16Unit) {
    TypeWriterRichAni* tw = Make(GetParam().richText);
    tw->charsPerSecond = 1;
    tw->WordByWord(GetParam().input);
    Texts seen;
    // The first character appears in the first frame, so n units take n - 1 seconds: a, the two
    // halves of the emoji and b make four units and 3 s. The clock read here is real time, which
    // is what paces the writer.
    const float start = engine::Time::realtimeSinceStartup();
    float end = start;
    for (int frame = 0; frame < 60 * 10 && tw->isActive; ++frame) {
        rt.StepFrame();
        end = engine::Time::realtimeSinceStartup();
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    }
    EXPECT_FALSE(tw->isActive);
    EXPECT_EQ(seen, GetParam().shown);
    EXPECT_NEAR(end - start, GetParam().seconds, 0.1f);
}

// The first half of an emoji leaves the label as it was, so in the Emoji case "a" stays for two
// seconds and four units give three labels. The BmpOnly characters take two and three UTF-8 bytes
// but one unit each, hence 1 s.
INSTANTIATE_TEST_SUITE_P(
    Tween, RichTypewriterUnits,
    ::testing::Values(
        UnitCase{"Plain", true, "abcd", 3.0f, {"a", "ab", "abc", "abcd"}},
        UnitCase{"Emoji", true, "a\U0001F600b", 3.0f, {"a", "a\U0001F600", "a\U0001F600b"}},
        UnitCase{"EmojiPlainLabel", false, "a\U0001F600b", 3.0f, {"a", "a\U0001F600", "a\U0001F600b"}},
        UnitCase{"EmojiInTag",
                 true,
                 "<color=#FF0000FF>\U0001F600</color>x",
                 2.0f,
                 // The first step stands between the halves: the pair shows nothing yet.
                 {"<color=#FF0000FF></color>", "<color=#FF0000FF>\U0001F600</color>",
                  "<color=#FF0000FF>\U0001F600</color>x"}},
        UnitCase{"BmpOnly", true, "\u00E9\u4E2D", 1.0f, {"\u00E9", "\u00E9\u4E2D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichTypewriter, PacesByRealTimeWithAMinimumOfOneCharacterPerSecondAndSpacePauses) {
    TypeWriterRichAni* tw = Make(true);
    // A rate of zero would give no usable interval, so the writer must raise it to 1 and store
    // that in the field.
    tw->charsPerSecond = 0;
    tw->delayOnSpace = 0.5f;
    tw->WordByWord("a b");
    rt.StepFrame();
    EXPECT_EQ(text->text(), "a");
    EXPECT_EQ(tw->charsPerSecond, 1);
    // Counting from the first character, the space is due at 1 s: 0.95 s is too early and 1.05 s
    // is enough. The b is due at 1 + 1 + 0.5 = 2.5 s, hence the later checks at 2.45 s and 2.55 s.
    rt.RunFor(0.95f);
    EXPECT_EQ(text->text(), "a");
    rt.RunFor(0.1f);
    EXPECT_EQ(text->text(), "a ");
    rt.RunFor(1.4f);  // one second plus the pause after the space
    EXPECT_EQ(text->text(), "a ");
    rt.RunFor(0.1f);
    EXPECT_EQ(text->text(), "a b");
}

TEST_F(RichTypewriter, ANewTextFinishesTheRunningOneAndQuickShowEndsIt) {
    TypeWriterRichAni* tw = Make(true);
    tw->playClip = true;
    tw->writerClip = LongClip();
    tw->WordByWord("first text");
    // No frame has been stepped yet, so the sound has to start inside WordByWord.
    EXPECT_EQ(BusyEffectChannels(), 1);
    rt.StepFrame();
    // Replacing an unfinished text closes its run first, which fires the finish event once; the
    // new text then starts from its own first character.
    tw->WordByWord("second");
    EXPECT_EQ(finished, 1);
    rt.StepFrame();
    EXPECT_EQ(text->text(), "s");
    // The full label and the second finish event must come at once, while isActive and the sound
    // are checked after one more frame.
    tw->QuickShow();
    EXPECT_EQ(text->text(), "second");
    EXPECT_EQ(finished, 2);
    rt.StepFrame();
    EXPECT_FALSE(tw->isActive);
    EXPECT_EQ(BusyEffectChannels(), 0);  // the writer sound stops with the run
    EXPECT_EQ(text->text(), "second");
}

TEST_F(RichTypewriter, FinishWhileAResetIsPendingLeavesTheLabel) {
    TypeWriterRichAni* tw = Make(true);
    tw->WordByWord("abc");
    // No frame has run since WordByWord, so nothing is written yet. Finish must still end the run
    // and fire the event once, but the label stays empty instead of jumping to "abc".
    tw->Finish();
    EXPECT_FALSE(tw->isActive);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(tw->isComplete);
}

TEST(TypeWriterRichAniHex, DigitsOfBothCasesAndEverythingElseIsFifteen) {
    const std::string in = "09AFafg-";
    std::vector<int> out;
    // 15 is both the value of F and the answer for characters such as g, so a caller cannot detect
    // bad input from the result.
    for (char c : in) out.push_back(TypeWriterRichAni::HexToDecimal(c));
    EXPECT_EQ(out, (std::vector<int>{0, 9, 10, 15, 10, 15, 15, 15}));
}

// ---- legacy clip in real time, fades --------------------------------------------------------------------

struct ClipCase {
    const char* name;
    engine::WrapMode wrap;
    // A looping clip has no end, so its callback must not fire during the 3.5 s that the test
    // runs.
    bool completes;
};

class PlayAnimationCases : public TweenTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PlayAnimationCases, RunsOnRealTimeWhilePaused) {
    SceneObject* obj = Widget("Panel");
    auto* host = obj->AddComponent<engine::Animation>();
    // Keeps the component from starting a clip by itself, so that a playing clip can be put down
    // to the routine.
    host->playAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "SettingUIAppearAni";
    clip->length = 1.0f;
    clip->wrapMode = GetParam().wrap;
    host->AddClip(clip);

    engine::Time::set_timeScale(0.0f);
    int completed = 0;
    float completedAt = -1.0f;
    host->StartRoutine(AnimationUtils::PlayAnimation(host, "SettingUIAppearAni", [&] {
        ++completed;
        completedAt = engine::Time::realtimeSinceStartup();
    }));
    // Holds before any frame is stepped, so the routine plays the clip as soon as it is started,
    // and the start time read next is the moment the clip began.
    EXPECT_TRUE(host->IsPlaying("SettingUIAppearAni"));
    const float start = engine::Time::realtimeSinceStartup();
    rt.RunFor(0.5f);
    EXPECT_NEAR((*host)["SettingUIAppearAni"]->normalizedTime(), 0.5f, 0.05f);
    rt.RunFor(1.0f);
    EXPECT_EQ(completed, GetParam().completes ? 1 : 0);
    if (GetParam().completes) {
        EXPECT_NEAR(completedAt - start, 1.0f, 0.05f);
    }
    // Runs far past the end of the clip to show that the callback is not called a second time.
    rt.RunFor(2.0f);
    EXPECT_EQ(completed, GetParam().completes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tween, PlayAnimationCases,
                         ::testing::Values(ClipCase{"Once", engine::WrapMode::Once, true},
                                           ClipCase{"Loop", engine::WrapMode::Loop, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, StopAnimationStopsTheClipAFrameLater) {
    SceneObject* obj = Widget("Panel");
    auto* host = obj->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "GlobalTips";
    // A loop does not end by itself, so the stop seen after one frame must come from the routine,
    // which lets one frame pass first.
    clip->wrapMode = engine::WrapMode::Loop;
    host->AddClip(clip);
    host->Play("GlobalTips");
    host->StartRoutine(AnimationUtils::StopAnimation(host, "GlobalTips"));
    EXPECT_TRUE(host->IsPlaying("GlobalTips"));
    rt.StepFrame();
    EXPECT_FALSE(host->IsPlaying("GlobalTips"));
}

TEST_F(TweenTest, FadesJumpThenCrossFadeOnRealTime) {
    SceneObject* obj = Widget("Fade");
    auto* image = obj->AddComponent<engine::Image>();
    // 0.75 differs from the renderer alpha of 0 and 1 checked below, so the last expectation can
    // tell which of the two GetImgAProgress reads.
    image->color.a = 0.75f;
    image->set_enabled(false);
    auto* fade = obj->AddComponent<FadeInOutUI>();
    fade->fadeImage = image;
    engine::Time::set_timeScale(0.0f);

    // FadeIn uncovers what lies behind the image: it enables the image, jumps to full renderer
    // alpha and falls to 0 over one second. FadeOut goes the other way, from 0 up to 1.
    fade->FadeIn(1.0f, 0.0f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), 1.0f);
    rt.RunFor(0.5f);
    EXPECT_NEAR(image->canvasRendererAlpha(), 0.5f, 0.05f);
    rt.RunFor(0.6f);
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), 0.0f);

    fade->FadeOut(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), 0.0f);
    rt.RunFor(0.6f);
    EXPECT_FLOAT_EQ(image->canvasRendererAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fade->GetImgAProgress(), 0.75f);  // the colour itself is untouched
}

}  // namespace
