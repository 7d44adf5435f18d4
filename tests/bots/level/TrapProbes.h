#pragma once
// Probes for the trap kit: a handler that records the commands it runs, and a mechanism that records its
// cycle and finishes its process after a given number of frames.
#include <string>
#include <vector>

#include "bots/level/EffectHandler.h"
#include "bots/level/Trap.h"

namespace traptest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

class ProbeHandler : public EffectHandler {
public:
    Journal* journal = nullptr;
    std::string label = "h";
    void PlayOnce() override { journal->Add(label + ".PlayOnce"); }
    void Play() override { journal->Add(label + ".Play"); }
    void Pause() override { journal->Add(label + ".Pause"); }
    void Stop() override { journal->Add(label + ".Stop"); }
};

class ProbeMechanism : public TrapMechanism {
public:
    Journal* journal = nullptr;
    std::string label = "m";
    int framesPerCycle = 1;
    int processed = 0;
    int resets = 0;

    bool Process() override {
        journal->Add(label + ".Process");
        return ++processed % framesPerCycle == 0;
    }
    void OnActivate() override {
        journal->Add(label + ".OnActivate");
        TrapMechanism::OnActivate();
    }
    void OnDeActivate() override {
        journal->Add(label + ".OnDeActivate");
        TrapMechanism::OnDeActivate();
    }
    void OnLoopStart() override {
        journal->Add(label + ".OnLoopStart");
        TrapMechanism::OnLoopStart();
    }
    void OnLoopEnd() override {
        journal->Add(label + ".OnLoopEnd");
        TrapMechanism::OnLoopEnd();
    }
    void ResetMechanism() override {
        journal->Add(label + ".Reset");
        ++resets;
    }
};

}  // namespace traptest
