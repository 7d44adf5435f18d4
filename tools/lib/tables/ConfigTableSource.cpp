/*
 * Builds configuration tables from tab-separated text. An array of readers, one per table and
 * picked by index, leads to a parser instantiated for that record type; it maps the header's names
 * to column setters and then runs them cell by cell over each row. The pieces being parsed are
 * views into the caller's text, and values are copied into the records, so the text need only
 * outlive the call. Any bad cell throws, which ends the whole read. Reading a single table leaves
 * the indexes alone; reading a directory builds them once every table is in.
 */
#include "tools/lib/tables/ConfigTableSource.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

// Returns at least one part and keeps empty ones: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part. The parts point into s.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The number must fill the whole text, so "1.5x" is refused. from_chars also accepts "inf" and
// "nan", which the finite test turns away.
std::optional<float> ParseFloat(std::string_view text) {
    float v = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, v);
    if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads one element of type T from a cell, or nothing when the text is not such a value.
template <class T>
std::optional<T> ParseElement(std::string_view cell) {
    if constexpr (std::is_same_v<T, std::string>) {
        // Texts are not trimmed, so spaces around them are kept.
        return std::string(cell);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(Trim(cell));
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return ParseConfigInt32(Trim(cell));
    } else {
        const auto v = ParseConfigEnum<T>(Trim(cell));
        if (!v) return std::nullopt;
        return static_cast<T>(*v);
    }
}

template <class T>
std::string_view KindName() {
    if constexpr (std::is_same_v<T, std::string>)
        return "a text";
    else if constexpr (std::is_same_v<T, float>)
        return "a number";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "an integer";
    else
        return ConfigEnum<T>::name;
}

// Rows are counted from one, as a text editor shows them, with the header and blank lines
// included.
[[noreturn]] void Fail(const std::string& file, std::size_t row, std::string_view column,
                       const std::string& what) {
    std::ostringstream s;
    s << file << ": row " << row << ", column " << column << ": " << what;
    throw ConfigSourceError(s.str());
}

// Parser for one record type. Each schema column gets its own Set instantiation, stored as a plain
// function pointer so that the header line can choose the order at run time.
template <class R>
struct TableParser {
    using Setter = void (*)(R&, std::string_view cell, const std::string& file, std::size_t row);
    struct ColumnInfo {
        std::string_view name;
        bool isList;
        Setter set;
    };

    template <std::size_t I>
    static void Set(R& rec, std::string_view cell, const std::string& file, std::size_t row) {
        constexpr auto& col = std::get<I>(ConfigTableSchema<R>::columns);
        using Col = std::remove_cvref_t<decltype(col)>;
        using E = typename Col::Element;
        auto& field = rec.*(col.member);
        if constexpr (Col::isList) {
            // Only a wholly blank cell adds nothing. Within a filled cell each part counts, so
            // "1.5||2" fails in a float list at its empty middle part, while a text list would
            // take an empty text.
            if (Trim(cell).empty()) return;
            for (std::string_view part : Split(cell, '|')) {
                const auto v = ParseElement<E>(part);
                if (!v)
                    Fail(file, row, col.name,
                         "'" + std::string(part) + "' is not " + std::string(KindName<E>()));
                // Appending lets a repeated list column collect its elements from left to right.
                field.push_back(*v);
            }
        } else {
            if constexpr (!std::is_same_v<E, std::string>) {
                if (Trim(cell).empty()) return;  // an empty cell keeps the default
            }
            const auto v = ParseElement<E>(cell);
            if (!v)
                Fail(file, row, col.name, "'" + std::string(cell) + "' is not " + std::string(KindName<E>()));
            field = *v;
        }
    }

    template <std::size_t... I>
    static std::array<ColumnInfo, sizeof...(I)> Make(std::index_sequence<I...>) {
        // The pack expands in index order, so entry i describes schema column i.
        return {ColumnInfo{std::get<I>(ConfigTableSchema<R>::columns).name,
                           std::remove_cvref_t<decltype(std::get<I>(ConfigTableSchema<R>::columns))>::isList,
                           &Set<I>}...};
    }

    static void Read(Config& config, std::string_view text, const std::string& file) {
        static const auto columns = Make(std::make_index_sequence<ConfigTableSchema<R>::columnCount>{});
        std::vector<std::string_view> lines = Split(text, '\n');
        // Files with Windows line ends would otherwise leave a carriage return in the last cell of
        // each row.
        for (auto& l : lines)
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);

        std::size_t headerLine = 0;
        while (headerLine < lines.size() && lines[headerLine].empty()) ++headerLine;
        if (headerLine == lines.size()) return;  // no header: an empty table

        // layout[c] is the column that cell c of every row goes to; seen follows schema order
        // instead and serves to catch repeats.
        std::vector<const ColumnInfo*> layout;
        std::vector<bool> seen(columns.size(), false);
        for (std::string_view name : Split(lines[headerLine], '\t')) {
            const std::string_view n = Trim(name);
            const ColumnInfo* found = nullptr;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].name == n) {
                    found = &columns[i];
                    // A second copy of a single-value column would overwrite the first, so only
                    // lists may repeat.
                    if (seen[i] && !found->isList) Fail(file, headerLine + 1, n, "column given twice");
                    seen[i] = true;
                }
            }
            if (!found)
                Fail(file, headerLine + 1, n,
                     std::string("unknown column of ") + std::string(ConfigTableSchema<R>::listName));
            layout.push_back(found);
        }

        std::vector<R>& rows = config.Rows<R>();
        // Maps each ID to the row that introduced it. Rows already in the table before this call
        // get 0, which no line of this text can have, and the message then leaves out the first
        // row's number.
        std::unordered_map<std::int32_t, std::size_t> idRow;
        for (const R& r : rows) idRow.emplace(r.ID, 0);
        for (std::size_t li = headerLine + 1; li < lines.size(); ++li) {
            // Trim also strips tabs, so a line of nothing but empty cells is skipped too.
            if (Trim(lines[li]).empty()) continue;
            const std::size_t rowNo = li + 1;
            const std::vector<std::string_view> cells = Split(lines[li], '\t');
            // A short row is fine and its remaining columns keep their defaults. An extra cell has
            // no column name, so its position is reported: with three header columns, the message
            // names column 4.
            if (cells.size() > layout.size())
                Fail(file, rowNo, std::to_string(layout.size() + 1), "more cells than the header names");
            R rec{};
            for (std::size_t c = 0; c < cells.size(); ++c) layout[c]->set(rec, cells[c], file, rowNo);
            // Rows that give no ID all carry the default one, so the second of them fails here.
            const auto [it, fresh] = idRow.emplace(rec.ID, rowNo);
            if (!fresh) {
                std::string what = "duplicate ID " + std::to_string(rec.ID);
                if (it->second != 0) what += " (first at row " + std::to_string(it->second) + ")";
                Fail(file, rowNo, "ID", what);
            }
            rows.push_back(std::move(rec));
        }
    }
};

using TableReader = void (*)(Config&, std::string_view, const std::string&);

// Indexed by table number, so the entries of SKIRMISH_CONFIG_TABLES must stand in index order; the
// macro's index argument is not used here. The name list below relies on the same order.
constexpr TableReader kReaders[kConfigTableCount] = {
#define SKIRMISH_CONFIG_SOURCE_READER(index, list, R) &TableParser<R>::Read,
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_SOURCE_READER)
#undef SKIRMISH_CONFIG_SOURCE_READER
};

constexpr std::string_view kListNames[kConfigTableCount] = {
#define SKIRMISH_CONFIG_SOURCE_NAME(index, list, R) #list,
    SKIRMISH_CONFIG_TABLES(SKIRMISH_CONFIG_SOURCE_NAME)
#undef SKIRMISH_CONFIG_SOURCE_NAME
};

}  // namespace

std::string ConfigTableSource::FileName(std::int32_t tableIndex) {
    if (tableIndex < 0 || tableIndex >= kConfigTableCount)
        throw ConfigError("No table " + std::to_string(tableIndex));
    return std::string(kListNames[tableIndex]) + ".tsv";
}

void ConfigTableSource::ReadTable(Config& config, std::int32_t tableIndex, std::string_view text,
                                  const std::string& fileName) {
    if (tableIndex < 0 || tableIndex >= kConfigTableCount)
        throw ConfigError("No table " + std::to_string(tableIndex));
    kReaders[tableIndex](config, text, fileName);
}

std::shared_ptr<Config> ConfigTableSource::ReadDirectory(const std::filesystem::path& dir) {
    auto config = std::make_shared<Config>();
    for (std::int32_t i = 0; i < kConfigTableCount; ++i) {
        const std::filesystem::path path = dir / FileName(i);
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ConfigSourceError(path.string() + ": cannot open the table file");
        std::ostringstream text;
        text << in.rdbuf();
        // The temporary string lives until the call returns, which is as long as the parser's
        // views need it.
        ReadTable(*config, i, text.str(), path.string());
    }
    // Done last because the indexes have to cover the rows of all tables.
    config->BuildIndexes();
    return config;
}
