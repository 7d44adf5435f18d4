/*
 * Implements the tag list on a plain vector with linear searches, so order is kept and lookups
 * cost time in proportion to its length. Add, Set and Insert look for the tag first, which is what
 * keeps duplicates out.
 */
#include "core/debug/vTagMask.h"

#include <algorithm>

#include "engine/base/Error.h"

bool vTagMask::Contains(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void vTagMask::Add(const std::string& tag) {
    if (!Contains(tag)) tags.push_back(tag);
}

bool vTagMask::Remove(const std::string& tag) {
    const auto it = std::find(tags.begin(), tags.end(), tag);
    if (it == tags.end()) return false;
    // A list built with duplicates keeps the later ones: removing "A" from A, B, A leaves B, A.
    tags.erase(it);
    return true;
}

int32_t vTagMask::IndexOf(const std::string& item) const {
    const auto it = std::find(tags.begin(), tags.end(), item);
    return it == tags.end() ? -1 : static_cast<int32_t>(it - tags.begin());
}

void vTagMask::CopyTo(std::vector<std::string>& array, int32_t arrayIndex) const {
    if (arrayIndex < 0) throw engine::OutOfRangeError("The array index is negative.");
    // The negative case is ruled out above, so the cast to an unsigned type is sound. Both checks
    // precede the copy, so a refused call leaves the array untouched. With five elements and index
    // 3, two tags fit and three do not.
    if (static_cast<size_t>(arrayIndex) + tags.size() > array.size()) {
        throw engine::ArgumentError("The destination array is too small for the tags.");
    }
    std::copy(tags.begin(), tags.end(), array.begin() + arrayIndex);
}

const std::string& vTagMask::operator[](int32_t index) const {
    if (index < 0 || index >= Count()) throw engine::OutOfRangeError("The tag index is out of range.");
    return tags[static_cast<size_t>(index)];
}

void vTagMask::Set(int32_t index, const std::string& value) {
    // The duplicate test comes before the range test, so a value already in the list returns
    // quietly even with a bad index.
    if (Contains(value)) return;
    if (index < 0 || index >= Count()) throw engine::OutOfRangeError("The tag index is out of range.");
    tags[static_cast<size_t>(index)] = value;
}

void vTagMask::Insert(int32_t index, const std::string& item) {
    if (Contains(item)) return;
    // An index equal to Count is allowed here, unlike in Set, and appends.
    if (index < 0 || index > Count()) throw engine::OutOfRangeError("The tag index is out of range.");
    tags.insert(tags.begin() + index, item);
}

void vTagMask::RemoveAt(int32_t index) {
    if (index >= 0 && index < Count()) tags.erase(tags.begin() + index);
}

vTagMask operator+(vTagMask& a, const std::vector<std::string>& b) {
    // Going through Add also skips tags repeated within b.
    for (const auto& tag : b) a.Add(tag);
    return a;
}

vTagMask operator-(vTagMask& a, const std::vector<std::string>& b) {
    for (const auto& tag : b) a.Remove(tag);
    return a;
}
