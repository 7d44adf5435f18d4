/*
 * Turns the bytes of a row into a record and a record back into bytes, driven by the columns in
 * its schema. Read takes the low 16 bits of each tag as an index into a table built at compile
 * time and calls that column's setter, which decodes the value by the member's type.
 * ConfigPutRecordFields appends the same tags and values to a byte vector. A tag holds the
 * column's position, so reordering a schema's columns changes the file format.
 */
#pragma once
// Reading and writing one record's (tag, value) pairs, made from the record's column list.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/ConfigReader.h"
#include "data/config/ConfigSchema.h"

// A type other than int32, float or string is read as an int32 and cast, so an enum column accepts
// a number without a name instead of failing.
template <class T>
T ConfigReadElement(ConfigReader& r) {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return r.ReadInt32();
    else if constexpr (std::is_same_v<T, float>)
        return r.ReadFloat();
    else if constexpr (std::is_same_v<T, std::string>)
        return r.ReadText();
    else
        return static_cast<T>(r.ReadInt32());
}

template <class R>
struct ConfigRecordReader {
    using Setter = void (*)(ConfigReader&, R&);
    static constexpr std::size_t N = ConfigTableSchema<R>::columnCount;

    struct Entry {
        std::int32_t tag;
        Setter set;
    };

    // A repeated tag appends to a list column but overwrites a plain one, so there the last value
    // wins.
    template <std::size_t I>
    static void Set(ConfigReader& r, R& rec) {
        constexpr auto& col = std::get<I>(ConfigTableSchema<R>::columns);
        using Col = std::remove_cvref_t<decltype(col)>;
        auto& field = rec.*(col.member);
        if constexpr (Col::isList)
            field.push_back(ConfigReadElement<typename Col::Element>(r));
        else
            field = ConfigReadElement<typename Col::Type>(r);
    }

    template <std::size_t... I>
    static constexpr std::array<Entry, N> Make(std::index_sequence<I...>) {
        using Cols = std::remove_cvref_t<decltype(ConfigTableSchema<R>::columns)>;
        return {Entry{MakeConfigTag(std::tuple_element_t<I, Cols>::kind, static_cast<std::int32_t>(I)),
                      &Set<I>}...};
    }

    static constexpr std::array<Entry, N> entries = Make(std::make_index_sequence<N>{});

    template <std::size_t I>
    static void Reserve(R& rec, std::size_t n) {
        constexpr auto& col = std::get<I>(ConfigTableSchema<R>::columns);
        using Col = std::remove_cvref_t<decltype(col)>;
        // Instantiated for plain columns too, so that the function table has a slot per index; the
        // compile-time test keeps reserve away from types such as int32 that lack it.
        if constexpr (Col::isList) (rec.*(col.member)).reserve(n);
    }

    using Reserver = void (*)(R&, std::size_t);
    struct ListColumns {
        std::array<bool, N> isList;
        std::array<Reserver, N> reserve;
        bool any;
    };

    template <std::size_t... I>
    static constexpr ListColumns MakeListColumns(std::index_sequence<I...>) {
        using Cols = std::remove_cvref_t<decltype(ConfigTableSchema<R>::columns)>;
        return {{std::tuple_element_t<I, Cols>::isList...},
                {&Reserve<I>...},
                (false || ... || std::tuple_element_t<I, Cols>::isList)};
    }

    static constexpr ListColumns lists = MakeListColumns(std::make_index_sequence<N>{});

    // Sizes each list column once from the number of its tags in the row, so that a list is not grown
    // element by element. Only a size hint: it stops at anything unusual and leaves the checks to the read.
    static void ReserveLists(ConfigReader r, R& rec) {
        // The reader came in by value, so this pass moves only its own copy and the real read
        // still starts at the first tag.
        std::array<std::size_t, N> counts{};
        try {
            for (;;) {
                const std::int32_t tag = r.ReadTag();
                if (tag == -1) break;
                const std::uint32_t index = static_cast<std::uint32_t>(tag) & 0xFFFFu;
                if (index < N && entries[index].tag == tag && lists.isList[index]) ++counts[index];
                r.SkipValue(tag);
            }
        } catch (const ConfigError&) {
        }
        // A single element needs one allocation with or without the hint, so only larger counts
        // reserve.
        for (std::size_t i = 0; i < N; ++i)
            if (counts[i] > 1) lists.reserve[i](rec, counts[i]);
    }

    // Fills `rec` from (tag, value) pairs until the end marker; a tag the record does not know (wrong index
    // or wrong kind) has its value passed over by its kind.
    static void Read(ConfigReader& r, R& rec) {
        // Records without list columns skip the counting pass at compile time and walk their row
        // once.
        if constexpr (lists.any) ReserveLists(r, rec);
        for (;;) {
            const std::int32_t tag = r.ReadTag();
            if (tag == -1) return;
            const std::uint32_t index = static_cast<std::uint32_t>(tag) & 0xFFFFu;
            // The index can be as high as 65535, so the range test must come before the table
            // access. Comparing the whole tag also rejects a known index with another kind, whose
            // value would be decoded wrongly.
            if (index < N && entries[index].tag == tag)
                entries[index].set(r, rec);
            else
                r.SkipValue(tag);
        }
    }
};

// Lowest byte first, as ConfigReader loads it: 0x000A0001 becomes 01 00 0A 00.
inline void ConfigPutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
    out.push_back(static_cast<std::uint8_t>(u >> 16));
    out.push_back(static_cast<std::uint8_t>(u >> 24));
}

// Copies the bit pattern rather than converting the number: 1.0f is written as 0x3F800000.
inline void ConfigPutFloat(std::vector<std::uint8_t>& out, float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    ConfigPutInt32(out, bits);
}

inline void ConfigPutText(std::vector<std::uint8_t>& out, std::string_view s) {
    ConfigPutInt32(out, static_cast<std::int32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// The branches mirror ConfigReadElement; a type added to one needs the same encoding in the other.
template <class T>
void ConfigPutElement(std::vector<std::uint8_t>& out, const T& v) {
    if constexpr (std::is_same_v<T, std::int32_t>)
        ConfigPutInt32(out, v);
    else if constexpr (std::is_same_v<T, float>)
        ConfigPutFloat(out, v);
    else if constexpr (std::is_same_v<T, std::string>)
        ConfigPutText(out, v);
    else
        ConfigPutInt32(out, static_cast<std::int32_t>(v));
}

// Every column of `rec` in field-index order; a list column once per element (none for an empty list).
template <class R>
void ConfigPutRecordFields(std::vector<std::uint8_t>& out, const R& rec) {
    // Writes no row byte count, which ReadRow expects in front, so the caller has to supply it.
    ForEachConfigColumn<R>([&](const auto& col, auto index) {
        using Col = std::remove_cvref_t<decltype(col)>;
        const std::int32_t tag = MakeConfigTag(Col::kind, static_cast<std::int32_t>(decltype(index)::value));
        const auto& field = rec.*(col.member);
        if constexpr (Col::isList) {
            for (const auto& e : field) {
                ConfigPutInt32(out, tag);
                ConfigPutElement(out, e);
            }
        } else {
            // A plain column is written even when it holds its default.
            ConfigPutInt32(out, tag);
            ConfigPutElement(out, field);
        }
    });
}
