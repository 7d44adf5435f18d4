/*
 * Reads single values out of a JSON object with a strict check of their kind. Each reader returns
 * the fallback for an absent key and otherwise goes through Fail, which throws, so code after a
 * check can rely on it. Nothing is converted between kinds: text "1" is not a number.
 */
#include "engine/animation/internal/JsonRead.h"

#include <cmath>

#include "engine/reflect/ContentError.h"

namespace engine::animation_detail {

namespace {
// Builds the dotted field path for messages: prefix "clip" and key "length" give "clip.length", an
// empty prefix just "length".
std::string Join(const std::string& prefix, const char* key) {
    return prefix.empty() ? key : prefix + "." + key;
}
}  // namespace

void JsonReader::Fail(const std::string& field, const std::string& detail) const {
    throw reflect::ContentError(file_, where_, field, detail);
}

void JsonReader::ExpectObject(const nlohmann::json& j) const {
    // The empty field name puts the fault on the element as a whole.
    if (!j.is_object()) Fail("", "expected an object");
}

std::string JsonReader::Text(const nlohmann::json& j, const char* key, const std::string& fallback,
                             const std::string& prefix) const {
    // A key present with a null value is not missing: it fails the kind check below.
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_string()) Fail(Join(prefix, key), "expected text");
    return v.get<std::string>();
}

float JsonReader::Number(const nlohmann::json& j, const char* key, float fallback,
                         const std::string& prefix) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_number()) Fail(Join(prefix, key), "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(Join(prefix, key), "expected a finite number");
    return static_cast<float>(d);
}

int JsonReader::Int(const nlohmann::json& j, const char* key, int fallback, const std::string& prefix) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    // A number written with a fraction, even 2.0, is refused here.
    if (!v.is_number_integer()) Fail(Join(prefix, key), "expected a whole number");
    // Read wider than int, so 3000000000 reaches the range check intact instead of wrapping.
    const auto i = v.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) Fail(Join(prefix, key), "out of range");
    return static_cast<int>(i);
}

bool JsonReader::Bool(const nlohmann::json& j, const char* key, bool fallback,
                      const std::string& prefix) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_boolean()) Fail(Join(prefix, key), "expected true or false");
    return v.get<bool>();
}

}  // namespace engine::animation_detail
