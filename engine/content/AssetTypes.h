#pragma once
// The registry of loadable asset kinds. Each kind registers a loader for its file suffix (".tpl.json",
// ".mixer.json", ".clip.json", ".wav", ".json"...); Resources tries the loaders that can make the asked type,
// longest suffix first, and reads the first file that exists. Loaders register once, at static
// initialisation, from the source file that defines the asset type, and stay for the whole program.
//
//   static engine::AssetLoaderRegistration kClips(engine::AssetLoader::For<AudioClip>(".clip.json",
//       [](const engine::AssetFile& f) { return ReadClip(f); }));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

// One file being loaded.
struct AssetFile {
    std::string path;  // the content path asked for
    std::string file;  // the file read
    std::vector<std::uint8_t> bytes;

    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// What a loader made: the object, and how to view it as another type (null when it is not one).
struct LoadedAsset {
    std::shared_ptr<void> object;
    std::function<void*(void* object, std::type_index as)> cast;
};

struct AssetLoader {
    std::string suffix;
    // Whether this loader can make something that is a `type`.
    std::function<bool(std::type_index type)> accepts;
    // Reads the file (throws reflect::ContentError on malformed content). `asked` is the type asked for.
    std::function<LoadedAsset(const AssetFile& file, std::type_index asked)> load;

    // A loader for one fixed type T, viewable as T, as each of Bases, and as Asset when T is one.
    template <class T, class... Bases>
    static AssetLoader For(std::string suffix, std::function<std::shared_ptr<T>(const AssetFile&)> read) {
        AssetLoader l;
        l.suffix = std::move(suffix);
        l.accepts = [](std::type_index t) { return CastAs<T, Bases...>(nullptr, t, true) != nullptr; };
        l.load = [read = std::move(read)](const AssetFile& f, std::type_index) {
            std::shared_ptr<T> made = read(f);
            return LoadedAsset{made, [](void* p, std::type_index t) {
                                   return CastAs<T, Bases...>(static_cast<T*>(p), t, false);
                               }};
        };
        return l;
    }

    // Views `object` as `as`; with probe set, only answers whether it could (any non-null marker).
    template <class T, class... Bases>
    static void* CastAs(T* object, std::type_index as, bool probe) {
        static int marker;
        auto out = [&](auto* p) -> void* {
            return probe ? static_cast<void*>(&marker) : static_cast<void*>(p);
        };
        if (as == std::type_index(typeid(T))) return out(object);
        void* found = nullptr;
        ((found == nullptr && as == std::type_index(typeid(Bases))
              ? (found = out(static_cast<Bases*>(object)))
              : nullptr),
         ...);
        if (found) return found;
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (as == std::type_index(typeid(Asset))) return out(static_cast<Asset*>(object));
        }
        return nullptr;
    }
};

class AssetTypes {
public:
    static void Register(AssetLoader loader);
    // Longest suffix first; among equal lengths, registration order.
    static std::vector<AssetLoader> Loaders();
};

struct AssetLoaderRegistration {
    explicit AssetLoaderRegistration(AssetLoader loader) { AssetTypes::Register(std::move(loader)); }
};

}  // namespace engine
