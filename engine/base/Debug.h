#pragma once
// The engine log. Messages go to stderr while logging is on; every message (on or off) also reaches
// the subscribers, which is what the in-game console listens to.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

class Debug {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // The boot turns the stderr output off on release builds; subscribers still hear everything.
    static void SetEnabled(bool on);
    static bool IsEnabled();

    // Returns a token for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);

    // Tests mute stderr output while keeping the subscribers.
    static void SetEchoToStderr(bool on);

    static void Reset();
};

}  // namespace engine
