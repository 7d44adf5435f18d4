#pragma once
// A reusable wait on real time: keepWaiting is true while real time since start is before waitTime. Re-arm it
// with ResetDelayTime before each reuse; a used object that is not re-armed resumes at its first poll.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float time);
    bool keepWaiting() const;
    void ResetDelayTime();

    float waitTime;
    float delayTime;
};
