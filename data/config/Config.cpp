#include "data/config/Config.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include "data/config/ConfigRecordIO.h"
#include "engine/crypto/Md5.h"
#include "engine/system/Application.h"
#include "engine/system/FileRequest.h"

#define SKIRMISH_CONFIG_LOOKUP_DEF(index, list, R)                                          \
    const R* Config::Get##list##ByID(std::int32_t ID, const R* def) const {                 \
        if (auto it = _##list##ByID.find(ID); it != _##list##ByID.end()) return it->second; \
        if (def) return def;                                                                \
        TableLogger.LogError("Get" #list "ByID failed, ID: " + std::to_string(ID));         \
        return nullptr;                                                                     \
    }
SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_LOOKUP_DEF)
#undef SKIRMISH_CONFIG_LOOKUP_DEF

void Config::Clear() {
#define SKIRMISH_CONFIG_CLEAR(index, list, R) \
    list.clear();                             \
    _##list##ByID.clear();
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_CLEAR)
#undef SKIRMISH_CONFIG_CLEAR
}

void Config::BuildIndexes() {
#define SKIRMISH_CONFIG_INDEX(index, list, R)                                                 \
    _##list##ByID.clear();                                                                    \
    _##list##ByID.reserve(list.size());                                                       \
    for (const R& row : list) {                                                               \
        if (!_##list##ByID.emplace(row.ID, &row).second)                                      \
            throw ConfigError("Duplicate ID " + std::to_string(row.ID) + " in table " #list); \
    }
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_INDEX)
#undef SKIRMISH_CONFIG_INDEX
}

const std::string& Config::GetBuildID() {
    static const std::string id = "d41d8cd98f00b204e9800998ecf8427e";
    return id;
}

namespace {

// The header up to and including the stored checksum, in order: tag, version, build ID. Ok here only means
// the checksum is still to be compared against the body, which starts at the reader's position.
ConfigHeaderResult ReadHeaderFields(ConfigReader& reader, std::string_view buildID, std::string& stored) {
    if (reader.ReadText() != "TT") return ConfigHeaderResult::BadTag;
    if (reader.ReadInt32() != 4) return ConfigHeaderResult::BadVersion;
    if (reader.ReadText() != buildID) return ConfigHeaderResult::BadBuildID;
    stored = reader.ReadText();
    return ConfigHeaderResult::Ok;
}

std::string BodyChecksum(const ConfigReader& reader) {
    const auto data = reader.data();
    const std::size_t at = reader.position();
    return engine::Md5Hex(data.data() + at, data.size() - at);
}

// Bodies at least this long have their checksum computed on a second thread while the calling thread parses
// them; below it, starting the thread costs more than the overlap saves.
constexpr std::size_t kOverlappedChecksumMin = 256 * 1024;

}  // namespace

ConfigHeaderResult Config::CheckHeader(ConfigReader& reader, std::string_view buildID) {
    std::string stored;
    const ConfigHeaderResult result = ReadHeaderFields(reader, buildID, stored);
    if (result != ConfigHeaderResult::Ok) return result;
    if (stored != BodyChecksum(reader)) return ConfigHeaderResult::BadChecksum;
    return ConfigHeaderResult::Ok;
}

namespace {

// Top-level reading: one table per index; every other tag has its value passed over by its kind.
using RowReader = void (*)(ConfigReader&, Config&);

template <class R>
void ReadTableRow(ConfigReader& reader, Config& config) {
    // Filled in place: a failed read fails the whole load, so a half-filled last row is never seen.
    R& row = config.Rows<R>().emplace_back();
    reader.ReadRow([&](ConfigReader& r) { ConfigRecordReader<R>::Read(r, row); });
}

template <class R>
void ReserveRows(Config& config, std::size_t n) {
    config.Rows<R>().reserve(config.Rows<R>().size() + n);
}

constexpr RowReader kRowReaders[kConfigTableCount] = {
#define SKIRMISH_CONFIG_ROW_READER(index, list, R) &ReadTableRow<R>,
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_ROW_READER)
#undef SKIRMISH_CONFIG_ROW_READER
};

using RowReserver = void (*)(Config&, std::size_t);
constexpr RowReserver kRowReservers[kConfigTableCount] = {
#define SKIRMISH_CONFIG_ROW_RESERVER(index, list, R) &ReserveRows<R>,
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_ROW_RESERVER)
#undef SKIRMISH_CONFIG_ROW_RESERVER
};

// The table index a top-level tag names, when it is a row tag. Any 32-bit tag may stand in a damaged file,
// so the difference is taken in 64 bits.
std::int64_t TableOfTag(std::int32_t tag) {
    return std::int64_t{tag} - MakeConfigTag(ConfigValueKind::Row, 0);
}

// Counts the top-level rows of each table by hopping over row lengths, so the lists are allocated once.
// Only a size hint: it stops at anything unusual and leaves the checks to the real read.
void ReserveTables(const ConfigReader& at, Config& config) {
    ConfigReader r = at;
    std::size_t counts[kConfigTableCount] = {};
    try {
        for (;;) {
            const std::int32_t tag = r.ReadTag();
            const std::int64_t table = TableOfTag(tag);
            if (table < 0 || table >= kConfigTableCount) break;
            r.SkipValue(tag);
            ++counts[table];
        }
    } catch (const ConfigError&) {
    }
    for (std::int32_t i = 0; i < kConfigTableCount; ++i)
        if (counts[i]) kRowReservers[i](config, counts[i]);
}

}  // namespace

void Config::Deserialize(ConfigReader& reader) {
    ReserveTables(reader, *this);
    for (;;) {
        const std::int32_t tag = reader.ReadTag();
        if (tag == -1) break;
        const std::int64_t table = TableOfTag(tag);
        if (table >= 0 && table < kConfigTableCount)
            kRowReaders[table](reader, *this);
        else
            reader.SkipValue(tag);
    }
    BuildIndexes();
}

std::shared_ptr<Config> Config::Stream2Config(std::span<const std::uint8_t> data,
                                              ConfigHeaderResult* headerResult) {
    ConfigReader reader(data);
    auto config = std::make_shared<Config>();
    std::string stored;
    ConfigHeaderResult result = ReadHeaderFields(reader, GetBuildID(), stored);

    // A large body is hashed and parsed at once. The outcome is the one a check-then-parse load would give:
    // a checksum mismatch is reported as such whatever the parse ran into, and a parse error surfaces only
    // once the checksum has matched. The worker only reads the (immutable) input and writes its own result,
    // and is joined before either is looked at.
    if (result == ConfigHeaderResult::Ok && data.size() - reader.position() >= kOverlappedChecksumMin) {
        std::string actual;
        std::exception_ptr hashError;
        std::jthread worker;
        try {
            worker = std::jthread([&actual, &hashError, body = reader] {
                try {
                    actual = BodyChecksum(body);
                } catch (...) {
                    hashError = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: check first, as for a small body.
        }
        if (worker.joinable()) {
            std::exception_ptr parseError;
            try {
                config->Deserialize(reader);
            } catch (...) {
                parseError = std::current_exception();
            }
            worker.join();
            if (hashError) std::rethrow_exception(hashError);
            result = stored == actual ? ConfigHeaderResult::Ok : ConfigHeaderResult::BadChecksum;
            if (headerResult) *headerResult = result;
            if (result != ConfigHeaderResult::Ok) return nullptr;
            if (parseError) std::rethrow_exception(parseError);
            return config;
        }
    }

    if (result == ConfigHeaderResult::Ok && stored != BodyChecksum(reader))
        result = ConfigHeaderResult::BadChecksum;
    if (headerResult) *headerResult = result;
    if (result != ConfigHeaderResult::Ok) return nullptr;
    config->Deserialize(reader);
    return config;
}

std::shared_ptr<Config> Config::Stream2Config(std::istream& stream, ConfigHeaderResult* headerResult) {
    stream.clear();
    stream.seekg(0);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    return Stream2Config(std::span<const std::uint8_t>(bytes), headerResult);
}

engine::Routine Config::LoadConfigByWWW(std::string path, LoadedCallback OnLoaded, FailedCallback OnFailed) {
    const std::shared_ptr<engine::FileRequest> request = engine::FileRequest::Get(path);
    co_await request;
    std::shared_ptr<Config> config;
    // No bytes because the file could not be read: its own reason ("cannot open ...: no such file"),
    // not the parser's complaint about an empty file.
    if (OnFailed && request->bytes().empty() && !request->error().empty()) {
        OnFailed(request->error());
        co_return;
    }
    if (!OnFailed) {
        config = Stream2Config(request->bytes());
    } else {
        try {
            config = Stream2Config(request->bytes());
        } catch (const ConfigError& e) {
            OnFailed(path + ": " + e.what());
            co_return;
        }
    }
    if (OnLoaded) OnLoaded(std::move(config));
}

std::shared_ptr<Config> Config::LoadConfigByFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ConfigError("Cannot open configuration file: " + path);
    return Stream2Config(file);
}

void Config::LoadCfgIOS(const std::string& path, const LoadedCallback& callback) {
    std::shared_ptr<Config> config = LoadConfigByFile(path);
    if (callback) callback(std::move(config));
}

std::string Config::GetConfigPath(const std::string& fileName, bool isControlGroup) {
    std::filesystem::path p(engine::Application::contentPath());
    p /= "Configs";
    if (isControlGroup) p /= "ControlGroup";
    p /= fileName;
    return p.string();
}
