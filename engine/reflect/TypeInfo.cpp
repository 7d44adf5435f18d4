/*
 * Runs the type-erased side of reflection: JSON reads and writes through stored per-field
 * functions, method calls with checked arguments, casts to bases, and lookup of types. A read
 * walks the keys of the JSON, not the registered fields, and extends the scope's path around each
 * one so that a failure names it. The registry stores pointers to the TypeInfo objects it is
 * given, in two maps behind one mutex, so those objects must outlive every lookup.
 */
#include "engine/reflect/TypeInfo.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/Error.h"
#include "engine/reflect/ContentError.h"

namespace engine::reflect {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Text:
            return "a text";
    }
    return "?";
}

namespace {

// The cases follow the order of the variant's alternatives and must change with it. Invoke depends
// on the match, because the registered call unpacks the argument with std::get, which throws on
// the wrong alternative.
ArgKind KindOf(const MethodArgument& a) {
    switch (a.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::Bool;
        case 4:
            return ArgKind::Text;
        default:
            return ArgKind::None;
    }
}

}  // namespace

void MethodInfo::Invoke(void* object, const MethodArgument& argument) const {
    if (!object) throw ArgumentNullError("object");
    const ArgKind given = KindOf(argument);
    if (given == arg) {
        call(object, argument);
        return;
    }
    // The one conversion made: an int 3 reaches a float method as 3.0f, while a float given to an
    // int method throws.
    if (arg == ArgKind::Float && given == ArgKind::Int) {
        call(object, MethodArgument(static_cast<float>(std::get<int>(argument))));
        return;
    }
    throw ArgumentError("Method '" + name + "' takes " + ArgKindName(arg) + ", not " + ArgKindName(given));
}

MethodArgument MethodInfo::ParseArgument(const Json& value, ReadScope& scope) const {
    // Null means no argument, so it is the only value a method without a parameter accepts.
    if (value.is_null()) {
        if (arg != ArgKind::None) scope.Fail("method '" + name + "' needs " + ArgKindName(arg));
        return {};
    }
    switch (arg) {
        case ArgKind::None:
            // Fail never returns, so control does not fall into the Int case.
            scope.Fail("method '" + name + "' takes no argument");
        case ArgKind::Int:
            if (value.is_number_integer()) {
                const auto v = value.get<std::int64_t>();
                if (std::in_range<int>(v)) return static_cast<int>(v);
                if (value.is_number_unsigned() && std::in_range<int>(value.get<std::uint64_t>()))
                    return static_cast<int>(value.get<std::uint64_t>());
                scope.Fail("argument of method '" + name + "' is out of range for an int");
            }
            break;
        case ArgKind::Float:
            if (value.is_number()) {
                // Integers pass is_number too. The range is tested while the value is still a
                // double, since converting one that a float cannot represent is undefined
                // behaviour.
                const double d = value.get<double>();
                if (d > 3.4028234663852886e38 || d < -3.4028234663852886e38)
                    scope.Fail("argument of method '" + name + "' is out of range for a float");
                return static_cast<float>(d);
            }
            break;
        case ArgKind::Bool:
            if (value.is_boolean()) return value.get<bool>();
            break;
        case ArgKind::Text:
            if (value.is_string()) return value.get<std::string>();
            break;
    }
    // Reached when the JSON kind does not fit the parameter.
    scope.Fail("method '" + name + "' takes " + ArgKindName(arg) + ", got " + JsonKindName(value));
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

// One pass is enough for indirect bases, because TypeBuilder::Base copies the links of a
// registered base into this list.
bool TypeInfo::IsA(std::type_index type) const {
    if (type == type_) return true;
    for (const auto& b : bases_)
        if (b.type == type) return true;
    return false;
}

// The object must really be of the type described here, since the stored cast starts with a
// static_cast from void*. With several bases the result may be a different address from the one
// passed in.
void* TypeInfo::CastTo(void* object, std::type_index target) const {
    if (!object) return nullptr;
    if (target == type_) return object;
    for (const auto& b : bases_)
        if (b.type == target) return b.cast(object);
    return nullptr;
}

// Fields are set one by one, so a failure partway leaves the earlier ones changed. The order is
// that of the JSON object's keys, which nlohmann::json sorts by default, not that of registration.
void TypeInfo::Read(void* object, const Json& value, ReadScope& scope) const {
    if (!value.is_object())
        scope.Fail(std::string("expected an object of type '") + name_ + "', got " + JsonKindName(value));
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = FindField(key);
        if (!field) {
            if (scope.lenient()) continue;
            // Entered just for the message: Fail copies the path before unwinding shortens it
            // again.
            ReadScope::Enter at(scope, key);
            scope.Fail("type '" + name_ + "' has no field '" + key + "'");
        }
        ReadScope::Enter at(scope, key);
        field->read(object, fieldValue, scope);
    }
}

void TypeInfo::Read(void* object, const Json& value, ReadContext& context) const {
    ReadScope scope(context);
    Read(object, value, scope);
}

// Starting from an empty object makes a type without fields write {} rather than null, which Read
// would reject.
Json TypeInfo::Write(const void* object) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.name] = f.write(object);
    return out;
}

// When two enumerators share a value, the one listed first gives the name, though ValueOf accepts
// both.
const char* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& e : entries_)
        if (e.value == value) return e.name;
    return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& e : entries_)
        if (name == e.name) return e.value;
    return std::nullopt;
}

namespace {

struct RegistryState {
    std::mutex mutex;
    // The transparent comparator lets Find search by string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, because registrations run during static initialisation, when a
// namespace-scope object in this file might not exist yet.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

bool Registry::Add(const TypeInfo& info) {
    auto& s = State();
    std::string conflict;
    {
        std::lock_guard lock(s.mutex);
        // Done before the name check, so a type that loses its name to another is still found by
        // type.
        s.byType.emplace(info.type(), &info);
        auto [it, inserted] = s.byName.emplace(info.name(), &info);
        // Each translation unit that sees the macro registers the type again, so a repeat of the
        // same type counts as success.
        if (inserted || it->second == &info || it->second->type() == info.type()) return true;
        conflict = info.name();
    }
    // Logged after the inner block has released the mutex, hence the copy of the name.
    Debug::LogError("Two types are registered under the name '" + conflict +
                    "'; the second is not found by name");
    return false;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

}  // namespace engine::reflect
