#pragma once
// Configuration tables from the exporter's tab-separated text, for tests that need a few rows of some
// tables: TablesFromTsv({{0, gameConstText}, {7, weaponsText}}) reads each text into its table (by table
// index) and builds the indexes. Header-only: it needs the tools libraries, which the tests of every layer
// that reads tables link.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "data/config/Config.h"
#include "tools/lib/tables/ConfigTableSource.h"

namespace test_support {

inline std::shared_ptr<Config> TablesFromTsv(
    std::initializer_list<std::pair<std::int32_t, std::string_view>> tables) {
    auto config = std::make_shared<Config>();
    for (const auto& [index, text] : tables)
        ConfigTableSource::ReadTable(*config, index, text, ConfigTableSource::FileName(index));
    config->BuildIndexes();
    return config;
}

}  // namespace test_support
