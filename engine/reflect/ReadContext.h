#pragma once
// What a read of content into objects needs from whoever drives it: where the content came from (for error
// messages), whether unknown fields are tolerated, and how references are resolved.
//
// Strict reads (templates, data assets) fail on a field the type does not register; lenient reads (stored
// records) skip it, so that values written by an older or newer build still read. In both modes a field
// missing from the content keeps the value it already had.
//
// References are written in content as path strings. The codec of a reference field hands the path to the
// context, which binds the target now or later (a template loader binds once every object of the template
// exists). The bind callback writes into the field in place, so the object being read must stay at its
// address until the context has bound everything.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine::reflect {

using Json = nlohmann::json;

// One reference met while reading: where it was met and what it must resolve to.
struct Reference {
    std::string path;        // as written in content
    std::type_index target;  // the type the field holds
    std::string file;
    std::string objectPath;
    std::string field;
};

class ReadContext {
public:
    ReadContext() = default;
    ReadContext(std::string file, std::string objectPath, bool lenient = false)
        : file(std::move(file)), objectPath(std::move(objectPath)), lenient(lenient) {}
    virtual ~ReadContext() = default;

    std::string file;
    std::string objectPath;
    bool lenient = false;

    // Resolve a reference to another object of the same template, relative to the object being read.
    // Return false when this context cannot resolve object references at all (the read then fails with the
    // field named); otherwise call `bind` with the target (or null), now or later.
    virtual bool ResolveObject(const Reference& ref, std::function<void(void*)> bind);
    // Resolve a reference to an asset by content path; same contract as ResolveObject.
    virtual bool ResolveAsset(const Reference& ref, std::function<void(std::shared_ptr<void>)> bind);
};

// The state of one read: the context and the path of the field being read, for error messages.
class ReadScope {
public:
    explicit ReadScope(ReadContext& context) : context_(context) {}

    ReadContext& context() const { return context_; }
    bool lenient() const { return context_.lenient; }
    const std::string& fieldPath() const { return field_; }

    [[noreturn]] void Fail(std::string_view detail) const;
    // A reference met at the current field.
    Reference MakeReference(std::string path, std::type_index target) const;

    // Extends the field path for the lifetime of the guard.
    class Enter {
    public:
        Enter(ReadScope& scope, std::string_view fieldName);
        Enter(ReadScope& scope, std::size_t index);
        Enter(ReadScope& scope, std::string_view key, bool /*asKey*/);
        ~Enter() { scope_.field_.resize(length_); }
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        ReadScope& scope_;
        std::size_t length_;
    };

private:
    ReadContext& context_;
    std::string field_;
};

// "text", "number", "object"... for messages.
const char* JsonKindName(const Json& j);

}  // namespace engine::reflect
