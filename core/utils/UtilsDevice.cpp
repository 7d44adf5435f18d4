#include <exception>
#include <optional>

#include "core/utils/Utils.h"
#include "engine/base/StaticReset.h"
#include "engine/java/Java.h"
#include "engine/system/Screen.h"
#include "engine/system/SystemInfo.h"

// The screen density and the network check.

namespace {

struct DensityState {
    std::optional<float> measured;
};

DensityState& Density() {
    static DensityState state;
    return state;
}

const engine::StaticReset kReset([] { Density().measured.reset(); });

// Releases the metrics object the measurement created, on every path out. The activity, window
// manager and display belong to the Java side and stay with it.
class CreatedJavaObject {
public:
    explicit CreatedJavaObject(engine::JavaObject o) : object_(o) {}
    CreatedJavaObject(const CreatedJavaObject&) = delete;
    CreatedJavaObject& operator=(const CreatedJavaObject&) = delete;
    ~CreatedJavaObject() {
        try {
            engine::Java::Release(object_);
        } catch (const std::exception&) {
            // A side that cannot release it has nothing left to tell us.
        }
    }
    engine::JavaObject get() const { return object_; }

private:
    engine::JavaObject object_;
};

}  // namespace

float Utils::GetDeviceDPI() {
    try {
        const auto activity = engine::Java::CurrentActivity();
        const CreatedJavaObject metrics(engine::Java::NewObject("android.util.DisplayMetrics"));
        const auto windowManager = engine::Java::CallMethod<engine::JavaObject>(activity, "getWindowManager");
        const auto display = engine::Java::CallMethod<engine::JavaObject>(windowManager, "getDefaultDisplay");
        engine::Java::CallMethod<void>(display, "getMetrics", metrics.get());
        const float x = engine::Java::GetField<float>(metrics.get(), "xdpi");
        const float y = engine::Java::GetField<float>(metrics.get(), "ydpi");
        return (x + y) / 2.0f;
    } catch (const std::exception&) {
        return engine::Screen::dpi();
    }
}

float Utils::deviceDPI() {
    auto& d = Density();
    if (!d.measured) d.measured = GetDeviceDPI();
    return *d.measured;
}

float Utils::ScreenDPI() {
    const float dpi = deviceDPI();
    return dpi > 0.0f ? dpi : FallbackDPI();
}

bool Utils::HasNetwork() {
    return engine::SystemInfo::internetReachability() != engine::NetworkReachability::NotReachable;
}
