#pragma once
// The configuration tables in memory: twenty lists of records in file order, an index from ID to row per
// table, and one lookup per table. Filled once by the reader at start-up and read-only afterwards; rows are
// handed out by pointer into the lists, so a Config is neither copied nor moved (hold it by shared_ptr).
//
// File format (all little-endian): text "TT", int32 version 4, text build ID, text checksum (MD5 of every
// byte after it, lower-case hex), then (tag 0x000A0000 + table index, row) pairs. A row is an int32 byte
// count followed by (tag = kind * 65536 + field index, value) pairs; a list column repeats its tag per
// element; a column that does not occur keeps its default.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/config/ConfigReader.h"
#include "data/config/ConfigSchema.h"
#include "engine/core/Routine.h"

// A logger whose messages go to its targets, in order; with no targets (as the tables' logger is made)
// everything written to it is dropped.
class ConfigLogger {
public:
    using Target = std::function<void(std::string_view message)>;
    std::vector<Target> targets;
    void LogError(std::string_view message) const {
        for (const Target& t : targets) t(message);
    }
};

// Header check results.
enum class ConfigHeaderResult : std::int32_t {
    Ok = 0,
    BadTag = 1,
    BadVersion = 2,
    BadBuildID = 3,
    BadChecksum = 4
};

class Config {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<Config>)>;
    using FailedCallback = std::function<void(const std::string& error)>;

    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    ConfigLogger TableLogger;

#define SKIRMISH_CONFIG_MEMBERS(index, list, R) \
    std::vector<R> list;                        \
    std::unordered_map<std::int32_t, const R*> _##list##ByID;
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_MEMBERS)
#undef SKIRMISH_CONFIG_MEMBERS

    // The row with this ID; else `def` when given; else null, after writing "Get<table>ByID failed, ID: <ID>"
    // to TableLogger.
#define SKIRMISH_CONFIG_LOOKUP(index, list, R) \
    const R* Get##list##ByID(std::int32_t ID, const R* def = nullptr) const;
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_LOOKUP)
#undef SKIRMISH_CONFIG_LOOKUP

    // The list (or index) of a table by its record type, for code that walks every table.
    template <class R>
    std::vector<R>& Rows();
    template <class R>
    const std::vector<R>& Rows() const {
        return const_cast<Config*>(this)->Rows<R>();
    }

    // Empties every list and every index.
    void Clear();

    // Fills every table's index from its list, tables in index order, rows in list order. Two rows of one
    // table with the same ID fail with ConfigError naming the table and the ID.
    void BuildIndexes();

    // The build ID every file must carry: the MD5 of the empty text.
    static const std::string& GetBuildID();

    // Checks the header at the reader's position (which must be 0), in order: tag, version, build ID,
    // checksum. On Ok the reader stands at the body.
    static ConfigHeaderResult CheckHeader(ConfigReader& reader, std::string_view buildID);

    // Reads the body at the reader's position into this Config (rows appended in file order) and builds the
    // indexes. Throws ConfigError on a read past a bound or a duplicate ID.
    void Deserialize(ConfigReader& reader);

    // Parses a whole file: null when the header check fails (its result in `headerResult` when given);
    // throws ConfigError when the data ends inside the header or the body cannot be read.
    static std::shared_ptr<Config> Stream2Config(std::span<const std::uint8_t> data,
                                                 ConfigHeaderResult* headerResult = nullptr);
    // The same over a stream, read from its start to its end.
    static std::shared_ptr<Config> Stream2Config(std::istream& stream,
                                                 ConfigHeaderResult* headerResult = nullptr);

    // A routine (start it on the caller's behaviour) that requests the file's bytes, waits for them and
    // parses them: `OnLoaded` gets the Config, or null when the header check fails. The request's outcome
    // is not examined, so a missing file reaches the parser as no data. A read error ends the routine with
    // that error, unless `OnFailed` is given: then it receives the message (prefixed with the path) and
    // OnLoaded is not called; a file that could not be read at all reaches `OnFailed` with the request's
    // own reason ("Cannot open <path>: No such file or directory").
    static engine::Routine LoadConfigByWWW(std::string path, LoadedCallback OnLoaded,
                                           FailedCallback OnFailed = {});

    // Reads and parses a file; an unopenable file fails with ConfigError naming it.
    static std::shared_ptr<Config> LoadConfigByFile(const std::string& path);
    // The same, then calls `callback` (when set) with the result.
    static void LoadCfgIOS(const std::string& path, const LoadedCallback& callback);

    // The content root, "Configs" (or "Configs/ControlGroup" for the control group) and the file name.
    static std::string GetConfigPath(const std::string& fileName, bool isControlGroup);
};

#define SKIRMISH_CONFIG_ROWS(index, list, R)   \
    template <>                                \
    inline std::vector<R>& Config::Rows<R>() { \
        return list;                           \
    }
SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_ROWS)
#undef SKIRMISH_CONFIG_ROWS
