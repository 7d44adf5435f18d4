#include "engine/java/Java.h"

#include <mutex>

#include "engine/base/StaticReset.h"

namespace engine {
namespace {
// Proxy callbacks arrive on other threads and may reach the seam, so the slot is guarded.
std::mutex& SlotMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<JavaSide>& Slot() {
    static std::shared_ptr<JavaSide> side;
    return side;
}
StaticReset kReset([] { Java::Unplug(); });
}  // namespace

void Java::Plug(std::shared_ptr<JavaSide> side) {
    std::shared_ptr<JavaSide> old;
    {
        std::lock_guard lock(SlotMutex());
        old = std::exchange(Slot(), std::move(side));
    }
    // `old` is destroyed here, outside the lock, in case its destructor calls back into the seam.
}

bool Java::IsPlugged() {
    std::lock_guard lock(SlotMutex());
    return Slot() != nullptr;
}

std::shared_ptr<JavaSide> Java::Side() {
    std::lock_guard lock(SlotMutex());
    if (!Slot()) throw JavaError("Java interop is not available on this build");
    return Slot();
}

void Java::Release(JavaObject object) {
    std::shared_ptr<JavaSide> side;
    {
        std::lock_guard lock(SlotMutex());
        side = Slot();
    }
    if (side && object) side->Release(object);
}

}  // namespace engine
