/*
 * Routes each command to its virtual operation, at once or through a single waiting routine,
 * without asking IsCommandValid first.
 */
#include "bots/level/EffectHandler.h"

void EffectHandler::Execute(EffectHandlerCommand command) {
    if (delay <= 0) {
        ExecuteImmediatelly(command);
        return;
    }
    if (waiting.IsRunning()) return;
    waiting = StartRoutine(RunDelayed(command));
}

engine::Routine EffectHandler::RunDelayed(EffectHandlerCommand command) {
    co_await engine::Seconds{delay};
    ExecuteImmediatelly(command);
    // Cleared after the operation has run, so a command the operation itself sends back through
    // Execute still finds this one waiting and is dropped while the delay is above 0.
    waiting = {};
}

void EffectHandler::ExecuteImmediatelly(EffectHandlerCommand command) {
    switch (command) {
        case EffectHandlerCommand::PlayOnce:
            PlayOnce();
            break;
        case EffectHandlerCommand::Play:
            Play();
            break;
        case EffectHandlerCommand::Stop:
            Stop();
            break;
        case EffectHandlerCommand::Pause:
            Pause();
            break;
    }
}

bool EffectHandler::IsCommandValid(EffectHandlerCommand, std::string& error) const {
    error.clear();
    return true;
}
