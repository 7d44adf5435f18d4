/*
 * Sends each log message to stderr and to the subscribed callbacks. The four Log calls differ only
 * in the type they hand to Write, which does the work. Settings and listeners sit in one
 * process-wide state behind a mutex, and Write releases that mutex before the listeners run.
 */
#include "engine/base/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    int nextToken = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

// Built on first use, so code that logs or subscribes during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Log:
            return "log";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}

}  // namespace

void Debug::Write(LogType type, std::string_view message) {
    // Listeners run from a copy with the lock released: the mutex is not recursive, so a listener
    // that logs or unsubscribes under it would deadlock. One removed while the copy is being
    // called can still get this message.
    std::vector<Listener> copy;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.enabled && s.echo) {
            // A string_view need not end in NUL, so its length goes along as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(message.size()),
                         message.data());
        }
        copy.reserve(s.listeners.size());
        for (auto& [token, l] : s.listeners) copy.push_back(l);
    }
    const std::string text(message);
    for (auto& l : copy) l(text, std::string(), type);
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogType::Exception, message);
}

void Debug::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Debug::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

int Debug::Subscribe(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Debug::Unsubscribe(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const auto& p) { return p.first == token; });
}

void Debug::SetEchoToStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}

void Debug::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // echo and nextToken keep their values: a mute survives, and a token from before the reset
    // cannot match a later subscriber.
    s.enabled = true;
    s.listeners.clear();
}

}  // namespace engine
