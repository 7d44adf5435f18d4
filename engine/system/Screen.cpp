/*
 * Keeps the display's size, density and sleep time-out in one function-local State, which the
 * setters fill as given and the getters read until Reset restores the defaults.
 */
#include "engine/system/Screen.h"

#include "engine/base/StaticReset.h"

namespace engine {
namespace {
struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
State& S() {
    static State state;
    return state;
}
StaticReset kReset([] { Screen::Reset(); });
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}
float Screen::dpi() {
    return S().dpi;
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
}
void Screen::Reset() {
    // The defaults live in State's initialisers, so a field added there is reset too.
    S() = State{};
}

}  // namespace engine
