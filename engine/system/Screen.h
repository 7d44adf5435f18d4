#pragma once
// The display: size in pixels, density and the screen sleep time-out. The window back end sets the size
// and density; tests set anything. Reset to the defaults by the registered static reset.
namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();   // 1280 unless set
    static int height();  // 720 unless set
    static void SetSize(int width, int height);

    // Dots per inch; 96 on this desktop unless the window back end or a test sets it. 0 means unknown.
    static float dpi();
    static void SetDpi(float dpi);

    // Seconds of inactivity before the screen may dim, or one of SleepTimeout's values (the default is
    // SleepTimeout::SystemSetting).
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Reset();
};

}  // namespace engine
