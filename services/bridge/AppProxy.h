#pragma once
// The game's side of the Java interface "com.orbisk.IAppProxy": a Java-interface proxy whose methods the
// services library calls on its own threads. Each known method ("triggerBannerLoaded" ...) is forwarded
// unchanged to the EventAgent trigger of the same name. A method the game does not know (a newer library,
// Object's own methods) is ignored; a known method called with the wrong number or types of arguments is
// refused with engine::JavaError, and nothing is queued. Stateless.
#include <string>

#include "engine/java/JavaValue.h"

class AppProxy {
public:
    static constexpr const char* kInterfaceName = "com.orbisk.IAppProxy";

    // A new proxy object for the library.
    static engine::JavaObject Create();
    // What the proxy does with one call of the Java side (any thread).
    static engine::JavaValue Dispatch(const std::string& method, const engine::JavaArgs& args);
};
