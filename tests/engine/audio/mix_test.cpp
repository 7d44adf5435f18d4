// The mix that reaches a sound device: sources summed at the output's rate, continuous from frame to
// frame, at what each source is heard at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TempDir.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// A device that plays everything at once: it never holds samples back, so each frame asks for exactly
// the time that passed.
class HeardOutput : public engine::AudioOutput {
public:
    HeardOutput(std::vector<float>* heard, int channels) : heard_(heard), channels_(channels) {}
    std::string_view name() const override { return "heard"; }
    bool takesSamples() const override { return true; }
    int sampleRate() const override { return 8000; }
    int channels() const override { return channels_; }
    int queuedFrames() const override { return 0; }
    void Queue(std::span<const float> s) override { heard_->insert(heard_->end(), s.begin(), s.end()); }

private:
    std::vector<float>* heard_;
    int channels_;
};

// Samples before the first one that is not silence.
std::size_t LeadingSilence(const std::vector<float>& heard) {
    std::size_t n = 0;
    while (n < heard.size() && heard[n] == 0.0f) ++n;
    return n;
}

std::vector<float> Sine(float hertz, int frames, int rate) {
    std::vector<float> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[i] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * i / rate);
    return v;
}

class AudioMixTest : public ::testing::Test {
protected:
    void Listen(int channels = 1) {
        engine::AudioOutputs::Install(std::make_unique<HeardOutput>(&heard, channels));
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = true) {
        auto* s = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.StepFrame();
    }
    engine::Runtime rt;  // 1/60 s frames, real time with them
    std::vector<float> heard;
};

TEST_F(AudioMixTest, AClipIsHeardWithoutAJumpAcrossFramesAtItsVolumeAndPitch) {
    Listen();
    const std::vector<float> wave = Sine(440, 8000, 8000);
    for (float pitch : {1.0f, 2.0f}) {
        heard.clear();
        AudioSource* s = Source(AudioClip::FromSamples("Tone", wave, 8000));
        s->volume = 0.5f;
        s->set_pitch(pitch);
        s->Play();
        Frames(30);
        // The first mix fills the output's latency, every later one the frame's time.
        const double expectedSize = pitch == 1.0f ? 8000 * (0.05 + 29.0 / 60) : 8000 * 30.0 / 60;
        EXPECT_NEAR(static_cast<double>(heard.size()), expectedSize, 2) << pitch;
        // The wave heard is the clip's, from where the clip was when the first mix began (found from the
        // first samples), at half its level: a frame that started anywhere else would be far off.
        auto expected = [&](std::size_t i, double from) {
            return 0.5 * 0.8 *
                   std::sin(2.0 * std::numbers::pi * 440 * (from + pitch * static_cast<double>(i)) / 8000);
        };
        // Silence until the source started, less than the output's latency.
        const std::size_t lead = LeadingSilence(heard);
        EXPECT_LT(lead, 400u) << pitch;
        ASSERT_LT(lead + 16, heard.size());
        double from = 0, best = 1e9;
        for (double f = 0; f < 8000; f += 0.25) {
            double e = 0;
            for (std::size_t i = 0; i < 16; ++i) e += std::abs(heard[lead + i] - expected(i, f));
            if (e < best) best = e, from = f;
        }
        double worst = 0;
        for (std::size_t i = lead; i < heard.size(); ++i)
            worst = std::max(worst, std::abs(heard[i] - expected(i - lead, from)));
        EXPECT_LT(worst, 0.01) << "the sound jumps between frames at pitch " << pitch;
        engine::Destroy(s->gameObject());
        Frames(1);
    }
}

TEST_F(AudioMixTest, WhatASourceIsHeardAt) {
    struct Case {
        const char* name;
        int channels;
        std::function<void(AudioSource&, AudioSource&)> setup;  // a second source plays when set up
        float expected;  // every sample heard, on every channel; negative: nothing queued
    };
    test_support::TempDir dir;
    engine::Content::SetRoot(dir.path());
    dir.Write(
        "Mix.mixer.json",
        R"({"groups": [{"name": "Master"}], "parameters": [{"name": "Level", "group": "Master", "default": -6}]})");
    const std::vector<Case> cases = {
        {"plain", 1, [](AudioSource&, AudioSource&) {}, 0.4f},
        {"a mono clip on every channel", 2, [](AudioSource&, AudioSource&) {}, 0.4f},
        {"volume", 1, [](AudioSource& s, AudioSource&) { s.volume = 0.25f; }, 0.2f},
        {"muted", 1, [](AudioSource& s, AudioSource&) { s.mute = true; }, 0.0f},
        {"listener volume", 1, [](AudioSource&, AudioSource&) { engine::AudioListener::set_volume(0.25f); },
         0.1f},
        {"mixer level", 1,
         [](AudioSource& s, AudioSource&) {
             s.outputAudioMixerGroup =
                 engine::Resources::Load<engine::AudioMixer>("Mix")->FindMatchingGroups("Master")[0];
         },
         0.4f * engine::AudioMixer::DbToGain(-6)},
        {"stopped", 1, [](AudioSource& s, AudioSource&) { s.Stop(); }, 0.0f},
        {"paused", 1, [](AudioSource& s, AudioSource&) { s.Pause(); }, 0.0f},
        {"disabled", 1, [](AudioSource& s, AudioSource&) { s.set_enabled(false); }, 0.0f},
        {"two sources add", 1, [](AudioSource&, AudioSource& o) { o.Play(); }, 0.8f},
        {"and are clipped at full scale", 1,
         [](AudioSource& s, AudioSource& o) {
             s.volume = 1;
             o.volume = 1;
             o.Play();
             s.clip = AudioClip::FromSamples("Loud", std::vector<float>(800, 0.9f), 8000);
             s.Play();
         },
         1.0f},
        {"listener paused", 1, [](AudioSource&, AudioSource&) { engine::AudioListener::set_pause(true); },
         -1.0f},
    };
    for (const Case& c : cases) {
        engine::Runtime one;
        engine::Content::SetRoot(dir.path());
        Listen(c.channels);
        auto level = AudioClip::FromSamples("Level", std::vector<float>(800, 0.8f), 8000);
        AudioSource* s = Source(level);
        AudioSource* other = Source(level);
        s->volume = other->volume = 0.5f;
        s->Play();
        c.setup(*s, *other);
        heard.clear();
        for (int i = 0; i < 5; ++i) one.StepFrame();
        if (c.expected < 0) {
            EXPECT_TRUE(heard.empty()) << c.name;
            continue;
        }
        // The first mix primes the device with a latency (0.05 s) of sound from before the sources
        // started; from then on every frame's mix is what they play.
        const std::size_t primed = static_cast<std::size_t>(400 * c.channels);
        ASSERT_GT(heard.size(), primed) << c.name;
        EXPECT_EQ(heard.size() % static_cast<std::size_t>(c.channels), 0u) << c.name;
        for (std::size_t i = primed; i < heard.size(); ++i) {
            const float v = heard[i];
            if (std::abs(v - c.expected) > 1e-4f) {
                ADD_FAILURE() << c.name << ": heard " << v << ", expected " << c.expected;
                break;
            }
        }
    }
}

TEST_F(AudioMixTest, AClipThatDoesNotLoopAndOneShotsEndInSilence) {
    Listen();
    AudioSource* s = Source(AudioClip::FromSamples("Short", std::vector<float>(400, 0.5f), 8000), false);
    s->Play();
    s->PlayOneShot(AudioClip::FromSamples("Shot", std::vector<float>(1200, 0.5f), 8000), 0.5f);
    Frames(20);
    ASSERT_GT(heard.size(), 2000u);
    // Both start together, after the first mix's lead-in, and are heard whole.
    const std::size_t lead = LeadingSilence(heard);
    EXPECT_LT(lead, 400u);
    for (std::size_t i = lead; i < heard.size(); ++i) {
        const std::size_t at = i - lead;
        const float expected = at < 400 ? 0.75f : at < 1200 ? 0.25f : 0.0f;
        if (std::abs(heard[i] - expected) > 1e-4f) {
            ADD_FAILURE() << "sample " << at << " of the sound: heard " << heard[i] << ", expected "
                          << expected;
            break;
        }
    }
    EXPECT_FALSE(s->isPlaying());

    // A sound started while the device is already playing is heard from its first sample, not from
    // where the mix had got to.
    std::vector<float> ramp(200);
    for (std::size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<float>(k + 1) / 400;
    heard.clear();
    s->PlayOneShot(AudioClip::FromSamples("Ramp", ramp, 8000), 1.0f);
    Frames(10);
    const std::size_t start = LeadingSilence(heard);
    ASSERT_LT(start + 200, heard.size());
    EXPECT_LT(heard[start], 2.0f / 400) << "the start of the sound is cut";
    for (std::size_t k = 1; k < 199; ++k) {
        if (std::abs(heard[start + k] - heard[start] - static_cast<float>(k) / 400) > 1e-4f) {
            ADD_FAILURE() << "sample " << k << " of the ramp: heard " << heard[start + k];
            break;
        }
    }
    EXPECT_EQ(heard[start + 200], 0.0f) << "and ends with it";
}

TEST_F(AudioMixTest, TheNullOutputMixesNothingAndAFullOutputIsNotOverfilled) {
    // The null output takes nothing: playback is tracked by time alone.
    AudioSource* s = Source(AudioClip::FromSamples("Tone", Sine(440, 800, 8000), 8000));
    s->Play();
    Frames(3);
    EXPECT_TRUE(s->isPlaying());

    // A device that plays nothing holds the latency's worth and no more.
    struct Stuck : HeardOutput {
        using HeardOutput::HeardOutput;
        std::vector<float>* all;
        int queuedFrames() const override { return static_cast<int>(all->size()); }
    };
    auto stuck = std::make_unique<Stuck>(&heard, 1);
    stuck->all = &heard;
    engine::AudioOutputs::Install(std::move(stuck));
    Frames(30);
    EXPECT_EQ(heard.size(), 400u);
}

}  // namespace
