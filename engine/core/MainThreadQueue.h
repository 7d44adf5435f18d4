#pragma once
// Work posted from any thread (HTTP completions, callbacks from the services library) that must run on the
// main thread. The runtime drains the queue once at the start of every frame, in posting order; code that
// wants a narrower cadence (one callback per frame) keeps its own queue on top of this.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next drain). Called by the
    // runtime.
    static void Drain();
    static void Clear();
};

}  // namespace engine
