/*
 * Turns a mixer's JSON into a tree of groups with named decibel levels, and works out the linear
 * gain of a group from them. The reader takes the groups first and in order, since a parent must
 * already be there to be found, and then the parameters, which point at groups. Setting a level
 * only changes the stored value. Gains are not cached, so the next gain() call picks the change
 * up.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <set>

#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

using reflect::Json;
using reflect::ReadScope;

float AudioMixer::DbToGain(float db) {
    // -20 dB gives 10^-1 = 0.1 and 0 dB gives 1. From -80 down the result is an exact 0 rather
    // than 0.0001, so that it is true silence.
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::volumeDb() const {
    float db = 0;
    // The link runs from parameter to group, so all the mixer's parameters are searched. Several
    // on one group add up: -6 and -4 give -10 dB.
    for (const auto& [name, p] : mixer_->parameters_)
        if (p.group == this) db += p.value;
    return db;
}

float AudioMixerGroup::gain() const {
    float g = 1;
    // The product runs up to the root, so one silent ancestor silences the branch. A group at -20
    // dB under a root at -20 dB gives 0.1 * 0.1 = 0.01.
    for (const AudioMixerGroup* at = this; at != nullptr; at = at->parent_)
        g *= AudioMixer::DbToGain(at->volumeDb());
    return g;
}

AudioMixer::~AudioMixer() = default;

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // Needs a mixer that is already held by a shared_ptr; otherwise shared_from_this throws.
    std::shared_ptr<AudioMixer> self = shared_from_this();
    for (const auto& g : groups_)
        if (g->path_.compare(0, subPath.size(), subPath) == 0)
            out.push_back(std::shared_ptr<AudioMixerGroup>(self, g.get()));
    return out;
}

bool AudioMixer::SetFloat(const std::string& name, float valueDb) {
    // find, not operator[], which would add an unknown name as a parameter with no group.
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = valueDb;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& valueDb) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    valueDb = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

struct AudioMixerReader {
    static std::shared_ptr<AudioMixer> Read(const AssetFile& f) {
        const std::string object = Content::LeafName(f.path);
        // The last argument turns parse exceptions off: bad text comes back as a discarded value
        // and is reported through the scope.
        Json j = Json::parse(f.bytes.begin(), f.bytes.end(), nullptr, false);
        reflect::ReadContext ctx(f.file, object);
        ReadScope scope(ctx);
        if (j.is_discarded()) scope.Fail("the text is not valid JSON");
        if (!j.is_object()) scope.Fail("a mixer is a JSON object");
        // make_shared cannot reach the private constructor; this struct can, as a friend.
        std::shared_ptr<AudioMixer> mixer(new AudioMixer());
        mixer->set_name(object);
        for (const auto& [key, value] : j.items()) {
            ReadScope::Enter at(scope, key);
            if (key == "groups") {
                if (!value.is_array() || value.empty()) scope.Fail("expected a list of at least one group");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ReadScope::Enter item(scope, i);
                    ReadGroup(*mixer, value[i], scope);
                }
            } else if (key != "parameters") {
                scope.Fail("unknown key (a mixer has groups, parameters)");
            }
        }
        // Also covers a file without a "groups" key, which the loop above never meets.
        if (mixer->groups_.empty()) {
            ReadScope::Enter at(scope, "groups");
            scope.Fail("a mixer needs its groups");
        }
        // Left until the loop is done, so that every group can be found whatever order the keys
        // come in.
        if (auto it = j.find("parameters"); it != j.end()) {
            ReadScope::Enter at(scope, "parameters");
            if (!it->is_array()) scope.Fail("expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                ReadScope::Enter item(scope, i);
                ReadParameter(*mixer, (*it)[i], scope);
            }
        }
        return mixer;
    }

    static AudioMixerGroup* Group(AudioMixer& m, const std::string& name) {
        for (auto& g : m.groups_)
            if (g->name_ == name) return g.get();
        return nullptr;
    }

    static void ReadGroup(AudioMixer& m, const Json& j, ReadScope& scope) {
        if (!j.is_object()) scope.Fail("a group is a JSON object");
        auto g = std::make_unique<AudioMixerGroup>();
        g->mixer_ = &m;
        std::string parent;
        for (const auto& [key, value] : j.items()) {
            ReadScope::Enter at(scope, key);
            if (key == "name")
                reflect::FieldCodec<std::string>::Read(value, g->name_, scope);
            else if (key == "parent")
                reflect::FieldCodec<std::string>::Read(value, parent, scope);
            else
                scope.Fail("unknown key (a group has name, parent)");
        }
        if (g->name_.empty()) scope.Fail("a group needs a name");
        if (Group(m, g->name_)) scope.Fail("a second group is named '" + g->name_ + "'");
        if (m.groups_.empty()) {
            if (!parent.empty()) scope.Fail("the first group is the root and has no parent");
            g->path_ = g->name_;
        } else {
            if (parent.empty()) scope.Fail("only the first group is a root; name this one's parent");
            // g is not in groups_ yet, so a group that names itself is refused like an unknown
            // parent. Parents thus always come earlier in the list, the chain cannot form a ring,
            // and the walk in gain() ends.
            g->parent_ = Group(m, parent);
            if (!g->parent_) scope.Fail("no group '" + parent + "' is declared before this one");
            g->path_ = g->parent_->path_ + "/" + g->name_;
        }
        m.groups_.push_back(std::move(g));
    }

    static void ReadParameter(AudioMixer& m, const Json& j, ReadScope& scope) {
        if (!j.is_object()) scope.Fail("a parameter is a JSON object");
        std::string name, group;
        AudioMixer::Parameter p;
        for (const auto& [key, value] : j.items()) {
            ReadScope::Enter at(scope, key);
            if (key == "name")
                reflect::FieldCodec<std::string>::Read(value, name, scope);
            else if (key == "group")
                reflect::FieldCodec<std::string>::Read(value, group, scope);
            else if (key == "default")
                reflect::FieldCodec<float>::Read(value, p.defaultValue, scope);
            else
                scope.Fail("unknown key (a parameter has name, group, default)");
        }
        if (name.empty()) scope.Fail("a parameter needs a name");
        if (m.parameters_.count(name)) scope.Fail("a second parameter is named '" + name + "'");
        // A parameter without a "group" key is refused here too: the name stays empty, and no
        // group has an empty name.
        p.group = Group(m, group);
        if (!p.group) scope.Fail("no group '" + group + "' in this mixer");
        // The level starts at the default, which is 0 dB when the key is left out.
        p.value = p.defaultValue;
        m.parameters_.emplace(name, p);
    }
};

namespace {
AssetLoaderRegistration kMixers(AssetLoader::For<AudioMixer>(".mixer.json", AudioMixerReader::Read));
}  // namespace

}  // namespace engine
