#pragma once
// Loading scenes. One scene is active at a time; loading another replaces it.
//
//   auto op = engine::SceneManager::LoadSceneAsync("GameMain");
//   op->set_allowSceneActivation(false);
//   while (op->progress() < 0.9f) co_await engine::NextFrame{};
//   op->set_allowSceneActivation(true);
//   co_await op;
//
// The scene is prepared over several frames (file read, parsed, its templates loaded) while progress rises
// to 0.9; it stays at 0.9 until activation is allowed (allowed by default). Activation happens at the start
// of a frame: every object that is not persistent is destroyed (OnDisable and OnDestroy run then), the
// geometry objects are made, then the scene's root objects are built in file order and activated in file
// order (Awake and OnEnable in that order); the operation is done and progress reads 1. Loads queue: one
// is prepared at a time, in the order asked. A scene that does not exist or is malformed fails the
// operation (done, error set, one log line) and leaves the current scene untouched. An object of the scene
// that cannot be built (a bad field value) is left out and logged, and the operation reports the error.
#include <memory>
#include <string>

#include "engine/content/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

struct SceneDescription;

class SceneLoadOperation : public AsyncOperation {
public:
    const std::string& sceneName() const { return sceneName_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void set_allowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool allowSceneActivation_ = true;
    int stage_ = 0;
    std::shared_ptr<SceneDescription> description_;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Reads and prepares the scene now and activates it at the start of the next frame (never inside the
    // caller, whose object the load may destroy). False, with one log line, when it cannot be read.
    static bool LoadScene(const std::string& name);
    static const Scene& GetActiveScene();

private:
    static SceneManager& Current();
    void Advance();
    void Activate(SceneLoadOperation& op);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
