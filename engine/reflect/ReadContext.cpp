/*
 * Supplies the default answers to reference requests and keeps the field path that read errors and
 * references carry. Enter guards share one string in the ReadScope: each appends its part and,
 * when destroyed, cuts the string back to the length saved on entry, so guards must end in the
 * reverse order of their creation. Fail and MakeReference copy the path as it stands at the call.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/reflect/ContentError.h"

namespace engine::reflect {

// Returning false without calling bind makes the reference codecs fail the read, so a plain
// ReadContext accepts only null or empty references.
bool ReadContext::ResolveObject(const Reference&, std::function<void(void*)>) {
    return false;
}

bool ReadContext::ResolveAsset(const Reference&, std::function<void(std::shared_ptr<void>)>) {
    return false;
}

void ReadScope::Fail(std::string_view detail) const {
    throw ContentError(context_.file, context_.objectPath, field_, std::string(detail));
}

Reference ReadScope::MakeReference(std::string path, std::type_index target) const {
    return Reference{std::move(path), target, context_.file, context_.objectPath, field_};
}

ReadScope::Enter::Enter(ReadScope& scope, std::string_view fieldName)
    : scope_(scope), length_(scope.field_.size()) {
    // The dot only separates: items, then index 2, then name gives items[2].name.
    if (!scope_.field_.empty()) scope_.field_ += '.';
    scope_.field_ += fieldName;
}

ReadScope::Enter::Enter(ReadScope& scope, std::size_t index) : scope_(scope), length_(scope.field_.size()) {
    scope_.field_ += '[';
    scope_.field_ += std::to_string(index);
    scope_.field_ += ']';
}

// The unnamed bool only tells this overload apart from the field-name one.
ReadScope::Enter::Enter(ReadScope& scope, std::string_view key, bool)
    : scope_(scope), length_(scope.field_.size()) {
    scope_.field_ += "[\"";
    scope_.field_ += key;
    scope_.field_ += "\"]";
}

const char* JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "malformed JSON";
    }
    return "an unknown value";
}

}  // namespace engine::reflect
