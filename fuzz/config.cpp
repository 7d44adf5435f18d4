// The configuration reader over arbitrary bytes. A file either reads, with every row found again by its
// table's ID lookup, or fails with ConfigError; nothing else may happen. Mutated bodies rarely keep their
// checksum, so the body after a readable header is also parsed on its own, as the loader would parse it had
// the checksum matched.
#include "data/config/Config.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Debug.h"

namespace {

void CheckLookups(const Config& config) {
#define FUZZ_CONFIG_LOOKUP(index, list, R) \
    for (const R& row : config.list)       \
        if (config.Get##list##ByID(row.ID) != &row) __builtin_trap();
    SKIRMISH_CONFIG_TABLES(FUZZ_CONFIG_LOOKUP)
#undef FUZZ_CONFIG_LOOKUP
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        if (const auto config = Config::Stream2Config(bytes)) CheckLookups(*config);
    } catch (const ConfigError&) {
    }
    try {
        ConfigReader reader(bytes);
        const ConfigHeaderResult header = Config::CheckHeader(reader, Config::GetBuildID());
        if (header == ConfigHeaderResult::Ok || header == ConfigHeaderResult::BadChecksum) {
            Config config;
            config.Deserialize(reader);
            CheckLookups(config);
        }
    } catch (const ConfigError&) {
    }
    return 0;
}
