#include "core/events/bz_GlobalEventInternal.h"

#include "engine/core/StaticReset.h"

namespace {

std::string FillName(const char* format, bz_EventName name) {
    std::string message(format);
    const std::size_t at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, name.View());
    return message;
}

const engine::StaticReset kResetTable([] { bz_GlobalEventInternal::Callbacks().clear(); });

}  // namespace

bz_GlobalEventInternal::TypeMismatchException::TypeMismatchException(std::string_view name)
    : engine::ArgumentError("The event " + std::string(name) +
                            " is registered with callbacks of other argument types.") {}

bz_GlobalEventInternal::UnregisterException bz_GlobalEventInternal::ShowUnregisterException(bz_EventName name) {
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
    Table& table = Callbacks();
    const auto it = table.find(name.View());
    return it != table.end() ? it->second.get() : nullptr;
}

bz_GlobalEventInternal::CallbackList& bz_GlobalEventInternal::Add(bz_EventName name,
                                                                   std::unique_ptr<CallbackList> list) {
    CallbackList& added = *list;
    Callbacks().emplace(std::string(name.View()), std::move(list));
    return added;
}
