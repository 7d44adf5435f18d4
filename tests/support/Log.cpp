#include "tests/support/Log.h"

namespace test_support {

QuietLog::QuietLog() {
    engine::Debug::SetEchoToStderr(false);
}
QuietLog::~QuietLog() {
    engine::Debug::SetEchoToStderr(true);
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    if (quiet_) engine::Debug::SetEchoToStderr(false);
    token_ = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
        entries_.push_back({m, t});
    });
}

LogCapture::~LogCapture() {
    engine::Debug::Unsubscribe(token_);
    if (quiet_) engine::Debug::SetEchoToStderr(true);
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
