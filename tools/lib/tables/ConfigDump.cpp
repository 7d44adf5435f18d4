/*
 * Turns a loaded Config, or the bytes of a configuration file, into ordered JSON. The table and
 * column schemas drive the walk: each table yields an array of rows, each row an object built
 * column by column, and each value is converted by its C++ type. For a whole file, the header is
 * checked first and the body is read only when the header is accepted, both through one reader.
 */
#include "tools/lib/tables/ConfigDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

// Floats go out as the shortest decimal that reads back as the same float ("0.1", not 0.10000000149...).
nlohmann::ordered_json FloatJson(float f) {
    // JSON has no form for NaN or infinity, so these become null.
    if (!std::isfinite(f)) return nullptr;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    // 0.1f becomes the text "0.1" and then the double nearest 0.1; widening the float directly
    // would bring the extra digits back.
    return std::strtod(buf, nullptr);
}

template <class T>
nlohmann::ordered_json ElementJson(const T& v) {
    if constexpr (std::is_same_v<T, float>)
        return FloatJson(v);
    else if constexpr (std::is_same_v<T, std::string>)
        return v;
    else
        return static_cast<std::int32_t>(v);
}

template <class R>
nlohmann::ordered_json RecordJson(const R& row) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    ForEachConfigColumn<R>([&](const auto& col, auto) {
        using Col = std::remove_cvref_t<decltype(col)>;
        const auto& field = row.*(col.member);
        if constexpr (Col::isList) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            for (const auto& e : field) a.push_back(ElementJson(e));
            j[std::string(col.name)] = std::move(a);
        } else {
            j[std::string(col.name)] = ElementJson(field);
        }
    });
    return j;
}

}  // namespace

nlohmann::ordered_json DumpConfigTables(const Config& config) {
    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    ForEachConfigTable([&]<class R>() {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const R& row : config.Rows<R>()) rows.push_back(RecordJson(row));
        tables[std::string(ConfigTableSchema<R>::listName)] = std::move(rows);
    });
    return tables;
}

nlohmann::ordered_json DumpConfigFile(std::span<const std::uint8_t> data, bool& ok) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    ok = false;
    ConfigReader reader(data);
    ConfigHeaderResult result;
    try {
        // The reader is left after the header, where Deserialize must start.
        result = Config::CheckHeader(reader, Config::GetBuildID());
    } catch (const ConfigError& e) {
        out["error"] = e.what();
        return out;
    }
    out["result"] = static_cast<std::int32_t>(result);
    // A refused header is a valid answer, not an error, so ok is true and "tables" is absent.
    if (result != ConfigHeaderResult::Ok) {
        ok = true;
        return out;
    }
    Config config;
    try {
        config.Deserialize(reader);
    } catch (const ConfigError& e) {
        out["error"] = e.what();
        return out;
    }
    out["tables"] = DumpConfigTables(config);
    ok = true;
    return out;
}
