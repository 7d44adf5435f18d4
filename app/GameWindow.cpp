#include "app/GameWindow.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "ui/menu/DesktopControls.h"

GameWindow::GameWindow(engine::Runtime& runtime, const engine::WindowSettings& settings) : runtime_(runtime) {
    window_ = std::make_unique<engine::SdlWindow>(settings);
    window_->touchControls().SetTable(DesktopControlTable());
    attachment_ = std::make_unique<engine::WindowAttachment>(runtime_, *window_);
    engine::Graphics::SetBackend(std::make_unique<engine::GlRenderer>());
    // Without a sound device the game plays on silent, its playback tracked by time as when headless.
    std::string why;
    if (auto sound = engine::SdlAudioOutput::Open(why))
        engine::AudioOutputs::Install(std::move(sound));
    else
        engine::Debug::LogWarning("The game runs without sound: " + why);
}

GameWindow::~GameWindow() {
    // The back ends hold the window's device state: they go before the window does.
    engine::Graphics::SetBackend(nullptr);
    engine::AudioOutputs::Install(nullptr);
    attachment_.reset();
    window_.reset();
}

BootResult GameWindow::Boot(int maxFrames) {
    return RunBootToMenu(runtime_, maxFrames);
}

bool QuitRequestedInMenu() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
           engine::SceneManager::GetActiveScene().name == "GameMain";
}

engine::FrameLoopResult GameWindow::Run(std::int64_t maxFrames) {
    // A quit request, from the game or from Escape in the menu, ends the loop after its frame.
    return engine::RunFrameLoop(
        runtime_, *window_, [] { return !QuitRequestedInMenu() && !engine::Application::quitRequested(); },
        maxFrames);
}

bool GameWindow::Screenshot(engine::FrameImage& out) {
    return engine::Graphics::backend().Capture(out);
}
