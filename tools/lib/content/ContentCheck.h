#pragma once
// The content check: loads the configuration tables and every data asset and enforces what the code relies
// on of them (row orders and IDs the lookups assume, one table row per weapon item, a Levels row for every
// level and floor, texts for every text ID and within the formatter's limit, the spawn areas, map lists,
// pools and icons the battle reads), naming the file and the entry of every violation.
//
// References to templates, sprites and clips that are not there yet are pending, not violations: those are
// authored as the subsystems that use them are built. A reference through an invalid path or to content of
// another type is a violation.
#include <memory>
#include <string>
#include <vector>

#include "data/config/Config.h"

struct ContentIssue {
    std::string file;
    std::string entry;
    std::string message;
    std::string Describe() const;  // "<file>: <entry>: <message>"
};

struct ContentReport {
    std::vector<ContentIssue> violations;
    std::vector<ContentIssue> pending;
    bool ok() const { return violations.empty(); }
    // Every violation, then the pending references, one per line, and a summary line.
    std::string Format(bool listPending) const;
};

class ContentCheck {
public:
    // Checks the data assets under `contentRoot`/LocalData/Data against `tables`. `tablesFile` names where
    // the tables came from (a config.bin, or the folder of table sources) for the messages.
    static ContentReport Run(const std::string& contentRoot, const Config& tables,
                             const std::string& tablesFile, bool tablesFromSources);

    // Reads the tables from `tablesPath` (a config.bin, or a folder of .tsv sources) and runs the check. A
    // table file that cannot be read is itself a violation.
    static ContentReport RunFrom(const std::string& contentRoot, const std::string& tablesPath);
};
