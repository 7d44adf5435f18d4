/*
 * Reads the device code through Java on first use, keeps it in a cache that a static reset
 * empties, and compares it with the list.
 */
#include "services/Blacklist.h"

#include <cctype>
#include <optional>

#include "engine/base/StaticReset.h"
#include "engine/java/Java.h"

namespace {

std::optional<std::string>& Cached() {
    static std::optional<std::string> device;
    return device;
}

const engine::StaticReset kReset([] { Cached().reset(); });

}  // namespace

const std::string& Blacklist::device() {
    if (!Cached()) {
        std::string code = engine::Java::GetStaticField<std::string>("android.os.Build", "DEVICE");
        // The unsigned char cast matters: toupper is undefined for negative values other than EOF.
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Cached() = std::move(code);
    }
    return *Cached();
}

bool Blacklist::Has() {
    const std::string& code = device();
    for (const char* entry : BalckList) {
        if (code == entry) return true;
    }
    return false;
}
