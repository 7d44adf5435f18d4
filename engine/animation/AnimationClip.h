#pragma once
// A clip as far as this engine simulates it: a name, a length, how it wraps, and events at clip times that
// call a method by name on the behaviours of the object that plays it. Poses are not simulated.
//
// In content a clip is {"name", "length", "wrapMode": "Once"|"Loop"|"PingPong"|"ClampForever", "frameRate",
// "events": [{"time", "function", "float", "int", "string"}]}; the event's argument is the one that fits
// the method it calls (none, an int, a float, a bool from the int, or the text).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Default;

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Events sorted by time (stable for equal times).
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent e);
    void SetEvents(std::vector<AnimationEvent> events);

    // Throws reflect::ContentError naming `file` on a malformed clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file);

private:
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
