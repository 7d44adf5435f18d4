/*
 * Checks audio playback, mixers and clip loading by what the public calls report, without
 * listening to any output. The fixture gives each test its own runtime, and the tests move
 * playback on by running frames and then reading the position, the playing state or the audible
 * volume. SetUp points the content root at the source tree; tests that need files of their own
 * point it at a temporary directory, and the next test's SetUp points it back. The WAV helpers
 * build files byte by byte, so that headers and samples can be right or wrong on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ContentError.h"
#include "tests/support/TempDir.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Resources;
using engine::SceneObject;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content"); }
    AudioSource* Source() {
        auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        // With this off, a source starts only when the test calls Play or PlayOneShot.
        s->playOnAwake = false;
        return s;
    }
    engine::Runtime rt;  // 1/60 s frames; real time advances with each frame
};

TEST_F(AudioTest, PlaybackRunsOnRealTimeSoItEndsAtTheClipsEndEvenAtTimeScaleZero) {
    engine::Time::set_timeScale(0);
    AudioSource* s = Source();
    s->clip = AudioClip::Create("Beep", 0.5f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    rt.RunFor(0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    // 0.25 s and 0.3 s make 0.55 s, past the clip's 0.5 s. A finished source reports position 0,
    // not the clip's length, and scaled time has not moved at all.
    rt.RunFor(0.3f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(engine::Time::time(), 0.0f);
}

TEST_F(AudioTest, LoopingPitchPauseAndStop) {
    AudioSource* s = Source();
    s->clip = AudioClip::Create("Loop", 0.5f);
    s->loop = true;
    s->Play();
    // 1.25 s is two and a half passes of a 0.5 s clip, which leaves the position at 0.25 s.
    rt.RunFor(1.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Time that passes while the source is paused must not count, so the position after UnPause is
    // still 0.25 s.
    rt.RunFor(1.0f);
    s->UnPause();
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);

    s->loop = false;
    s->set_pitch(2.0f);  // the remaining 0.25 s of clip now takes 0.125 s
    // 0.1 s at pitch 2 uses 0.2 s of the 0.25 s left, so the clip is still playing; the next 0.05
    // s brings it to 0.3 s and past the end.
    rt.RunFor(0.1f);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFor(0.05f);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsKeepTheSourcePlayingUntilTheyEndAndStopEndsThem) {
    AudioSource* s = Source();
    auto shot = AudioClip::Create("Shot", 0.2f);
    s->PlayOneShot(shot);
    s->PlayOneShot(AudioClip::Create("Long", 1.0f));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);  // the source's own clip is not playing
    // The 0.2 s shot is over by now and the 1 s one is not. The source counts as playing until the
    // last of them ends, which the next 0.6 s passes at 1.1 s.
    rt.RunFor(0.5f);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFor(0.6f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(shot);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisablingOrDeactivatingStopsAndPlayOnAwakePlaysOnEnable) {
    SceneObject* obj = SceneObject::Create("Speaker");
    // The object is inactive while the source is added, so the clip is in place before the source
    // is first enabled. playOnAwake keeps its default here, and activating the object starts the
    // sound.
    obj->SetActive(false);
    auto* s = obj->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("Hum", 10.0f);
    obj->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Without this, activating the object again would start the clip from playOnAwake, and the
    // check could not show that a stopped source stays stopped.
    s->playOnAwake = false;
    obj->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->set_enabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused: the source is disabled
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ListenerPauseFreezesPlaybackAndAZeroOrManyListenerSceneWorks) {
    AudioSource* s = Source();
    s->clip = AudioClip::Create("Beep", 0.5f);
    s->Play();
    rt.RunFor(0.25f);
    AudioListener::set_pause(true);
    // A paused listener holds the position but leaves isPlaying true, unlike a source's own Pause,
    // which makes it false. The 0.25 s still to play ends within the 0.3 s run after the pause is
    // lifted.
    rt.RunFor(1.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    AudioListener::set_pause(false);
    rt.RunFor(0.3f);
    EXPECT_FALSE(s->isPlaying());

    auto* listener = SceneObject::Create("Ears")->AddComponent<AudioListener>();
    listener->set_enabled(false);
    rt.StepFrame();
    // The volume is static, so it applies even though the scene's one listener is disabled: 0.8
    // times 0.5 gives 0.4.
    AudioListener::set_volume(0.5f);
    s->volume = 0.8f;
    EXPECT_FLOAT_EQ(s->audibleVolume(), 0.4f);
    s->mute = true;
    EXPECT_EQ(s->audibleVolume(), 0.0f);
}

TEST_F(AudioTest, TheGamesMixersLoadWithTheirMasterGroupAndExposedLevels) {
    struct Case {
        const char* path;
        const char* parameter;
    };
    for (const Case& c : {Case{"Sound/AudioEffectControll", "AudioEffectVolume"},
                          Case{"Sound/BackgroundControll", "BackgroundVolume"}}) {
        auto mixer = Resources::Load<AudioMixer>(c.path);
        ASSERT_NE(mixer, nullptr) << c.path;
        EXPECT_EQ(mixer, Resources::Load<AudioMixer>(c.path));
        auto groups = mixer->FindMatchingGroups("Master");
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(groups[0]->name(), "Master");
        // Starts at a value other than the expected 0, so the check fails if GetFloat leaves it
        // unwritten.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(c.parameter, db));
        EXPECT_EQ(db, 0.0f);
        EXPECT_TRUE(mixer->SetFloat(c.parameter, -30.0f));
        // Loading the path again gives the same mixer, so a level set through one pointer is read
        // through the other.
        EXPECT_TRUE(Resources::Load<AudioMixer>(c.path)->GetFloat(c.parameter, db));
        EXPECT_EQ(db, -30.0f);
        EXPECT_FALSE(mixer->SetFloat("NotExposed", -10.0f));
        EXPECT_FALSE(mixer->GetFloat("NotExposed", db));
    }
}

TEST_F(AudioTest, MixerLevelsInDecibelsReachTheSourcesThroughTheirGroups) {
    test_support::TempDir dir;
    engine::Content::SetRoot(dir.path());
    dir.Write("Mix.mixer.json", R"({
        "groups": [{"name": "Master"}, {"name": "Effects", "parent": "Master"}, {"name": "Music", "parent": "Master"}],
        "parameters": [{"name": "MasterVolume", "group": "Master", "default": 0},
                       {"name": "EffectsVolume", "group": "Effects", "default": -6}]})");
    auto mixer = Resources::Load<AudioMixer>("Mix");
    ASSERT_NE(mixer, nullptr);
    // Groups match from the root of their path, so "Master" finds itself, "Master/Effects" and
    // "Master/Music". "Effects" alone finds nothing, because no path begins with it.
    auto all = mixer->FindMatchingGroups("Master");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->path(), "Master/Effects");
    auto effects = mixer->FindMatchingGroups("Master/Effects");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Effects").empty());

    AudioSource* s = Source();
    s->outputAudioMixerGroup = effects[0];
    EXPECT_NEAR(s->audibleVolume(), std::pow(10.0f, -6.0f / 20.0f), 1e-5f);
    // Levels add up in decibels from a group through its parents: -6 for Effects and -20 for
    // Master make -26, a gain of about 0.05.
    mixer->SetFloat("MasterVolume", -20.0f);
    EXPECT_NEAR(s->audibleVolume(), std::pow(10.0f, -26.0f / 20.0f), 1e-5f);
    // A master level of -80 counts as silence. The result is exactly 0, not the 0.00005 that -86
    // dB would work out to.
    mixer->SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(s->audibleVolume(), 0.0f);
    // Clearing brings back the default from the file, 0, rather than the level set before.
    EXPECT_TRUE(mixer->ClearFloat("MasterVolume"));
    float db = 1;
    mixer->GetFloat("MasterVolume", db);
    EXPECT_EQ(db, 0.0f);

    // A weak pointer watches the mixer without owning it, so it can tell after the unload whether
    // something else still holds it.
    std::weak_ptr<AudioMixer> weak = mixer;
    mixer.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(weak.expired()) << "a source's group keeps its mixer";
}

// A PCM WAV file holding dataBytes zero bytes, whose data chunk claims a size of its own. Passing
// a claimed size larger than dataBytes makes a file that ends too early.
std::string Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes,
                std::uint32_t claimed) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make the 36, and the samples come on top.
    std::string s = "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(channels) +
                    u32(rate) + u32(rate * align) + u16(align) + u16(bits) + "data" + u32(claimed);
    s.append(dataBytes, '\0');
    return s;
}

TEST_F(AudioTest, ClipsLoadFromDescriptionsAndWavHeadersAndBadOnesFailNamingTheFile) {
    test_support::TempDir dir;
    engine::Content::SetRoot(dir.path());
    dir.Write("Sound/Shot.clip.json", R"({"name": "Gunshot", "length": 0.4})");
    dir.Write("Sound/Tone.wav", Wav(8000, 2, 16, 16000, 16000));  // 16000 bytes at 32000 bytes/s
    dir.Write("Sound/NoLength.clip.json", R"({"name": "x"})");
    dir.Write("Sound/Negative.clip.json", R"({"length": -1})");
    dir.Write("Sound/Short.wav", Wav(8000, 1, 8, 10, 5000));  // claims more data than it holds
    dir.Write("Sound/Junk.wav", "not a wave");

    auto shot = Resources::Load<AudioClip>("Sound/Shot");
    ASSERT_NE(shot, nullptr);
    // A description's own name wins over its file name; a WAV has none to give, so the tone below
    // is named after its file.
    EXPECT_EQ(shot->name(), "Gunshot");
    EXPECT_FLOAT_EQ(shot->length(), 0.4f);
    auto tone = Resources::Load<AudioClip>("Sound/Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->name(), "Tone");
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_EQ(tone->channels(), 2);
    EXPECT_EQ(tone->frequency(), 8000);

    // The field is empty for the WAV files, since their faults belong to no JSON field.
    struct Bad {
        const char* path;
        const char* file;
        const char* field;
    };
    for (const Bad& b :
         {Bad{"Sound/NoLength", "Sound/NoLength.clip.json", "length"},
          Bad{"Sound/Negative", "Sound/Negative.clip.json", "length"},
          Bad{"Sound/Short", "Sound/Short.wav", ""}, Bad{"Sound/Junk", "Sound/Junk.wav", ""}}) {
        try {
            Resources::Load<AudioClip>(b.path);
            // Reached only when the load did not throw, so a bad file that is accepted fails the
            // test.
            ADD_FAILURE() << b.path;
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_EQ(e.file(), dir.path() + "/" + b.file);
            EXPECT_EQ(e.field(), b.field) << e.what();
        }
    }
}

TEST_F(AudioTest, AudioSourcesAreConfiguredFromTemplates) {
    test_support::TempDir dir;
    engine::Content::SetRoot(dir.path());
    dir.Write("Sound/Hit.clip.json", R"({"length": 0.3})");
    dir.Write("Fx/Hit.tpl.json", R"({"components": [{"type": "AudioSource",
        "fields": {"clip": "Sound/Hit", "volume": 0.5, "loop": false, "playOnAwake": true}}]})");
    SceneObject* fx = engine::Instantiate(Resources::Load<engine::Template>("Fx/Hit"));
    auto* s = fx->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // The path in the template's clip field resolves to the same cached clip that a direct load
    // returns, so the pointers are equal.
    EXPECT_EQ(s->clip, Resources::Load<AudioClip>("Sound/Hit"));
    EXPECT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFor(0.35f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace

namespace {
// A WAV file of the given encoding around `data`.
std::string WavOf(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, const std::string& data) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t rate = 8000;
    // A compressed encoding packs samples below a byte: its rate and block still count whole bytes.
    const std::uint32_t byteRate = rate * channels * bits / 8;
    // One channel of 4 bits gives 4 / 8 = 0 in whole numbers, and the block is raised to 1 byte.
    // The byte rate multiplies before it divides and so comes to 4000.
    const auto align = static_cast<std::uint16_t>(std::max(1, channels * bits / 8));
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) +
           u16(format) + u16(channels) + u32(rate) + u32(byteRate) + u16(align) + u16(bits) + "data" +
           u32(static_cast<std::uint32_t>(data.size())) + data;
}
// Takes ints so that values such as 0x80 can be listed without a narrowing error, and appends them
// one at a time so that zero bytes are kept.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}
}  // namespace

TEST_F(AudioTest, ClipsHoldTheirSamplesFromWavEncodingsAndGeneratedTones) {
    test_support::TempDir dir;
    engine::Content::SetRoot(dir.path());
    float quarter = 0.25f;
    std::string floatBytes(sizeof quarter, '\0');
    // Copies the float's bytes in the machine's own order, which is the order of a WAV file on a
    // little-endian machine.
    std::memcpy(floatBytes.data(), &quarter, sizeof quarter);
    struct Case {
        const char* name;
        std::string file;
        int channels;
        // Interleaved by channel: the four values of the stereo Pcm16 case are two frames.
        std::vector<float> samples;
    };
    // Samples are scaled by the full range of their width: 16-bit 0x4000 is 16384 / 32768 = 0.5,
    // and 24-bit 0xC00000 is negative and gives -0.5. 8-bit samples are unsigned around 128, so
    // 255 gives 127 / 128 and 0 gives -1. HalfFrame has 6 bytes in frames of 4, and the 2 left
    // over are dropped.
    const std::vector<Case> cases = {
        {"Pcm16",
         WavOf(1, 2, 16, Bytes({0, 0, 0, 0x40, 0, 0x80, 0xff, 0x7f})),
         2,
         {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {"Pcm8", WavOf(1, 1, 8, Bytes({128, 255, 0})), 1, {0.0f, 127 / 128.0f, -1.0f}},
        {"Pcm24", WavOf(1, 1, 24, Bytes({0, 0, 0x40, 0, 0, 0xc0})), 1, {0.5f, -0.5f}},
        {"Float", WavOf(3, 1, 32, floatBytes), 1, {0.25f}},
        {"Adpcm", WavOf(2, 1, 4, Bytes({1, 2, 3, 4})), 1, {}},  // kept for its length, heard as silence
        {"HalfFrame", WavOf(1, 2, 16, Bytes({0, 0x40, 0, 0x40, 0, 0x40})), 2, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        dir.Write(std::string("Sound/") + c.name + ".wav", c.file);
        auto clip = Resources::Load<AudioClip>(std::string("Sound/") + c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(clip->data().size(), c.samples.size()) << c.name;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(clip->data()[i], c.samples[i], 1e-6f) << c.name << i;
    }

    dir.Write("Sound/Beep.clip.json", R"({"length": 0.5, "frequency": 8000, "tone": 400})");
    auto beep = Resources::Load<AudioClip>("Sound/Beep");
    // 0.5 s at 8000 samples a second.
    ASSERT_EQ(beep->data().size(), 4000u);
    int crossings = 0;
    float peak = 0;
    for (std::size_t i = 1; i < beep->data().size(); ++i) {
        // An exact zero counts with the positive side, so a wave that lands on zero on its way
        // through is counted once, not twice.
        if ((beep->data()[i - 1] < 0) != (beep->data()[i] < 0)) ++crossings;
        peak = std::max(peak, std::abs(beep->data()[i]));
    }
    EXPECT_NEAR(crossings, 400, 2);  // two a period, 400 periods a second, half a second
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_LT(std::abs(beep->data().front()), 0.01f) << "a tone starts without a click";
    EXPECT_LT(std::abs(beep->data().back()), 0.01f) << "and ends without one";
    dir.Write("Sound/Silent.clip.json", R"({"length": 0.5})");
    // Without a tone a description gives a length but no samples.
    EXPECT_TRUE(Resources::Load<AudioClip>("Sound/Silent")->data().empty());

    // A tone must be a number, not negative, and below half the sample rate: 4000 at a frequency
    // of 8000 is exactly half and is refused. The error names tone even there, not frequency.
    const char* bad[] = {R"({"length": 1, "tone": -5})", R"({"length": 1, "frequency": 8000, "tone": 4000})",
                         R"({"length": 1, "tone": "high"})"};
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Sound/BadTone" + std::to_string(i);
        dir.Write(path + ".clip.json", bad[i]);
        try {
            Resources::Load<AudioClip>(path);
            ADD_FAILURE() << bad[i];
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_EQ(e.field(), "tone") << bad[i] << ": " << e.what();
        }
    }
}
