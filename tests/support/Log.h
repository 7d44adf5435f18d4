#pragma once
// The engine log in tests. QuietLog keeps the log off stderr for its life (subscribers still hear it);
// LogCapture records every message sent while it lives, with its type, and is quiet unless told otherwise.
// Quiet scopes nest.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Debug.h"

namespace test_support {

class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

class LogCapture {
public:
    struct Entry {
        std::string message;
        engine::LogType type;
    };

    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Every message, or those of one type, in the order sent.
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(engine::LogType type) const;
    std::size_t Count(engine::LogType type) const;
    // True when some message (of the type, when given) contains `text`.
    bool Mentions(std::string_view text) const;
    bool Mentions(std::string_view text, engine::LogType type) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    std::optional<QuietLog> quiet_;
    int token_ = 0;
};

}  // namespace test_support
