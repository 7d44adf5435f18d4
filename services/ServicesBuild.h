#pragma once
// Whether this run reaches the services library: only the device build does. Everywhere else (the desktop
// build, an authoring run) the bridge is not started, the advertisement manager makes no provider and the
// analytics facade sends nothing, so no code path depends on a Java side being there.
//
// The answer follows the engine's platform and editor flags (engine::Application), which tests set to turn
// the device build on with a fake Java side plugged in.
class ServicesBuild {
public:
    static bool IsDevice();
};
