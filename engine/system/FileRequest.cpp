#include "engine/system/FileRequest.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/MainThreadQueue.h"
#include "engine/system/Application.h"

namespace engine {

std::shared_ptr<FileRequest> FileRequest::Get(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const std::string full = p.is_absolute() ? path : (fs::path(Application::contentPath()) / p).string();
    auto request = std::make_shared<FileRequest>(Token{}, full);
    // The queue runs posted work at the next drain, never during this call, so the result always
    // arrives on a later frame than the request.
    MainThreadQueue::Post([request] { request->Read(); });
    return request;
}

void FileRequest::Read() {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) {
        error_ = "Cannot read " + path_ + ": it is a folder";
    } else {
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            error_ = "Cannot open " + path_ + ": " + std::strerror(errno);
        } else {
            bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad()) {
                bytes_.clear();
                error_ = "Cannot read " + path_;
            }
        }
    }
    done_ = true;
}

}  // namespace engine
