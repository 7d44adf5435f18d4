// tablec: the configuration-table exporter.
//   tablec build SRC_DIR OUT_FILE   one .tsv per table in SRC_DIR -> a configuration file
//   tablec dump FILE                a configuration file -> JSON on standard output
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tools/lib/tables/ConfigDump.h"
#include "tools/lib/tables/ConfigTableSource.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace {

int Usage() {
    std::cerr << "usage: tablec build SRC_DIR OUT_FILE\n       tablec dump FILE\n";
    return 2;
}

int Build(const std::filesystem::path& src, const std::filesystem::path& out) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ConfigWriter::Write(*ConfigTableSource::ReadDirectory(src));
    } catch (const ConfigError& e) {
        std::cerr << "tablec: " << e.what() << "\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed write never leaves a half file in its place.
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    const std::filesystem::path tmp = out.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::cerr << "tablec: cannot write " << tmp.string() << "\n";
            return 1;
        }
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::cerr << "tablec: cannot write " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}

int Dump(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "tablec: cannot open " << file.string() << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    bool ok = false;
    const nlohmann::ordered_json j = DumpConfigFile(bytes, ok);
    // Configuration texts are bytes as the tables were typed; one that is not UTF-8 is shown with
    // replacement characters rather than refused (JSON output must be UTF-8).
    std::cout << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "build" && argc == 4) return Build(argv[2], argv[3]);
    if (cmd == "dump" && argc == 3) return Dump(argv[2]);
    return Usage();
}
