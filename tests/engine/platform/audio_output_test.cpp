// The mix through a real SDL audio device: SDL's "disk" driver plays into a file, which is read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SdlAudioOutput.h"
#include "tests/support/Env.h"
#include "tests/support/TempDir.h"

TEST(SdlAudioOutput, TheMixOfAPlayingSourceReachesTheDevice) {
    test_support::TempDir dir;
    const std::string file = dir.path() + "/played.raw";
    test_support::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    test_support::ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
    engine::Runtime rt;
    std::string why;
    auto device = engine::SdlAudioOutput::Open(why);
    ASSERT_NE(device, nullptr) << why;
    EXPECT_EQ(device->name(), "sdl:disk");
    EXPECT_TRUE(device->takesSamples());
    const int rate = device->sampleRate(), channels = device->channels();
    EXPECT_GT(rate, 0);
    EXPECT_GT(channels, 0);
    engine::AudioOutputs::Install(std::move(device));

    auto* source = engine::SceneObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::FromSamples("Level", std::vector<float>(4410, 0.5f), 44100);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    // Frames at about the pace of the device, for half a second.
    for (int i = 0; i < 30; ++i) {
        rt.StepFrame();
        SDL_Delay(16);
    }
    EXPECT_GT(engine::AudioOutputs::current().queuedFrames(), 0) << "the mix is kept ahead of the device";
    engine::AudioOutputs::Install(nullptr);  // closes the device, which writes out what it played

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the device wrote nothing";
    std::vector<float> played;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) played.push_back(v);
    int heard = 0, other = 0;
    for (float p : played) {
        if (std::abs(p - 0.25f) < 1e-4f)
            ++heard;
        else if (p != 0.0f)
            ++other;
    }
    // The device plays silence only while it waits for the first mix or runs dry.
    EXPECT_GT(heard, rate * channels / 5) << played.size() << " samples played";
    EXPECT_EQ(other, 0) << "samples that are neither the mix nor silence";
}
