#pragma once
// Mixers: a tree of groups that sources play through, and exposed parameters (levels in decibels) that
// game code sets by name. A mixer is content, "<path>.mixer.json":
//
//   { "groups": [ { "name": "Master" }, { "name": "Effects", "parent": "Master" } ],
//     "parameters": [ { "name": "AudioEffectVolume", "group": "Master", "default": 0 } ] }
//
// The first group is the root and names no parent; every other group names one declared before it; names
// are unique. A parameter is the volume of its group, in dB (0 is unchanged, -80 is silence). A mixer
// loaded by path is shared: every load of the path in one runtime returns the same mixer, so a level set
// through one holder is heard through all.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    // "Master/Effects".
    const std::string& path() const { return path_; }
    const AudioMixerGroup* parent() const { return parent_; }
    AudioMixer* audioMixer() const { return mixer_; }
    // This group's own level in dB (its exposed parameter's value, or 0).
    float volumeDb() const;
    // Linear gain of this group and its ancestors.
    float gain() const;

private:
    friend class AudioMixer;
    friend struct AudioMixerReader;
    std::string name_, path_;
    AudioMixerGroup* parent_ = nullptr;
    AudioMixer* mixer_ = nullptr;
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    ~AudioMixer() override;

    // Groups whose path starts with `subPath` ("Master" finds "Master" and "Master/Effects"), in declaration
    // order. Each handle keeps the mixer alive.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath);
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposed parameters in dB. Both return false (and change nothing) for a name that is not exposed.
    bool SetFloat(const std::string& name, float valueDb);
    bool GetFloat(const std::string& name, float& valueDb) const;
    // Back to the parameter's default; false when not exposed.
    bool ClearFloat(const std::string& name);

    static float DbToGain(float db);

private:
    friend class AudioMixerGroup;
    friend struct AudioMixerReader;
    AudioMixer() = default;
    struct Parameter {
        AudioMixerGroup* group = nullptr;
        float value = 0, defaultValue = 0;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
