/*
 * Loads content by path and type, and keeps what it loaded per runtime. Find does the work: it
 * checks the path, looks in the cache, tries a template built in code, then walks the loaders
 * until a file fits, and caches the result. Load adds logging, StartAsync runs the same search
 * from the main-thread queue, and AssetReadContext calls back into Find when an asset being read
 * names another. Content that is not found comes back as a status, while malformed content and
 * reference cycles throw.
 */
#include "engine/content/Resources.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/content/internal/AssetReadContext.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {

struct CacheEntry {
    // One path can hold several entries, since loaders with different suffixes can make different
    // types from it.
    std::shared_ptr<void> object;
    std::function<void*(void*, std::type_index)> cast;
};

}  // namespace

// Per runtime: what has been loaded, by content path.
class ResourceCache {
public:
    std::map<std::string, std::vector<CacheEntry>, std::less<>> entries;
};

namespace {

ResourceCache& Cache() {
    if (Runtime* rt = Runtime::Current()) return rt->Service<ResourceCache>();
    // Without a runtime nothing is kept: every load reads afresh.
    static ResourceCache scratch;
    scratch.entries.clear();
    return scratch;
}

// Loads in progress (path and type), so that content that refers back to itself fails instead of recursing.
std::set<std::pair<std::string, std::type_index>>& Loading() {
    static std::set<std::pair<std::string, std::type_index>> loading;
    return loading;
}

struct LoadingGuard {
    std::pair<std::string, std::type_index> key;
    bool entered = false;
    LoadingGuard(std::string path, std::type_index type) : key(std::move(path), type) {}
    // insert reports false when the key is already there. entered then stays false, so the inner
    // guard's destructor leaves the key to the outer load that owns it.
    bool Enter() { return entered = Loading().insert(key).second; }
    ~LoadingGuard() {
        if (entered) Loading().erase(key);
    }
};

bool ReadBytes(const std::string& file, std::vector<std::uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::shared_ptr<void> Alias(const CacheEntry& e, std::type_index type) {
    void* p = e.cast ? e.cast(e.object.get(), type) : nullptr;
    // The aliasing constructor points at the cast view but shares the original's count. A view
    // handed out thus keeps the whole object alive and shows in use_count, which
    // UnloadUnusedAssets relies on.
    return p ? std::shared_ptr<void>(e.object, p) : nullptr;
}

// Data assets: any registered record, from "<path>.json".
LoadedAsset LoadDataAsset(const AssetFile& f, std::type_index asked) {
    reflect::Json json = reflect::Json::parse(f.bytes.begin(), f.bytes.end(), nullptr, false);
    const std::string object = Content::LeafName(f.path);
    if (json.is_discarded()) throw reflect::ContentError(f.file, object, "", "the text is not valid JSON");
    if (!json.is_object()) throw reflect::ContentError(f.file, object, "", "a data asset is a JSON object");
    const reflect::TypeInfo* info = reflect::Registry::Find(asked);
    if (auto it = json.find("$type"); it != json.end()) {
        if (!it->is_string())
            throw reflect::ContentError(f.file, object, "$type", "expected a type name (text)");
        info = reflect::Registry::Find(it->get<std::string>());
        if (!info)
            throw reflect::ContentError(f.file, object, "$type",
                                        "no type is registered as '" + it->get<std::string>() + "'");
        // Taken out so that Read sees only the record's own fields.
        json.erase(it);
    }
    if (!info) throw reflect::ContentError(f.file, object, "", "no registered type to read it as");
    // No owner is passed, so the component Factory returns null here and the type is refused.
    void* made = info->Create(nullptr);
    if (!made)
        throw reflect::ContentError(f.file, object, "",
                                    "type '" + info->name() + "' cannot be made as a data asset");
    // Owned before Read runs, so an object left half filled when Read throws is still destroyed.
    std::shared_ptr<void> holder(made, [info](void* p) { info->Destroy(p); });
    AssetReadContext context(f.file, object);
    info->Read(made, json, context);
    // The cast goes by the type actually made: if $type names one that cannot be viewed as the
    // asked type, remember in Find turns it into WrongType.
    return LoadedAsset{holder, [info](void* p, std::type_index t) { return info->CastTo(p, t); }};
}

AssetLoaderRegistration kDataAssets(AssetLoader{
    ".json", [](std::type_index t) { return reflect::Registry::Find(t) != nullptr; }, LoadDataAsset});

const char* StatusWord(Resources::Status s) {
    switch (s) {
        case Resources::Status::InvalidPath:
            return "refused";
        case Resources::Status::WrongType:
            return "wrong type";
        default:
            return "missing";
    }
}

void LogFailure(std::string_view path, std::type_index type, const Resources::Found& f) {
    std::string line = "Resources: cannot load '" + std::string(path) + "' as " + Resources::TypeName(type) +
                       " (" + StatusWord(f.status) + "): " + f.detail;
    if (f.status == Resources::Status::InvalidPath)
        Debug::LogError(line);
    else
        Debug::LogWarning(line);
}

}  // namespace

std::string Resources::TypeName(std::type_index type) {
    if (const reflect::TypeInfo* info = reflect::Registry::Find(type)) return info->name();
    int status = 0;
    // The demangler allocates with malloc, so the text is copied and the buffer freed; free
    // accepts the null of a failed call.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return out;
}

Resources::Found Resources::Find(std::string_view path, std::type_index type) {
    if (std::string why = Content::CheckPath(path); !why.empty()) return {nullptr, Status::InvalidPath, why};
    ResourceCache& cache = Cache();
    auto slot = cache.entries.find(path);
    if (slot != cache.entries.end()) {
        for (const CacheEntry& e : slot->second)
            if (auto p = Alias(e, type)) return {p, Status::Loaded, {}};
    }
    const std::string key(path);

    // Looks the slot up again by key instead of reusing the iterator, because loading may have run
    // nested Finds that changed the map. An entry that cannot be viewed as the asked type is not
    // cached.
    auto remember = [&](CacheEntry entry) -> Found {
        auto p = Alias(entry, type);
        if (!p) return {nullptr, Status::WrongType, "it holds another type of asset"};
        cache.entries[key].push_back(std::move(entry));
        return {p, Status::Loaded, {}};
    };

    // Templates built in code take precedence over files.
    if (AssetLoader::CastAs<Template>(nullptr, type, true)) {
        if (auto built = Template::FromRegisteredBuilder(key)) {
            return remember(CacheEntry{built, [](void* p, std::type_index t) {
                                           return AssetLoader::CastAs<Template>(static_cast<Template*>(p), t,
                                                                                false);
                                       }});
        }
    }

    bool anyFile = false;
    for (const AssetLoader& loader : AssetTypes::Loaders()) {
        // Not nullopt here: CheckPath has already accepted this path.
        const std::string file = *Content::FilePath(path, loader.suffix);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Noted before the type test, so that the end can tell WrongType from Missing.
        anyFile = true;
        if (!loader.accepts(type)) continue;
        // Lives until the return, so it covers the nested loads that loader.load starts. If A
        // names B and B names A again as the same type, the second try for A finds its key taken
        // and throws.
        LoadingGuard guard(key, type);
        if (!guard.Enter())
            throw reflect::ContentError(file, Content::LeafName(path), "",
                                        "the asset refers back to itself while loading");
        AssetFile f{key, file, {}};
        if (!ReadBytes(file, f.bytes)) return {nullptr, Status::Missing, "cannot read " + file};
        LoadedAsset made = loader.load(f, type);
        if (auto* asset =
                made.cast ? static_cast<Asset*>(made.cast(made.object.get(), typeid(Asset))) : nullptr) {
            // A path or name set by the loader wins. The path is what FieldCodec's Write later
            // stores for a reference to this asset.
            if (asset->path().empty()) asset->set_path(key);
            if (asset->name().empty()) asset->set_name(Content::LeafName(key));
        }
        return remember(CacheEntry{std::move(made.object), std::move(made.cast)});
    }
    if (anyFile) return {nullptr, Status::WrongType, "the content there is not of that type"};
    return {nullptr, Status::Missing, "no such content under " + Content::Root()};
}

std::shared_ptr<void> Resources::Load(std::string_view path, std::type_index type) {
    // A failed search is logged and gives null, but a ContentError thrown by Find passes on to the
    // caller, unlike in StartAsync.
    Found f = Find(path, type);
    if (f.status != Status::Loaded) LogFailure(path, type, f);
    return f.asset;
}

void Resources::StartAsync(std::shared_ptr<ResourceRequestBase> request, std::string path,
                           std::type_index type) {
    // Copied here before the capture below moves path. The capture also shares the request, so it
    // lives until the work has run even if the caller drops it.
    request->path_ = path;
    // Posted work runs at the next drain, never inside this call: the result arrives on a later frame.
    MainThreadQueue::Post([request, path = std::move(path), type] {
        try {
            Found f = Find(path, type);
            if (f.status == Status::Loaded) {
                // Set before Succeed, so whoever sees isDone() finds the asset in place.
                request->asset_ = std::move(f.asset);
                request->Succeed();
            } else {
                LogFailure(path, type, f);
                request->Fail(f.detail);
            }
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            request->Fail(e.what());
        }
    });
}

void Resources::UnloadUnusedAssets() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    auto& entries = rt->Service<ResourceCache>().entries;
    for (auto it = entries.begin(); it != entries.end();) {
        // A count of 1 means only the cache holds it. Dropping an asset can release others it
        // refers to: those whose paths sort later go in this pass, earlier ones on the next call.
        std::erase_if(it->second, [](const CacheEntry& e) { return e.object.use_count() == 1; });
        it = it->second.empty() ? entries.erase(it) : std::next(it);
    }
}

std::shared_ptr<reflect::ReadContext> Resources::AssetFieldContext(std::string file, std::string objectPath) {
    return std::make_shared<AssetReadContext>(std::move(file), std::move(objectPath));
}

bool AssetReadContext::ResolveAsset(const reflect::Reference& ref,
                                    std::function<void(std::shared_ptr<void>)> bind) {
    // Find rather than Load: the failure is thrown with the field that named the asset, not logged
    // here. Binding happens at once, before returning true.
    Resources::Found f = Resources::Find(ref.path, ref.target);
    if (f.status != Resources::Status::Loaded)
        throw reflect::ContentError(
            ref.file, ref.objectPath, ref.field,
            "asset '" + ref.path + "' (" + Resources::TypeName(ref.target) + "): " + f.detail);
    bind(std::move(f.asset));
    return true;
}

}  // namespace engine
