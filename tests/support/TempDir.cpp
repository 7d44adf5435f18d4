#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/save/SaveStore.h"

namespace test_support {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    // A test that went on without its folder would write somewhere it must not (the user's saves, with an
    // empty save folder): the test fails before its body runs.
    if (path_.empty()) throw std::runtime_error("cannot make a temporary folder from " + pattern);
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TempSaveDir::TempSaveDir(const std::string& prefix) : TempDir(prefix) {
    engine::SaveStore::SetDirectory(path());
}

TempSaveDir::~TempSaveDir() {
    engine::SaveStore::SetDirectory("");
}

}  // namespace test_support
