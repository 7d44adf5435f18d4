/*
 * Checks how the audio manager hands clips to its numbered channels and how volume settings act on
 * playback. A channel mask has one bit per channel: PlayClip takes the lowest idle channel in the
 * mask and returns its index, or -1 if there is none, while PlayClipForce takes the lowest one
 * even when busy. InitAudioSound has to run and the sound volume has to be above zero before
 * either will play, so the fixture does both in SetUp. The stop and query tests then tell channels
 * apart by mask, by clip object or by clip name.
 */
#include "core/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "tests/support/PrintCase.h"

using engine::AudioClip;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

// Gives each test an initialized manager with music and sound at full volume. BusTest-style
// sharing is not needed, since rt is a new Runtime per test.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Content::SetRoot(std::string(SKIRMISH_SOURCE_DIR) + "/content");
        am = AudioManager::Instance();
        am->InitAudioSound();
        am->SetMusicVolume(1.0f);
        am->SetSoundVolume(1.0f);
    }
    // Each call makes a new clip object, so two calls with one name give clips that share the name
    // but are not the same clip.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float length = 2.0f) {
        return AudioClip::Create(name, length);
    }
    float EffectsDb() const {
        // Starts at 1, a level that no volume case expects, so a read that leaves db untouched
        // cannot pass by chance.
        float db = 1.0f;
        EXPECT_TRUE(am->audioEffMixer->GetFloat(AudioManager::EFFECT_MIXER, db));
        return db;
    }
    float MusicDb() const {
        float db = 1.0f;
        EXPECT_TRUE(am->audioBgMixer->GetFloat(AudioManager::BG_MIXER, db));
        return db;
    }

    engine::Runtime rt;
    AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, InitLoadsBothMixersAndRoutesEveryChannelThroughTheEffectsMaster) {
    EXPECT_EQ(am->gameObject()->name(), "__AUDIOMANAGER__");
    EXPECT_TRUE(am->gameObject()->isPersistent());
    ASSERT_TRUE(am->audioEffMixer);
    ASSERT_TRUE(am->audioBgMixer);
    ASSERT_TRUE(am->soundMiserGroup);
    ASSERT_TRUE(am->bgMiserGroup);
    EXPECT_EQ(am->soundMiserGroup->name(), "Master");
    EXPECT_EQ(am->bgMiserGroup->name(), "Master");
    for (int i = 0; i < AudioManager::AUDIO_SOURCE_MAX_COUNT; ++i) {
        engine::AudioSource* s = am->Channel(i);
        // Fatal on null because the lines below dereference s.
        ASSERT_NE(s, nullptr) << i;
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_EQ(s->outputAudioMixerGroup, am->soundMiserGroup) << i;
        EXPECT_FALSE(s->isPlaying());
    }
    // Valid indexes run from 0 to 29; one past the end and a negative index both give null.
    EXPECT_EQ(am->Channel(30), nullptr);
    EXPECT_EQ(am->Channel(-1), nullptr);
}

TEST_F(AudioManagerTest, PlayClipTakesTheFirstIdleChannelOfTheMaskAndDropsWhenAllAreBusy) {
    std::vector<int> got;
    // 254 is binary 11111110, which selects channels 1 to 7. Eight clips compete for seven
    // channels, so the last call returns -1.
    for (int k = 0; k < 8; ++k) got.push_back(am->PlayClip(Clip("Fx" + std::to_string(k)), 254, false, 1.0f));
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, -1}));
    EXPECT_FALSE(am->Channel(0)->isPlaying());
    EXPECT_FALSE(am->Channel(8)->isPlaying());
    EXPECT_EQ(am->Channel(7)->clip->name(), "Fx6");  // the dropped clip replaced nothing

    // A channel that finished is idle again; the lowest idle one is taken.
    am->StopChannel(3);
    // Only channel 3 is idle in the mask after the stop, so the clip must land there.
    EXPECT_EQ(am->PlayClip(Clip("Late"), 254, false, 0.5f), 3);
    EXPECT_FLOAT_EQ(am->Channel(3)->volume, 0.5f);

    auto shortClip = Clip("Blip", 0.1f);
    EXPECT_EQ(am->PlayClip(shortClip, 1 << 10, false, 1.0f), 10);
    rt.RunFor(0.2f);  // real time: the clip has ended
    // Channel 10 is the sole candidate, so this would return -1 if "Blip" were still playing.
    EXPECT_EQ(am->PlayClip(Clip("Again"), 1 << 10, false, 1.0f), 10);
    // An empty mask names no channel.
    EXPECT_EQ(am->PlayClip(Clip("Nowhere"), 0, false, 1.0f), -1);
}

TEST_F(AudioManagerTest, PlayClipForceRestartsTheFirstChannelOfTheMask) {
    auto shot = Clip("Shot", 1.0f);
    EXPECT_EQ(am->PlayClipForce(shot, 1, false, 1.0f), 0);
    rt.RunFor(0.5f);
    // The tolerance leaves room for time advancing in whole frames.
    EXPECT_NEAR(am->Channel(0)->time(), 0.5f, 0.02f);
    EXPECT_EQ(am->PlayClipForce(shot, 1, false, 1.0f), 0);
    EXPECT_TRUE(am->Channel(0)->isPlaying());
    // No frame has run since the restart, so the position must be back at zero rather than still
    // near 0.5.
    EXPECT_NEAR(am->Channel(0)->time(), 0.0f, 1e-4f);

    // Busy channels do not matter: the lowest channel of the mask is taken anyway.
    for (int k = 0; k < 7; ++k) am->PlayClip(Clip("Fx"), 254, false, 1.0f);
    auto loop = Clip("Loop");
    // Channels 1 to 7 are all busy here. The lowest bit of 254 is bit 1, so "Loop" replaces the
    // clip on channel 1.
    EXPECT_EQ(am->PlayClipForce(loop, 254, true, 1.0f), 1);
    EXPECT_EQ(am->Channel(1)->clip, loop);
    EXPECT_TRUE(am->Channel(1)->loop);
    EXPECT_EQ(am->PlayClipForce(loop, 1 << 30, false, 1.0f), -1);  // no channel 30
}

TEST_F(AudioManagerTest, NothingPlaysWhileSoundIsOffOrBeforeInit) {
    am->SetSoundVolume(0.0f);
    EXPECT_FALSE(am->IsSoundOn());
    EXPECT_EQ(am->PlayClip(Clip("A"), 254, false, 1.0f), -1);
    EXPECT_EQ(am->PlayClipForce(Clip("A"), 1, false, 1.0f), -1);
    am->SetSoundVolume(0.25f);
    // Getting channel 1 also shows that the refused calls above occupied nothing.
    EXPECT_EQ(am->PlayClip(Clip("A"), 254, false, 1.0f), 1);
}

// Uses no fixture because InitAudioSound must not have run. Setting a volume then leaves the flags
// off, and playing, stopping and querying have to work without channels.
TEST(AudioManagerBeforeInit, StaysSilentAndIgnoresVolumesWithoutMixers) {
    engine::Runtime rt;
    AudioManager* am = AudioManager::Instance();
    EXPECT_FALSE(am->IsSoundOn());
    am->SetSoundVolume(1.0f);  // no mixer loaded yet: ignored
    am->SetMusicVolume(1.0f);
    EXPECT_FALSE(am->IsSoundOn());
    EXPECT_FALSE(am->IsMusicOn());
    EXPECT_EQ(am->PlayClip(AudioClip::Create("A", 1.0f), 254, false, 1.0f), -1);
    EXPECT_EQ(am->PlayClipForce(AudioClip::Create("A", 1.0f), 1, false, 1.0f), -1);
    am->StopAllSound();
    EXPECT_FALSE(am->IsSoundPlaying("A"));
}

struct VolumeCase {
    float progress;
    float db;
    bool on;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest Test.
class VolumeLevels : public AudioManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeLevels, ProgressMapsToDecibelsAndTheFlag) {
    const VolumeCase c = GetParam();
    am->SetSoundVolume(c.progress);
    am->SetMusicVolume(c.progress);
    EXPECT_FLOAT_EQ(EffectsDb(), c.db);
    EXPECT_FLOAT_EQ(MusicDb(), c.db);
    EXPECT_EQ(am->IsSoundOn(), c.on);
    EXPECT_EQ(am->IsMusicOn(), c.on);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, VolumeLevels,
                         ::testing::Values(VolumeCase{0.0f, -60.0f, false}, VolumeCase{0.5f, -30.0f, true},
                                           VolumeCase{1.0f, 0.0f, true}, VolumeCase{1.5f, 0.0f, true},
                                           VolumeCase{-1.0f, -60.0f, false}));

TEST_F(AudioManagerTest, StopGroupsLeaveTheirComplementPlaying) {
    // Occupies three groups: channel 0, channels 1 to 7, and channel 20 as a stand-alone high one.
    // The clips loop, so a silent channel was stopped and did not simply run out.
    auto fill = [&] {
        am->PlayClipForce(Clip("Gun"), 1, true, 1.0f);
        for (int k = 0; k < 7; ++k) am->PlayClip(Clip("Fx"), 254, true, 1.0f);
        am->PlayClip(Clip("High"), 1 << 20, true, 1.0f);
    };
    fill();
    am->StopAllSound();
    EXPECT_TRUE(am->Channel(0)->isPlaying());
    // Channel 0 is the one survivor; channel 20 is stopped along with the effects.
    for (int i = 1; i < 30; ++i) EXPECT_FALSE(am->Channel(i)->isPlaying()) << i;

    fill();
    // Stops channel 0 and channel 20 but spares 1 to 7, so the two stop calls leave different
    // groups playing.
    am->StopMusic();
    EXPECT_FALSE(am->Channel(0)->isPlaying());
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(am->Channel(i)->isPlaying()) << i;
    EXPECT_FALSE(am->Channel(20)->isPlaying());

    // Indexes outside 0 to 29 are ignored, and the loop below confirms that nothing else was
    // stopped.
    am->StopChannel(30);
    am->StopChannel(-1);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(am->Channel(i)->isPlaying()) << i;
}

TEST_F(AudioManagerTest, StopByClipOrNameAndTheFirstMatchingChannelDecidesIsPlaying) {
    auto tick = Clip("Tick");
    auto other = Clip("Tick");  // same name, different clip
    EXPECT_EQ(am->PlayClip(tick, 254, false, 1.0f), 1);
    EXPECT_EQ(am->PlayClip(other, 254, false, 1.0f), 2);
    EXPECT_EQ(am->PlayClip(Clip("Boom"), 254, false, 1.0f), 3);

    // Matches the clip object, not its name, so "other" on channel 2 plays on.
    am->StopClip(tick);
    EXPECT_FALSE(am->Channel(1)->isPlaying());
    EXPECT_TRUE(am->Channel(2)->isPlaying());
    // Channel 1 still holds a "Tick" and has stopped: it decides, though channel 2 plays one.
    EXPECT_FALSE(am->IsSoundPlaying("Tick"));
    // Narrowing the mask to channel 2 takes the stopped channel 1 out of the search.
    EXPECT_TRUE(am->IsPlaying("Tick", 1 << 2));
    EXPECT_TRUE(am->IsSoundPlaying("Boom"));
    EXPECT_FALSE(am->IsSoundPlaying("Nothing"));

    // Matching by name reaches the second "Tick" and leaves "Boom" alone.
    am->Stop("Tick");
    EXPECT_FALSE(am->Channel(2)->isPlaying());
    EXPECT_TRUE(am->Channel(3)->isPlaying());
}

TEST_F(AudioManagerTest, VolumeFollowsTheSoundFlag) {
    auto c = Clip("Hum");
    am->PlayClip(c, 254, true, 1.0f);
    am->SetVolume(c, 0.3f);
    EXPECT_FLOAT_EQ(am->Channel(1)->volume, 0.3f);
    am->SetSoundVolume(0.0f);
    am->SetVolume(1, 0.8f);
    // While sound is off, the requested 0.8 is stored as 0.
    EXPECT_FLOAT_EQ(am->Channel(1)->volume, 0.0f);
    am->SetVolume(40, 0.8f);  // outside the channels: nothing
}

TEST_F(AudioManagerTest, MusicAndSoundHelpers) {
    auto song = Clip("Song");
    am->PlayMusic(song, true, 0.7f);
    EXPECT_EQ(am->Channel(0)->clip, song);
    EXPECT_TRUE(am->Channel(0)->loop);
    EXPECT_FLOAT_EQ(am->Channel(0)->volume, 0.7f);

    auto fx = Clip("Fx");
    am->PlaySound(fx, false);
    // PlayMusic used channel 0, and the sound starts at channel 1, so the two do not displace each
    // other.
    EXPECT_EQ(am->Channel(1)->clip, fx);

    // Names that load nothing play nothing; an empty name is ignored.
    am->StopAllExcept(0);
    am->PlayMusicByName("Sound/NoSuchClip", false, 1.0f);
    am->PlaySoundByName("", false);
    // Channel 0 is included, so the song must have been stopped as well.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(am->Channel(i)->isPlaying()) << i;
}

}  // namespace
