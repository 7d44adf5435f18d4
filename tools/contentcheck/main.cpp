// contentcheck: checks the configuration tables and the data assets against what the game relies on.
//
//   contentcheck [--content DIR] [--tables PATH] [--pending]
//
// DIR is the content root (default: the application's content root). PATH is a config.bin or a folder of
// table sources (default: DIR/Configs/config.bin when it exists, else DIR/tables). --pending also lists the
// references to content that is not authored yet. Exit status: 0 when nothing is violated, 1 when something
// is, 2 for a usage error.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "tools/lib/content/ContentCheck.h"

int main(int argc, char** argv) {
    std::string content;
    std::string tables;
    bool listPending = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--tables") && i + 1 < argc) {
            (arg == "--content" ? content : tables) = argv[++i];
        } else if (arg == "--pending") {
            listPending = true;
        } else {
            std::cerr << "usage: contentcheck [--content DIR] [--tables PATH] [--pending]\n";
            return 2;
        }
    }
    engine::Runtime runtime;
    if (content.empty()) content = engine::Content::Root();
    if (tables.empty()) {
        const auto bin = std::filesystem::path(content) / "Configs" / "config.bin";
        tables = std::filesystem::exists(bin) ? bin.string()
                                              : (std::filesystem::path(content) / "tables").string();
    }
    const ContentReport report = ContentCheck::RunFrom(content, tables);
    std::cout << report.Format(listPending);
    return report.ok() ? 0 : 1;
}
