#pragma once
// The exporter's input: one tab-separated text file per table, named after the table's list field
// ("Weapons.tsv"). The first line names the columns (any order, any subset); every further non-empty line
// is one row. A list column is either repeated in the header (one element per cell) or given once with its
// elements separated by '|'; empty cells add nothing. Enumerations may be written by name or by number,
// texts are taken verbatim (a backslash and an n stay two characters). Unknown columns, unreadable
// values and two rows with one ID fail with ConfigSourceError naming the file, the row and the column.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/config/Config.h"

class ConfigSourceError : public ConfigError {
public:
    using ConfigError::ConfigError;
};

class ConfigTableSource {
public:
    // The file name of a table's source.
    static std::string FileName(std::int32_t tableIndex);

    // Appends the rows of `text` (the contents of `fileName`) to table `tableIndex` of `config`.
    static void ReadTable(Config& config, std::int32_t tableIndex, std::string_view text,
                          const std::string& fileName);

    // Reads all twenty files of `dir` (every one must exist) and builds the indexes.
    static std::shared_ptr<Config> ReadDirectory(const std::filesystem::path& dir);
};
