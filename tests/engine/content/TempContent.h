/*
 * Gives a test a content folder of its own: the constructor creates it under a unique name, Write
 * fills it by relative path, and the destructor deletes the whole tree.
 */
#pragma once
// A content root in a fresh temporary folder, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testtypes {

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skirmish-content-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempContent() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto p = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::string root_;
};

}  // namespace testtypes
