#pragma once
// The running application: identity, where its content and saved data live, pause and resume, quit and
// opening links. Read from the main thread. Every value can be replaced (the runner sets the paths from
// its options, tests set anything) and is put back to its default by the registered static reset.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android };

class Application {
public:
    using PauseListener = std::function<void(bool paused)>;

    static const std::string& version();  // "1.0.0" unless set
    static void SetVersion(std::string version);

    static RuntimePlatform platform();  // LinuxDesktop here
    static void SetPlatform(RuntimePlatform platform);

    // The application identifier used in store links.
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    // Running inside an authoring environment: false on this build unless a development setting says so.
    static bool isEditor();
    static void SetIsEditor(bool editor);

    // The read-only content root. Set explicitly (the runner's --content), else the SKIRMISH_CONTENT
    // environment setting, else a "content" folder beside the executable, else "content" in the working
    // folder. Resolved on first use and kept. A relative root is made absolute (against the working folder)
    // once, when it is set: file requests take relative paths under the root, so a relative root would be
    // prefixed twice.
    static const std::string& contentPath();
    static void SetContentPath(std::string path);

    // The folder for saved data: set explicitly (the runner's --save-dir), else $XDG_DATA_HOME/skirmish,
    // else ~/.local/share/skirmish. Not created here.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Opens a link. This desktop build has no browser hand-off: the link is logged and recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

    // Asks the runner to end after the current frame.
    static void Quit();
    static bool quitRequested();

    // Pause and resume of the whole application (focus lost, app sent to the background). Listeners hear
    // each change once, in subscription order; setting the current state again notifies no one.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Returns a token for RemovePauseListener.
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int token);

    // Back to the defaults (also run by the static reset between tests).
    static void Reset();
};

}  // namespace engine
