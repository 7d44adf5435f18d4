#pragma once
// Delivers a clip event to the object that plays the clip. Every behaviour of the object whose
// type registers a method of the event's name receives the call (with the argument that fits the method);
// an exception from one is logged and the others still run. An event nobody receives is logged once per
// `warned` set and name.
#include <string>
#include <unordered_set>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Component;

namespace animation_detail {

void SendAnimationEvent(Component& player, const AnimationEvent& e, std::unordered_set<std::string>& warned);

}  // namespace animation_detail
}  // namespace engine
