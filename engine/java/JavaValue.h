#pragma once
// Values that cross the Java seam: a handle to a Java object, a handle to a looked-up method, and a typed
// value (the argument and result type of every call). Handles are plain numbers owned by the Java side;
// 0 is the null handle. A handle stays valid until it is released through the seam.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Error.h"

namespace engine {

// Raised for every failure of the seam or of the Java side: nothing plugged in, missing class, missing
// method or field, a Java exception, a result of the wrong type. Callers catch it to fall back.
class JavaError : public Error {
public:
    using Error::Error;
};

enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object };

const char* JavaTypeName(JavaType type);

struct JavaObject {
    std::uint64_t id = 0;

    constexpr JavaObject() = default;
    constexpr explicit JavaObject(std::uint64_t handle) : id(handle) {}
    constexpr bool isNull() const { return id == 0; }
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(JavaObject, JavaObject) = default;
};

struct JavaMethod {
    std::uint64_t id = 0;

    constexpr JavaMethod() = default;
    constexpr explicit JavaMethod(std::uint64_t handle) : id(handle) {}
    constexpr bool isNull() const { return id == 0; }
    friend constexpr bool operator==(JavaMethod, JavaMethod) = default;
};

// A typed Java value. The default value is "void" (no result). A string may be null (a Java null
// String, still typed as String so that overloads are told apart); an object may be the null handle.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool v) : type_(JavaType::Boolean), value_(v) {}
    JavaValue(std::int32_t v) : type_(JavaType::Int), value_(v) {}
    JavaValue(std::int64_t v) : type_(JavaType::Long), value_(v) {}
    JavaValue(float v) : type_(JavaType::Float), value_(v) {}
    JavaValue(double v) : type_(JavaType::Double), value_(v) {}
    JavaValue(std::string v) : type_(JavaType::String), value_(std::optional<std::string>(std::move(v))) {}
    // A null pointer makes a null Java String.
    JavaValue(const char* v)
        : type_(JavaType::String), value_(v ? std::optional<std::string>(v) : std::optional<std::string>()) {}
    JavaValue(JavaObject v) : type_(JavaType::Object), value_(v) {}

    static JavaValue NullString() { return JavaValue(static_cast<const char*>(nullptr)); }
    // The zero value of a type: false, 0, a null String, the null object, or void.
    static JavaValue DefaultOf(JavaType type);

    JavaType type() const { return type_; }
    bool isVoid() const { return type_ == JavaType::Void; }
    // A null String or the null object.
    bool isNull() const;

    // Typed reads; a value of another type raises JavaError. asString of a null String is empty.
    bool asBool() const;
    std::int32_t asInt() const;
    std::int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const std::optional<std::string>& asNullableString() const;
    JavaObject asObject() const;

    // Readable form for logs and test failures: "int 5", "String \"a\"", "String null", "Object #3".
    std::string ToString() const;

    friend bool operator==(const JavaValue& a, const JavaValue& b) {
        return a.type_ == b.type_ && a.value_ == b.value_;
    }

private:
    JavaType type_ = JavaType::Void;
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::optional<std::string>,
                 JavaObject>
        value_;
};

using JavaArgs = std::vector<JavaValue>;

// The native side of a Java interface proxy: the Java side calls it with the interface method's name and
// its arguments, on whatever thread the Java code runs on. A handler that must touch game state queues
// the work to the main thread itself (engine::MainThreadQueue).
using JavaProxyHandler = std::function<JavaValue(const std::string& method, const JavaArgs& args)>;

// The result type named by a JNI-style method signature, "(Ljava/lang/Object;)Z" -> Boolean.
// A malformed signature raises JavaError.
JavaType JavaReturnTypeOfSignature(const std::string& signature);

}  // namespace engine
