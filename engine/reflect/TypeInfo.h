#pragma once
// What a registered type tells the rest of the engine about itself: its serialised fields by name, its
// callable methods by name, its bases, how to create one, and the name table of a registered enum.
// Types register through the macros of "engine/reflect/Reflect.h"; a TypeInfo is built once, on first use,
// and lives for the whole program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/reflect/ReadContext.h"

namespace engine::reflect {

// The simple argument a content-configured action may pass to a method.
enum class ArgKind { None, Int, Float, Bool, Text };
using MethodArgument = std::variant<std::monostate, int, float, bool, std::string>;

const char* ArgKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadScope& scope)> read;
    std::function<Json(const void* object)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const MethodArgument& argument)> call;

    // Calls the method on `object` (a pointer to the registered type). An int is accepted for a float
    // parameter; any other mismatch (a missing, extra or differently typed argument) throws ArgumentError.
    void Invoke(void* object, const MethodArgument& argument = {}) const;
    // Reads the fixed argument of an action from content; null reads as "no argument".
    MethodArgument ParseArgument(const Json& value, ReadScope& scope) const;
};

struct BaseLink {
    std::type_index type;
    std::function<void*(void*)> cast;  // from a pointer to the registered type to this base
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // Bases declared at registration (and, through registered bases, theirs).
    const std::vector<BaseLink>& bases() const { return bases_; }
    bool IsA(std::type_index type) const;
    // Converts a pointer to the registered type into a pointer to `target`; null when it is not a base.
    void* CastTo(void* object, std::type_index target) const;
    template <class T>
    T* As(void* object) const {
        return static_cast<T*>(CastTo(object, typeid(T)));
    }

    // Creates an instance through the type's factory (see Factory<T>); `owner` is passed to the factory
    // (the object model passes the object a component is added to). Null when the type cannot be created.
    bool creatable() const { return static_cast<bool>(create_); }
    void* Create(void* owner = nullptr) const { return create_ ? create_(owner) : nullptr; }
    void Destroy(void* object) const {
        if (destroy_ && object) destroy_(object);
    }

    // Reads a JSON object into `object` (a pointer to the registered type). Throws ContentError.
    void Read(void* object, const Json& value, ReadScope& scope) const;
    void Read(void* object, const Json& value, ReadContext& context) const;
    Json Write(const void* object) const;

private:
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<BaseLink> bases_;
    std::function<void*(void*)> create_;
    std::function<void(void*)> destroy_;
};

struct EnumEntry {
    const char* name;
    std::int64_t value;
};

class EnumInfo {
public:
    EnumInfo(std::string name, std::vector<EnumEntry> entries)
        : name_(std::move(name)), entries_(std::move(entries)) {}

    const std::string& name() const { return name_; }
    // In declaration order.
    const std::vector<EnumEntry>& entries() const { return entries_; }
    // The first name declared for `value`; null when it has none.
    const char* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

private:
    std::string name_;
    std::vector<EnumEntry> entries_;
};

// Registered types by name and by C++ type. Registration is idempotent; a second type under a name already
// taken is refused with a logged error (the first keeps the name).
class Registry {
public:
    static bool Add(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
};

}  // namespace engine::reflect
