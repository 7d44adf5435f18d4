#pragma once
// Writes configuration files in the format the reader takes. The exporter writes whole Configs; the
// lower-level pieces let tests craft any file, valid or not, byte by byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/Config.h"
#include "data/config/ConfigRecordIO.h"

// The header fields a file is written with; the defaults make a valid file.
struct ConfigFileHeader {
    std::string tag = "TT";
    std::int32_t version = 4;
    std::string buildID = Config::GetBuildID();
    // The checksum text to store; by default the MD5 of the body.
    std::optional<std::string> checksum;
};

class ConfigWriter {
public:
    using Bytes = std::vector<std::uint8_t>;

    using Header = ConfigFileHeader;

    static void PutInt32(Bytes& out, std::int32_t v) { ConfigPutInt32(out, v); }
    static void PutFloat(Bytes& out, float f) { ConfigPutFloat(out, f); }
    static void PutText(Bytes& out, std::string_view s) { ConfigPutText(out, s); }
    static void PutTag(Bytes& out, ConfigValueKind kind, std::int32_t fieldIndex) {
        ConfigPutInt32(out, MakeConfigTag(kind, fieldIndex));
    }
    // A row value: its byte count, then its bytes.
    static void PutRow(Bytes& out, std::span<const std::uint8_t> rowBytes) {
        ConfigPutInt32(out, static_cast<std::int32_t>(rowBytes.size()));
        out.insert(out.end(), rowBytes.begin(), rowBytes.end());
    }

    // The (tag, value) pairs of one record, every column in field-index order.
    template <class R>
    static Bytes EncodeRecord(const R& record) {
        Bytes b;
        ConfigPutRecordFields(b, record);
        return b;
    }

    // One top-level pair: the table's tag and the record as a row.
    template <class R>
    static void PutTableRow(Bytes& body, const R& record) {
        PutTag(body, ConfigValueKind::Row, ConfigTableSchema<R>::tableIndex);
        PutRow(body, EncodeRecord(record));
    }

    // Every row of every table, tables in index order, rows in list order.
    static Bytes EncodeBody(const Config& config);

    // The header (with the body's checksum unless overridden) followed by the body.
    static Bytes MakeFile(std::span<const std::uint8_t> body,
                          const ConfigFileHeader& header = ConfigFileHeader{});

    static Bytes Write(const Config& config) { return MakeFile(EncodeBody(config)); }
};
