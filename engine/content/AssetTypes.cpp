/*
 * Keeps the process-wide loader list sorted as loaders are added, and hands out copies so that
 * callers can walk it and run loaders without holding the lock.
 */
#include "engine/content/AssetTypes.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct LoaderList {
    std::mutex mutex;
    std::vector<AssetLoader> loaders;
};

LoaderList& List() {
    static LoaderList list;
    return list;
}

}  // namespace

Asset::~Asset() = default;

void AssetTypes::Register(AssetLoader loader) {
    auto& l = List();
    std::lock_guard lock(l.mutex);
    l.loaders.push_back(std::move(loader));
    // With .json, .clip.json and .wav registered in that order, the list becomes .clip.json (10),
    // .json (5), .wav (4).
    std::stable_sort(l.loaders.begin(), l.loaders.end(), [](const AssetLoader& a, const AssetLoader& b) {
        return a.suffix.size() > b.suffix.size();
    });
}

std::vector<AssetLoader> AssetTypes::Loaders() {
    auto& l = List();
    std::lock_guard lock(l.mutex);
    return l.loaders;
}

}  // namespace engine
