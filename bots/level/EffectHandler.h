#pragma once
// The outputs of the trap kit. An effect handler understands four commands and turns them into something
// visible, audible or harmful; trap mechanisms send them at the steps of their cycles through Execute.
//
// Execute runs a command at once when `delay` is 0 or less. Otherwise it waits `delay` seconds of game time
// on a routine of the handler and runs it then; while one command waits, further commands are dropped (a
// Stop sent during a Play's delay is lost, so the effect stays on).
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

enum class EffectHandlerCommand { PlayOnce = 0, Play = 1, Stop = 2, Pause = 3 };
ENGINE_ENUM(EffectHandlerCommand, PlayOnce, Play, Stop, Pause);

class EffectHandler : public engine::Behaviour {
public:
    float delay = 0.0f;
    // The pending delayed command, or none.
    engine::RoutineHandle waiting;

    void Execute(EffectHandlerCommand command);
    // Runs the command now, whatever the delay.
    void ExecuteImmediatelly(EffectHandlerCommand command);

    // Virtual operations, in slot order. The base accepts every command and does nothing.
    // The authoring check of the trap editor: whether the handler understands `command` (else why not).
    virtual bool IsCommandValid(EffectHandlerCommand command, std::string& error) const;
    virtual void PlayOnce() {}
    virtual void Play() {}
    virtual void Pause() {}
    virtual void Stop() {}

private:
    engine::Routine RunDelayed(EffectHandlerCommand command);
};
ENGINE_REFLECT(EffectHandler, ENGINE_BASE(engine::Behaviour, engine::Component), ENGINE_FIELDS(delay),
               ENGINE_METHODS(PlayOnce, Play, Pause, Stop));
