#pragma once
// Reads a whole file as bytes, asynchronously: the result is never there at once, only from the next
// main-thread drain on (a later frame). Await it in a routine (it has keepWaiting()) or poll isDone().
// A file that cannot be read completes with no bytes and an error text. The request is shared: the
// pending read keeps it alive, so dropping it early is safe.
//
//   auto request = engine::FileRequest::Get("Configs/config.bin");  // under the content root
//   (a routine awaits it as any object with keepWaiting(); or poll request->isDone() each frame)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileRequest {
public:
    // A relative path is taken under Application::contentPath(); an absolute one as it is.
    static std::shared_ptr<FileRequest> Get(const std::string& path);

    const std::string& path() const { return path_; }  // the path actually read
    bool isDone() const { return done_; }
    bool keepWaiting() const { return !done_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    struct Token {};

public:
    FileRequest(Token, std::string path) : path_(std::move(path)) {}

private:
    void Read();

    std::string path_;
    bool done_ = false;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
};

}  // namespace engine
