#pragma once
// The start-up chain the boot component (`Global`) runs once per process: device and services set-up, the
// configuration tables, the seven data assets, the saved profile and its weapon check, the object-template
// catalogue, advertising and audio. Each step fills the boot component and records its name.
//
// A step that cannot go on (configuration file refused, data asset missing or malformed, save store that
// cannot be opened or read, a catalogue, advertising or audio step that throws) stops the chain at once
// through Global::FailStartup, naming the file and the reason.
#include "data/global/Global.h"

class BootChain : public Global::Startup {
public:
    // Makes the chain the one the next boot component runs; the game calls it before the first scene loads.
    static void Install();

    void Run(Global& global) override;
};
