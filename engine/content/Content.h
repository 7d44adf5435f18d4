#pragma once
// The content root and content paths.
//
// All loadable content lives under one root folder. The root is the application's content path
// (engine::Application): set by the runner's --content, else the SKIRMISH_CONTENT setting, else a "content"
// folder beside the executable. Content paths are relative to the root, use '/' between segments and name
// no file extension ("Sound/AudioEffectControll"); the loader that reads a file adds its suffix. A path
// that is absolute, uses '\', has an empty or ".." segment, or holds a NUL character is refused, so no
// content path can name a file outside the root.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Content {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);

    // Empty when `path` is a valid content path; otherwise why it is not.
    static std::string CheckPath(std::string_view path);
    static bool IsValidPath(std::string_view path) { return CheckPath(path).empty(); }

    // The file for a content path and a file suffix (".tpl.json"); nullopt for an invalid path.
    static std::optional<std::string> FilePath(std::string_view path, std::string_view suffix);

    // The last segment of a content path ("Templates/Test/Turret" -> "Turret").
    static std::string LeafName(std::string_view path);
};

}  // namespace engine
