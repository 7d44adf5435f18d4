// The table exporter's dump, run as the program it is: its exit status and output for files whose texts
// are not all UTF-8.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/config/Config.h"
#include "tests/support/PrintCase.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace fs = std::filesystem;

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

struct DumpRun {
    int status = -1;  // exit status, or -1 when the program did not exit normally (a signal)
    std::string out;
};

// The command goes through a shell, so both paths sit in single quotes and must contain none
// themselves. Standard error is thrown away, which leaves `out` holding just what the JSON parser
// should see.
DumpRun Dump(const fs::path& file) {
    const fs::path tablec = fs::path(SKIRMISH_BINARY_DIR) / "tools" / "tablec" / "tablec";
    const std::string command = "'" + tablec.string() + "' dump '" + file.string() + "' 2>/dev/null";
    DumpRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reading to end of file before pclose matters: closing early could cut the output short or
    // stop the program while it is still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    // pclose returns a wait status, not an exit code, so it has to be unpacked before it can be
    // compared with 0.
    const int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    return run;
}

struct TextCase {
    const char* name;
    std::string english;  // as stored, bytes
    std::string shown;    // as the dump shows it
};

class TablecDump : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override {
        // The process id and the case name keep test processes running side by side from
        // overwriting each other's file.
        file_ = fs::temp_directory_path() /
                ("skirmish-tablec-" + std::to_string(::getpid()) + "-" + GetParam().name + ".bin");
    }
    void TearDown() override { fs::remove(file_); }
    fs::path file_;
};

TEST_P(TablecDump, ShowsEveryTextAndExitsCleanly) {
    // Checked first so that an unbuilt program is reported as such, not as a puzzling shell exit
    // status.
    ASSERT_TRUE(fs::exists(fs::path(SKIRMISH_BINARY_DIR) / "tools" / "tablec" / "tablec"));
    Config c;
    LanguageDefine row;
    row.ID = 7;
    row.English = GetParam().english;
    row.CN = "ok";
    c.Language.push_back(row);
    const std::vector<std::uint8_t> bytes = ConfigWriter::Write(c);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // program opens the file.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const DumpRun run = Dump(file_);
    ASSERT_EQ(run.status, 0) << run.out;
    // With exceptions off, bad input gives a discarded value. The parser also rejects ill-formed
    // UTF-8, so a raw byte leaking into the dump fails here.
    const auto j = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << run.out;
    const auto& language = j.at("tables").at("Language").at(0);
    EXPECT_EQ(language.at("ID"), 7);
    EXPECT_EQ(language.at("English"), GetParam().shown);
    EXPECT_EQ(language.at("CN"), "ok");
}

// EF BF BD is U+FFFD, the replacement character. E2 82 is a three-byte sequence missing its last
// byte and becomes one replacement, not two. In Latin1 each E9 would open a longer sequence, yet
// the "t" after the first one must survive. The StrayByte literals are split because "b" would
// otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, TablecDump,
                         ::testing::Values(TextCase{"Utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
                                           TextCase{"StrayByte",
                                                    "a\xFF"
                                                    "b",
                                                    "a\xEF\xBF\xBD"
                                                    "b"},
                                           TextCase{"CutSequence", "ok\xE2\x82", "ok\xEF\xBF\xBD"},
                                           TextCase{"Latin1", "\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
