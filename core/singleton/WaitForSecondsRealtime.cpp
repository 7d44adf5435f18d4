/*
 * Keeps an absolute real-time deadline, set at construction and moved by re-arming to the current
 * time plus the stored delay.
 */
#include "core/singleton/WaitForSecondsRealtime.h"

#include "engine/core/Time.h"

WaitForSecondsRealtime::WaitForSecondsRealtime(float time)
    : waitTime(engine::Time::realtimeSinceStartup() + time), delayTime(time) {}

bool WaitForSecondsRealtime::keepWaiting() const {
    return engine::Time::realtimeSinceStartup() < waitTime;
}

void WaitForSecondsRealtime::ResetDelayTime() {
    waitTime = engine::Time::realtimeSinceStartup() + delayTime;
}
