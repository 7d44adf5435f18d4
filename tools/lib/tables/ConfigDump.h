#pragma once
// The configuration file as JSON, for checks and for people: every table by its list field, every row with
// every column (defaults included) by column name; enums and ints as numbers, floats as numbers, texts as
// strings, lists as arrays.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "data/config/Config.h"

// {"<list field>": [ {"<column>": value, ...}, ... ], ...} with all twenty tables in index order.
nlohmann::ordered_json DumpConfigTables(const Config& config);

// A whole file: {"result": R} with the header result, and when R is 0 also "tables". A body that cannot be
// read gives {"result": 0, "error": "<message>"}; data that ends inside the header gives {"error": ...}.
// `ok` is false exactly when "error" is present.
nlohmann::ordered_json DumpConfigFile(std::span<const std::uint8_t> data, bool& ok);
