#pragma once
// The runtime's audio clock. Real time, minus the time spent with the listener paused.
#include "engine/core/Runtime.h"

namespace engine {

class AudioClock {
public:
    double Now() const;
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    float volume = 1.0f;

    static AudioClock& Current();

private:
    static double Real();
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
};

}  // namespace engine
