/*
 * Holds the table that maps event names to callback lists, with a small cache in front of it, and
 * builds the errors for misused names. Add and FindUncached both fill the cache slot chosen from
 * the name's data pointer. Cache entries point into the table without owning anything, so the two
 * must be reset together.
 */
#include "core/events/bz_GlobalEventInternal.h"

#include <cstdint>

#include "engine/base/StaticReset.h"

namespace {

std::string FillName(const char* format, bz_EventName name) {
    std::string message(format);
    // Only the first {0} is replaced; a format without one is returned unchanged.
    const std::size_t at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, name.View());
    return message;
}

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
    // Created on first use, so code running during static initialisation in another source file
    // can already register events.
    static Table table;
    return table;
}

const engine::StaticReset bz_GlobalEventInternal::kReset([] {
    // The cache is emptied first because its entries point at keys and lists that clearing the
    // table destroys.
    for (CacheEntry& e : cache_) e = CacheEntry{};
    Callbacks().clear();
});

bz_GlobalEventInternal::CallbackList* bz_GlobalEventInternal::FindUncached(bz_EventName name) {
    CacheEntry& cached = cache_[CacheSlot(name.Data())];
    Table& table = Callbacks();
    const auto it = table.find(name.View());
    // A miss is not cached, and the slot keeps its previous entry.
    if (it == table.end()) return nullptr;
    // Keys and lists keep their addresses until the table is reset (lists are never removed).
    cached = CacheEntry{name.Data(), it->first.data(), it->first.size(), it->second.get()};
    return it->second.get();
}

bz_GlobalEventInternal::CallbackList& bz_GlobalEventInternal::Add(bz_EventName name,
                                                                  std::unique_ptr<CallbackList> list) {
    // The key is a copy, so the caller's text need not outlive the call. If the name is already
    // present, emplace keeps the existing list and the returned reference is to that one;
    // EventCore::Register therefore calls this only after a failed Find.
    const auto it = Callbacks().emplace(std::string(name.View()), std::move(list)).first;
    // Filling the slot now lets the next lookup through the same name pointer find the new list
    // without a table search.
    cache_[CacheSlot(name.Data())] =
        CacheEntry{name.Data(), it->first.data(), it->first.size(), it->second.get()};
    return *it->second;
}
