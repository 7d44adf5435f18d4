#pragma once
// What the fuzz programs share: one runtime for the whole run, over the build's content (or the folder in
// SKIRMISH_FUZZ_CONTENT), with the log kept quiet, and the content loader of a file kind, called as the
// engine calls it when it reads a file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace fuzz {

inline std::string ContentRoot() {
    const char* root = std::getenv("SKIRMISH_FUZZ_CONTENT");
    return root && *root ? root : FUZZ_CONTENT;
}

// Made on first use and kept to the end of the run (libFuzzer never returns to tear it down).
inline engine::Runtime& TheRuntime() {
    static engine::Runtime* runtime = [] {
        auto* rt = new engine::Runtime();
        engine::Content::SetRoot(ContentRoot());
        engine::Debug::SetEchoToStderr(false);
        // Links the resource loader (and with it the data-asset file kind) into every program.
        engine::Resources::UnloadUnusedAssets();
        return rt;
    }();
    return *runtime;
}

// The loader the engine uses for files ending in `suffix` that can make a `type`.
inline const engine::AssetLoader& LoaderFor(std::string_view suffix, std::type_index type) {
    static std::vector<engine::AssetLoader> loaders = engine::AssetTypes::Loaders();
    for (const auto& l : loaders)
        if (l.suffix == suffix && l.accepts(type)) return l;
    std::abort();
}

inline engine::AssetFile FileOf(const std::uint8_t* data, std::size_t size, std::string path,
                                std::string_view suffix) {
    engine::AssetFile f;
    f.file = ContentRoot() + "/" + path + std::string(suffix);
    f.path = std::move(path);
    f.bytes.assign(data, data + size);
    return f;
}

}  // namespace fuzz
