#pragma once
// The ear of the mix. A scene may have one enabled listener or none (nothing is heard then, and nothing
// fails). The volume and pause are global to the runtime's audio, as they apply to every listener.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    const char* TypeName() const override { return "AudioListener"; }

    // 0 to 1.
    static float volume();
    static void set_volume(float v);
    // Freezes the playback time of every source while set.
    static bool pause();
    static void set_pause(bool paused);
};

}  // namespace engine
