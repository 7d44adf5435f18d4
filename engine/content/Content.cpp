/*
 * Turns a content path into a file name under the root held by Application, joining the strings
 * only after CheckPath has accepted the path.
 */
#include "engine/content/Content.h"

#include "engine/system/Application.h"

namespace engine {

const std::string& Content::Root() {
    return Application::contentPath();
}

void Content::SetRoot(std::string root) {
    Application::SetContentPath(std::move(root));
}

std::string Content::CheckPath(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path is absolute";
    if (path.find('\\') != std::string_view::npos)
        return "the path uses '\\' (content paths separate with '/')";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    std::size_t start = 0;
    // The <= gives a trailing slash one more pass: for "a/" start becomes 2, equal to the size,
    // and the empty last segment is refused. Without a trailing slash, end + 1 passes the size and
    // the loop stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "the path has an empty segment";
        if (segment == "..") return "the path leaves the content root ('..')";
        start = end + 1;
    }
    return {};
}

std::optional<std::string> Content::FilePath(std::string_view path, std::string_view suffix) {
    if (!IsValidPath(path)) return std::nullopt;
    std::string full = Root();
    // An empty root gets no slash, which would make the result absolute.
    if (!full.empty() && full.back() != '/') full += '/';
    full += path;
    full += suffix;
    return full;
}

std::string Content::LeafName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
