/*
 * Counts the live quiet scopes in one shared counter and switches the engine's stderr echo only
 * when that count leaves zero or returns to it. A capture subscribes to the log on construction,
 * and its queries are plain scans over what the callback stored.
 */
#include "tests/support/Log.h"

namespace test_support {

namespace {
// Quiet scopes nest (a fixture's and a test's own); the log is loud again when the last one ends.
int& QuietDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace

QuietLog::QuietLog() {
    if (QuietDepth()++ == 0) engine::Debug::SetEchoToStderr(false);
}

QuietLog::~QuietLog() {
    if (--QuietDepth() == 0) engine::Debug::SetEchoToStderr(true);
}

LogCapture::LogCapture(bool quiet) {
    if (quiet) quiet_.emplace();
    // The callback holds `this`, so the object must stay at its address until it unsubscribes.
    token_ = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
        entries_.push_back({m, t});
    });
}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so no message can reach entries_ after it is gone.
    engine::Debug::Unsubscribe(token_);
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(engine::LogType type) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

std::size_t LogCapture::Count(engine::LogType type) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Entry& e : entries_) n += e.type == type;
    return n;
}

bool LogCapture::Mentions(std::string_view text) const {
    for (const Entry& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Mentions(std::string_view text, engine::LogType type) const {
    for (const Entry& e : entries_)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace test_support
