#pragma once
// Reads of profile keys that tell a good stored value from an absent or a damaged one. A damaged value
// (text that is not JSON, the wrong type, a record or a record inside a list or map that lacks one of its
// fields) is logged once with its key and then treated by the caller exactly as an absent key; nothing is
// deleted or rewritten here.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/save/SaveStore.h"

namespace profile_detail {

// True when every object key of `written` (the value read back and written again) is present in
// `stored`, at every depth; `optionalFields` names top-level fields an older build did not write.
bool CoversWrittenShape(const engine::reflect::Json& written, const engine::reflect::Json& stored,
                        std::initializer_list<std::string_view> optionalFields, std::string& missing);

void LogDamaged(std::string_view key, std::string_view why);

}  // namespace profile_detail

enum class StoredState { Absent, Damaged, Ok };

template <class T>
struct Stored {
    StoredState state = StoredState::Absent;
    T value{};
    bool ok() const { return state == StoredState::Ok; }
};

template <class T>
Stored<T> LoadStored(engine::SaveStore& store, std::string_view key,
                     std::initializer_list<std::string_view> optionalFields = {}) {
    using engine::reflect::Json;
    Stored<T> result;
    const std::optional<std::string> text = store.LoadText(key);
    if (!text) return result;
    result.state = StoredState::Damaged;
    const Json stored = Json::parse(*text, nullptr, false);
    if (stored.is_discarded()) {
        profile_detail::LogDamaged(key, "the stored text is not valid JSON");
        return result;
    }
    engine::reflect::ReadContext context(store.path(), std::string(key), true);
    T value{};
    try {
        engine::reflect::ReadJson(stored, value, context);
    } catch (const engine::reflect::ContentError& e) {
        profile_detail::LogDamaged(key, e.what());
        return result;
    }
    std::string missing;
    if (!profile_detail::CoversWrittenShape(engine::reflect::WriteJson(value), stored, optionalFields,
                                            missing)) {
        profile_detail::LogDamaged(key, "the stored record lacks '" + missing + "'");
        return result;
    }
    result.state = StoredState::Ok;
    result.value = std::move(value);
    return result;
}

// The stored value, or `absentDefault` when the key is absent or damaged.
template <class T>
T LoadStoredOr(engine::SaveStore& store, std::string_view key, T absentDefault) {
    Stored<T> s = LoadStored<T>(store, key);
    return s.ok() ? std::move(s.value) : std::move(absentDefault);
}
