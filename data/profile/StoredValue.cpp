/*
 * Checks that a stored JSON value has each field the current type writes, and logs a warning for a
 * damaged one. LoadStored parses the text, reads it into a typed value, writes that value back and
 * passes both forms here, so a field missing from the store shows up as a difference in shape.
 */
#include "data/profile/StoredValue.h"

namespace profile_detail {

namespace {

// The path grows on the way down and is cut back after each match, so on failure it names the
// spot: a second daily task without its id gives dailyTaskState[1].id. Extra stored keys are
// ignored.
bool Covers(const engine::reflect::Json& written, const engine::reflect::Json& stored,
            std::initializer_list<std::string_view> optionalFields, bool top, std::string& path) {
    if (written.is_object()) {
        if (!stored.is_object()) return false;
        for (const auto& [name, value] : written.items()) {
            auto it = stored.find(name);
            if (it == stored.end()) {
                bool optional = false;
                if (top)
                    for (std::string_view f : optionalFields) optional = optional || f == name;
                if (optional) continue;
                path += (path.empty() ? "" : ".") + name;
                return false;
            }
            const std::size_t length = path.size();
            path += (path.empty() ? "" : ".") + name;
            if (!Covers(value, *it, optionalFields, false, path)) return false;
            path.resize(length);
        }
        return true;
    }
    if (written.is_array()) {
        if (!stored.is_array() || stored.size() != written.size()) return false;
        for (std::size_t i = 0; i < written.size(); ++i) {
            const std::size_t length = path.size();
            path += "[" + std::to_string(i) + "]";
            if (!Covers(written[i], stored[i], optionalFields, false, path)) return false;
            path.resize(length);
        }
    }
    // Scalars count as covered whatever their values, since only the shape is compared.
    return true;
}

}  // namespace

bool CoversWrittenShape(const engine::reflect::Json& written, const engine::reflect::Json& stored,
                        std::initializer_list<std::string_view> optionalFields, std::string& missing) {
    missing.clear();
    return Covers(written, stored, optionalFields, true, missing);
}

void LogDamaged(std::string_view key, std::string_view why) {
    engine::Debug::LogWarning("Profile: the value under key '" + std::string(key) +
                              "' is damaged and reads as if absent (" + std::string(why) + ")");
}

}  // namespace profile_detail
