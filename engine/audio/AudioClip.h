#pragma once
// A sound: its name and length. Clips are content: "<path>.clip.json" ({"name": "Shot", "length": 0.4,
// "frequency": 44100, "channels": 1}; name, frequency and channels optional) or "<path>.wav" (the length
// read from its header). The headless back end needs no samples: playback is tracked by time.
#include <memory>
#include <string>

#include "engine/content/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    ~AudioClip() override;

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames.
    long long samples() const { return static_cast<long long>(static_cast<double>(length_) * frequency_); }

private:
    AudioClip() = default;
    friend struct AudioClipReader;
    float length_ = 0;
    int frequency_ = 44100;
    int channels_ = 1;
};

}  // namespace engine
