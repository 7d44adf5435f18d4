#pragma once
// A sound: its name, length and samples. Clips are content: "<path>.clip.json" ({"name": "Shot",
// "length": 0.4, "frequency": 44100, "channels": 1, "tone": 880}; all but the length optional; with a
// tone, the clip is a sine of that many hertz, faded in and out, else it is silent) or "<path>.wav" (PCM
// of 8, 16, 24 or 32 bits, or 32-bit float; another encoding keeps its length and is heard as silence).
// The headless back end needs no samples: playback is tracked by time.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // A clip of interleaved samples (-1..1, `channels` per frame); its length follows from them.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels = 1);
    ~AudioClip() override;

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames.
    long long samples() const { return static_cast<long long>(static_cast<double>(length_) * frequency_); }
    // Interleaved samples, -1..1; empty for a clip that is silent.
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip() = default;
    friend struct AudioClipReader;
    float length_ = 0;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<float> data_;
};

}  // namespace engine
