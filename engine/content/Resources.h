#pragma once
// Loading content by path.
//
//   auto mixer = engine::Resources::Load<engine::AudioMixer>("Sound/AudioEffectControll");
//   auto request = engine::Resources::LoadAsync<WeaponInfo>("LocalData/Data/WeaponInfo");
//   co_await request;  // in a routine; request->asset() afterwards
//
// Paths are content paths (see Content.h). Each runtime keeps a cache: loading a path again returns the
// same object while the runtime lives. A loader is chosen by the asked type (see AssetTypes.h); a plain
// registered record type is read from "<path>.json" (a data asset; an optional "$type" names a registered
// type derived from the asked one).
//
// Outcomes: nothing at the path, a path that is not a valid content path, or a file that holds something
// other than the asked type gives null and one log line. Malformed content throws reflect::ContentError
// naming the file, the object and the field; the asynchronous form completes with that error instead. An
// asynchronous load never completes inside the call that starts it: its result arrives on a later frame.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/AsyncOperation.h"

namespace engine {

namespace reflect {
class ReadContext;
}

class ResourceRequestBase : public AsyncOperation {
public:
    const std::string& path() const { return path_; }

protected:
    friend class Resources;
    std::string path_;
    std::shared_ptr<void> asset_;
};

template <class T>
class ResourceRequest : public ResourceRequestBase {
public:
    // Null until done, and when the load failed.
    std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(asset_); }
};

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    // The untyped form: the result points at a `type` (as static_pointer_cast<T> expects).
    static std::shared_ptr<void> Load(std::string_view path, std::type_index type);

    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        StartAsync(request, std::move(path), typeid(T));
        return request;
    }

    // As Load, without the log line: for callers that report a failure their own way.
    enum class Status { Loaded, InvalidPath, Missing, WrongType };
    struct Found {
        std::shared_ptr<void> asset;
        Status status = Status::Missing;
        std::string detail;  // why it was not loaded
    };
    static Found Find(std::string_view path, std::type_index type);

    // Drops cached assets that nothing outside the cache holds any more.
    static void UnloadUnusedAssets();

    // A readable name for a C++ type: its registered name, else the demangled C++ name.
    static std::string TypeName(std::type_index type);

    // A context for reading content fields that resolves asset references through Resources at once: a
    // reference to nothing, to something of another type or through an invalid path is a ContentError at
    // the field. `file` and `objectPath` name the place in its messages.
    static std::shared_ptr<reflect::ReadContext> AssetFieldContext(std::string file, std::string objectPath);

private:
    static void StartAsync(std::shared_ptr<ResourceRequestBase> request, std::string path,
                           std::type_index type);
};

}  // namespace engine
