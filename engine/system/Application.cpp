/*
 * Keeps the application's identity, folders, pause state and quit flag in one State object that
 * the static methods share without a lock. The two folders are worked out on first read and then
 * kept, unless a setter has supplied them. A pause change is stored first, then told to the
 * listeners, then passed to the current Runtime if there is one. Reset swaps in a fresh State and
 * carries over only the token counter.
 */
#include "engine/system/Application.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct State {
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    std::string identifier = "org.skirmish.game";
    bool editor = false;
    // Unset until first read or set. A path set to an empty string still counts as set, so no
    // search follows.
    std::optional<std::string> contentPath;
    std::optional<std::string> dataPath;
    std::vector<std::string> openedURLs;
    bool quit = false;
    bool paused = false;
    std::vector<std::pair<int, Application::PauseListener>> pauseListeners;
    int nextToken = 1;
};

// Built on the first call, so static initialisers in other files can use it whatever their order.
State& S() {
    static State state;
    return state;
}

StaticReset kReset([] { Application::Reset(); });

std::string ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Normalises by text alone, so the path need not exist: with the working folder /srv,
// "a/../content" gives "/srv/content". An empty path stays empty, and a failed conversion returns
// the input.
std::string Absolute(std::string path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    return ec ? path : absolute.lexically_normal().string();
}

// Only the folder beside the executable is checked for existence; the environment value and the
// last fallback are returned even when nothing is there.
std::string FindContentRoot() {
    if (const char* env = std::getenv("SKIRMISH_CONTENT"); env && *env) return Absolute(env);
    const std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        std::error_code ec;
        const fs::path beside = fs::path(exeDir) / "content";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return (fs::current_path() / "content").string();
}

std::string FindDataPath() {
    // A relative XDG_DATA_HOME is ignored, so it cannot make the save folder depend on the working
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "skirmish").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/skirmish").string();
    return (fs::temp_directory_path() / "skirmish").string();
}
}  // namespace

const std::string& Application::version() {
    return S().version;
}
void Application::SetVersion(std::string version) {
    S().version = std::move(version);
}

RuntimePlatform Application::platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

const std::string& Application::identifier() {
    return S().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
}

bool Application::isEditor() {
    return S().editor;
}
void Application::SetIsEditor(bool editor) {
    S().editor = editor;
}

const std::string& Application::contentPath() {
    auto& s = S();
    if (!s.contentPath) s.contentPath = FindContentRoot();
    return *s.contentPath;
}
void Application::SetContentPath(std::string path) {
    S().contentPath = Absolute(std::move(path));
}

const std::string& Application::persistentDataPath() {
    auto& s = S();
    if (!s.dataPath) s.dataPath = FindDataPath();
    return *s.dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}

void Application::OpenURL(const std::string& url) {
    Debug::Log("Application.OpenURL: " + url);
    S().openedURLs.push_back(url);
}
const std::vector<std::string>& Application::openedURLs() {
    return S().openedURLs;
}

void Application::Quit() {
    S().quit = true;
}
bool Application::quitRequested() {
    return S().quit;
}

void Application::SetPaused(bool paused) {
    auto& s = S();
    if (s.paused == paused) return;
    // Stored before anyone is told, so isPaused() already gives the new value inside a listener.
    s.paused = paused;
    // A listener may subscribe or unsubscribe while hearing the change; those edits apply from the next one.
    const auto listeners = s.pauseListeners;
    for (const auto& [token, listener] : listeners) {
        // A std::exception from one listener is logged here so that the later listeners and the
        // Runtime still hear the change.
        try {
            listener(paused);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("pause listener: ") + e.what());
        }
    }
    // Then every active behaviour hears it through OnApplicationPause.
    if (Runtime* rt = Runtime::Current()) rt->SetApplicationPaused(paused);
}
bool Application::isPaused() {
    return S().paused;
}

int Application::AddPauseListener(PauseListener listener) {
    auto& s = S();
    // Tokens start at 1, so 0 is never handed out.
    const int token = s.nextToken++;
    s.pauseListeners.emplace_back(token, std::move(listener));
    return token;
}

void Application::RemovePauseListener(int token) {
    auto& l = S().pauseListeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == token; }), l.end());
}

void Application::Reset() {
    // Tokens keep counting up so a stale token from an earlier test never removes a new listener.
    const int next = S().nextToken;
    // This also drops the listeners and clears the pause without notifying anyone; both folders
    // are looked up again on the next read.
    S() = State{};
    S().nextToken = next;
}

}  // namespace engine
