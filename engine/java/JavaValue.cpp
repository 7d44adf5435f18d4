/*
 * Implements a tagged value that carries results and arguments across the Java seam. The type tag
 * says which variant alternative is active, and each accessor checks it before reading, so asking
 * for the wrong type raises JavaError instead of converting. Strings and objects can also be null,
 * which is kept apart from an empty string. A separate parser derives the result type of a method
 * from its JVM signature.
 */
#include "engine/java/JavaValue.h"

#include <sstream>

namespace engine {

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "String";
        case JavaType::Object:
            return "Object";
    }
    // Reached only by a value that matches none of the cases, such as one cast from an arbitrary
    // integer.
    return "?";
}

// The zero, false or null value of each type. A String defaults to null rather than to empty text,
// so isNull() is true for it.
JavaValue JavaValue::DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return JavaValue();
        case JavaType::Boolean:
            return JavaValue(false);
        case JavaType::Int:
            // The explicit width selects the 32-bit alternative, which must agree with the Int tag
            // that asInt checks.
            return JavaValue(std::int32_t{0});
        case JavaType::Long:
            return JavaValue(std::int64_t{0});
        case JavaType::Float:
            return JavaValue(0.0f);
        case JavaType::Double:
            return JavaValue(0.0);
        case JavaType::String:
            return NullString();
        case JavaType::Object:
            return JavaValue(JavaObject());
    }
    return JavaValue();
}

// Only String and Object can be null; primitives and Void report false. The tag is tested first
// because std::get throws when another alternative is active. An empty string is not null.
bool JavaValue::isNull() const {
    if (type_ == JavaType::String) return !std::get<std::optional<std::string>>(value_).has_value();
    if (type_ == JavaType::Object) return std::get<JavaObject>(value_).isNull();
    return false;
}

namespace {
// Takes the wanted type first but prints the actual one first: asLong on an Int value raises "Java
// value is int, not long".
[[noreturn]] void Mismatch(JavaType want, JavaType have) {
    throw JavaError(std::string("Java value is ") + JavaTypeName(have) + ", not " + JavaTypeName(want));
}
}  // namespace

bool JavaValue::asBool() const {
    if (type_ != JavaType::Boolean) Mismatch(JavaType::Boolean, type_);
    return std::get<bool>(value_);
}
std::int32_t JavaValue::asInt() const {
    if (type_ != JavaType::Int) Mismatch(JavaType::Int, type_);
    return std::get<std::int32_t>(value_);
}
// No widening takes place: an Int value is rejected here even though it would fit.
std::int64_t JavaValue::asLong() const {
    if (type_ != JavaType::Long) Mismatch(JavaType::Long, type_);
    return std::get<std::int64_t>(value_);
}
float JavaValue::asFloat() const {
    if (type_ != JavaType::Float) Mismatch(JavaType::Float, type_);
    return std::get<float>(value_);
}
double JavaValue::asDouble() const {
    if (type_ != JavaType::Double) Mismatch(JavaType::Double, type_);
    return std::get<double>(value_);
}
// Folds a null string into an empty one; callers that must tell them apart use asNullableString.
std::string JavaValue::asString() const {
    return asNullableString().value_or(std::string());
}
// Returns a reference into this value, so it must not outlive it; do not bind it from a temporary.
const std::optional<std::string>& JavaValue::asNullableString() const {
    if (type_ != JavaType::String) Mismatch(JavaType::String, type_);
    return std::get<std::optional<std::string>>(value_);
}
JavaObject JavaValue::asObject() const {
    if (type_ != JavaType::Object) Mismatch(JavaType::Object, type_);
    return std::get<JavaObject>(value_);
}

// Builds a readable form from the type name followed by the value, such as "int 5"; Void prints
// its name alone.
std::string JavaValue::ToString() const {
    std::ostringstream out;
    out << JavaTypeName(type_);
    switch (type_) {
        case JavaType::Void:
            break;
        case JavaType::Boolean:
            out << ' ' << (std::get<bool>(value_) ? "true" : "false");
            break;
        case JavaType::Int:
            out << ' ' << std::get<std::int32_t>(value_);
            break;
        case JavaType::Long:
            out << ' ' << std::get<std::int64_t>(value_);
            break;
        case JavaType::Float:
            out << ' ' << std::get<float>(value_);
            break;
        case JavaType::Double:
            out << ' ' << std::get<double>(value_);
            break;
        case JavaType::String: {
            const auto& s = std::get<std::optional<std::string>>(value_);
            // Quotes separate text from null: the text null prints as String "null", a null
            // reference as String null.
            if (s)
                out << " \"" << *s << '"';
            else
                out << " null";
            break;
        }
        case JavaType::Object: {
            const auto o = std::get<JavaObject>(value_);
            if (o)
                out << " #" << o.id;
            else
                out << " null";
            break;
        }
    }
    return out.str();
}

// Reads only what follows the first closing parenthesis; the parameter list itself is not
// validated. For "(I)V" the parenthesis is at index 2, leaving "V", which gives Void.
JavaType JavaReturnTypeOfSignature(const std::string& signature) {
    const auto close = signature.find(')');
    if (signature.empty() || signature.front() != '(' || close == std::string::npos ||
        close + 1 >= signature.size())
        throw JavaError("malformed Java method signature \"" + signature + "\"");
    // The check above guarantees at least one character here, which the front() and back() calls
    // below depend on. "()" has nothing after the parenthesis and has already been rejected.
    const std::string ret = signature.substr(close + 1);
    if (ret.size() == 1) {
        switch (ret[0]) {
            case 'V':
                return JavaType::Void;
            case 'Z':
                return JavaType::Boolean;
            case 'I':
                return JavaType::Int;
            case 'J':
                return JavaType::Long;
            case 'F':
                return JavaType::Float;
            case 'D':
                return JavaType::Double;
            // Other one-letter codes, such as B for byte, match nothing further down and end in
            // the unsupported-type error.
            default:
                break;
        }
    }
    // Must come before the general class test, which would also match this name and report it as
    // Object.
    if (ret == "Ljava/lang/String;") return JavaType::String;
    // Classes and arrays both travel as object handles, so "[I" gives Object. The length test
    // rejects "L;", which has no class name.
    if ((ret.front() == 'L' && ret.back() == ';' && ret.size() > 2) || ret.front() == '[')
        return JavaType::Object;
    throw JavaError("unsupported Java return type in signature \"" + signature + "\"");
}

}  // namespace engine
