#pragma once
// Temporary folders for tests: a fresh folder of its own, removed with everything in it afterwards. A
// TempSaveDir also points the save store at itself for its life, so no test reaches the user's saves.
#include <filesystem>
#include <string>

namespace test_support {

class TempDir {
public:
    // `prefix` names the folder ("<prefix>-XXXXXX" under the system's temporary folder).
    explicit TempDir(const std::string& prefix = "skirmish-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // Writes `text` to a file below the folder, making the folders on the way.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string path_;
};

class TempSaveDir : public TempDir {
public:
    explicit TempSaveDir(const std::string& prefix = "skirmish-saves");
    ~TempSaveDir();
};

}  // namespace test_support
