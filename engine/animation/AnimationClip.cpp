/*
 * Builds clips from content and keeps their events in time order, with equal times in the order
 * they were given. Reading checks the clip's own fields first, then collects the events in a local
 * list and hands it to the same sorting setter that code can call. Content may therefore list
 * events in any order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/internal/JsonRead.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound puts a new event behind those of the same time: adding 2 to times 1, 2, 3
    // inserts it at index 2.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& file) {
    using animation_detail::JsonReader;
    JsonReader r(file, "clip");
    r.ExpectObject(j);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = r.Text(j, "name", "");
    // From here on the reader's messages can name the clip, which needs the name read first.
    r.SetWhere("clip '" + clip->name + "'");
    clip->length = r.Number(j, "length", 1.0f);
    // The negated comparison also rejects NaN, which would pass a plain check for below 0.
    if (!(clip->length >= 0.0f) || !std::isfinite(clip->length))
        r.Fail("length", "must be a finite number >= 0");
    clip->frameRate = r.Number(j, "frameRate", 60.0f);
    const std::string wrap = r.Text(j, "wrapMode", "Default");
    if (wrap == "Default")
        clip->wrapMode = WrapMode::Default;
    else if (wrap == "Once")
        clip->wrapMode = WrapMode::Once;
    else if (wrap == "Loop")
        clip->wrapMode = WrapMode::Loop;
    else if (wrap == "PingPong")
        clip->wrapMode = WrapMode::PingPong;
    else if (wrap == "ClampForever")
        clip->wrapMode = WrapMode::ClampForever;
    else
        r.Fail("wrapMode", "unknown wrap mode '" + wrap + "'");
    // Read after wrapMode and stronger than it: "loop": true turns even PingPong into Loop.
    if (r.Bool(j, "loop", false)) clip->wrapMode = WrapMode::Loop;
    std::vector<AnimationEvent> events;
    if (j.contains("events")) {
        const auto& list = j.at("events");
        if (!list.is_array()) r.Fail("events", "expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            const std::string at = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) r.Fail(at, "expected an object");
            AnimationEvent ev;
            // The time is not checked against the length here; both players clamp it into the clip
            // when they fire events.
            ev.time = r.Number(e, "time", 0.0f, at);
            ev.functionName = r.Text(e, "function", "", at);
            if (ev.functionName.empty()) r.Fail(at + ".function", "an event needs a method name");
            ev.floatParameter = r.Number(e, "float", 0.0f, at);
            ev.intParameter = r.Int(e, "int", 0, at);
            ev.stringParameter = r.Text(e, "string", "", at);
            events.push_back(std::move(ev));
        }
    }
    clip->SetEvents(std::move(events));
    return clip;
}

}  // namespace engine
