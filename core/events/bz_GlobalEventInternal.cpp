#include "core/events/bz_GlobalEventInternal.h"

#include <cstdint>

#include "engine/core/StaticReset.h"

namespace {

std::string FillName(const char* format, bz_EventName name) {
    std::string message(format);
    const std::size_t at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, name.View());
    return message;
}

struct CacheEntry {
    const char* address = nullptr;
    const std::string* key = nullptr;
    bz_GlobalEventInternal::CallbackList* list = nullptr;
};
constexpr std::size_t kCacheSize = 64;
CacheEntry gCache[kCacheSize];

std::size_t CacheSlot(const char* address) {
    return (reinterpret_cast<std::uintptr_t>(address) >> 3) % kCacheSize;
}

void ClearCache() {
    for (CacheEntry& e : gCache) e = CacheEntry{};
}

const engine::StaticReset kResetTable([] {
    ClearCache();
    bz_GlobalEventInternal::Callbacks().clear();
});

}  // namespace

bz_GlobalEventInternal::TypeMismatchException::TypeMismatchException(std::string_view name)
    : engine::ArgumentError("The event " + std::string(name) +
                            " is registered with callbacks of other argument types.") {}

bz_GlobalEventInternal::UnregisterException bz_GlobalEventInternal::ShowUnregisterException(
    bz_EventName name) {
    return UnregisterException(FillName(
        "Attempting to Unregister the event {0} but bz_GlobalEvent has not registered this event.", name));
}

bz_GlobalEventInternal::SendException bz_GlobalEventInternal::ShowSendException(bz_EventName name) {
    return SendException(
        FillName("Attempting to Send the event {0} but bz_GlobalEvent has not registered this event.", name));
}

bz_GlobalEventInternal::Table& bz_GlobalEventInternal::Callbacks() {
    static Table table;
    return table;
}

bz_GlobalEventInternal::CallbackList* bz_GlobalEventInternal::Find(bz_EventName name) {
    if (name.IsNull()) throw engine::ArgumentNullError("name");
    CacheEntry& cached = gCache[CacheSlot(name.Data())];
    if (cached.address == name.Data() && cached.list != nullptr && name.Equals(*cached.key))
        return cached.list;
    Table& table = Callbacks();
    const auto it = table.find(name.View());
    if (it == table.end()) return nullptr;
    // Keys and lists keep their addresses until the table is reset (lists are never removed).
    cached = CacheEntry{name.Data(), &it->first, it->second.get()};
    return it->second.get();
}

bz_GlobalEventInternal::CallbackList& bz_GlobalEventInternal::Add(bz_EventName name,
                                                                  std::unique_ptr<CallbackList> list) {
    const auto it = Callbacks().emplace(std::string(name.View()), std::move(list)).first;
    gCache[CacheSlot(name.Data())] = CacheEntry{name.Data(), &it->first, it->second.get()};
    return *it->second;
}
