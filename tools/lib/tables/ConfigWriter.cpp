/*
 * Joins the encoded rows of all tables into a body and puts the header before it.
 */
#include "tools/lib/tables/ConfigWriter.h"

#include "engine/crypto/Md5.h"

ConfigWriter::Bytes ConfigWriter::EncodeBody(const Config& config) {
    Bytes body;
    ForEachConfigTable([&]<class R>() {
        for (const R& row : config.Rows<R>()) PutTableRow(body, row);
    });
    return body;
}

ConfigWriter::Bytes ConfigWriter::MakeFile(std::span<const std::uint8_t> body,
                                           const ConfigFileHeader& header) {
    Bytes out;
    out.reserve(body.size() + 82);
    PutText(out, header.tag);
    PutInt32(out, header.version);
    PutText(out, header.buildID);
    // The digest covers the body alone, so changing the tag, version or build ID leaves it the
    // same.
    PutText(out, header.checksum ? *header.checksum : engine::Md5Hex(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
