#pragma once
// A list of tags used as a target filter (triggers, traps, weapons, the character framework). Filled
// through its own operations it holds no duplicates; built from an array it keeps the array as it is.
// Tags match exactly, case included.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

class vTagMask {
public:
    std::vector<std::string> tags;

    vTagMask() = default;
    // Takes the list over as its own.
    vTagMask(std::vector<std::string> list) : tags(std::move(list)) {}  // NOLINT(google-explicit-constructor)
    vTagMask(std::initializer_list<std::string> list) : tags(list) {}

    bool Contains(const std::string& tag) const;
    // Appends unless already present.
    void Add(const std::string& tag);
    // Removes the first occurrence; returns whether the tag was there.
    bool Remove(const std::string& tag);
    void Clear() { tags.clear(); }
    int32_t Count() const { return static_cast<int32_t>(tags.size()); }
    bool IsReadOnly() const { return false; }
    // -1 when absent.
    int32_t IndexOf(const std::string& item) const;
    // Copies into `array` from `arrayIndex`; OutOfRangeError for a negative index, ArgumentError when the
    // tags do not fit.
    void CopyTo(std::vector<std::string>& array, int32_t arrayIndex) const;

    // OutOfRangeError outside 0 <= index < Count.
    const std::string& operator[](int32_t index) const;
    // Stores `value` at `index` only when it is not in the list yet.
    void Set(int32_t index, const std::string& value);
    // Inserts only when not present; OutOfRangeError outside 0 <= index <= Count.
    void Insert(int32_t index, const std::string& item);
    // Removes only when 0 <= index < Count, otherwise nothing.
    void RemoveAt(int32_t index);

    std::vector<std::string>::const_iterator begin() const { return tags.begin(); }
    std::vector<std::string>::const_iterator end() const { return tags.end(); }

    operator const std::vector<std::string>&() const { return tags; }  // NOLINT(google-explicit-constructor)
    std::vector<std::string> ToArray() const { return tags; }

    // a + b appends to a every tag of b that a lacks; a - b removes from a every tag of b. Both change a
    // and return a mask with a's resulting tags.
    friend vTagMask operator+(vTagMask& a, const std::vector<std::string>& b);
    friend vTagMask operator-(vTagMask& a, const std::vector<std::string>& b);
    friend vTagMask operator+(vTagMask& a, const vTagMask& b) { return a + b.tags; }
    friend vTagMask operator-(vTagMask& a, const vTagMask& b) { return a - b.tags; }
};

// In content a mask is a list of tags: "detectionTags": ["Enemy", "Player"].
template <>
struct engine::reflect::FieldCodec<vTagMask> {
    static void Read(const engine::reflect::Json& j, vTagMask& out, engine::reflect::ReadScope& scope) {
        engine::reflect::FieldCodec<std::vector<std::string>>::Read(j, out.tags, scope);
    }
    static engine::reflect::Json Write(const vTagMask& v) {
        return engine::reflect::FieldCodec<std::vector<std::string>>::Write(v.tags);
    }
};
