/*
 * Byte strings are built from the inside out: the field helpers return a tag followed by its
 * value, Cat joins such pieces into a row, and TopRow wraps the row as a top-level pair, with the
 * encoding itself left to ConfigWriter.
 */
#pragma once
// Helpers for crafting configuration files in tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/lib/tables/ConfigWriter.h"

using Bytes = std::vector<std::uint8_t>;

// `from` must be a different vector than `to`: inserting a vector's own range into itself is
// undefined.
inline void Append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

inline Bytes Int32s(std::initializer_list<std::int32_t> values) {
    Bytes b;
    for (std::int32_t v : values) ConfigWriter::PutInt32(b, v);
    return b;
}

// One top-level pair: table tag, then the row bytes with their length.
inline Bytes TopRow(std::int32_t table, const Bytes& row) {
    Bytes b;
    ConfigWriter::PutTag(b, ConfigValueKind::Row, table);
    ConfigWriter::PutRow(b, row);
    return b;
}

inline Bytes IntField(std::int32_t index, std::int32_t v) {
    Bytes b;
    ConfigWriter::PutTag(b, ConfigValueKind::Int32, index);
    ConfigWriter::PutInt32(b, v);
    return b;
}

// The value is written as in IntField; only the kind in the tag differs.
inline Bytes EnumField(std::int32_t index, std::int32_t v) {
    Bytes b;
    ConfigWriter::PutTag(b, ConfigValueKind::Enum, index);
    ConfigWriter::PutInt32(b, v);
    return b;
}

inline Bytes TextField(std::int32_t index, const std::string& s) {
    Bytes b;
    ConfigWriter::PutTag(b, ConfigValueKind::Text, index);
    ConfigWriter::PutText(b, s);
    return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) Append(b, p);
    return b;
}
