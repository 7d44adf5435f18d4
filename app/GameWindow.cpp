#include "app/GameWindow.h"

#include <filesystem>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/debugui/ImGuiLayer.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Application.h"
#include "engine/text/FontAtlas.h"
#include "ui/menu/DesktopControls.h"

GameWindow::GameWindow(engine::Runtime& runtime, const engine::WindowSettings& settings, bool debugOverlays)
    : runtime_(runtime) {
    window_ = std::make_unique<engine::SdlWindow>(settings);
    window_->touchControls().SetTable(DesktopControlTable());
    attachment_ = std::make_unique<engine::WindowAttachment>(runtime_, *window_);
    auto renderer = std::make_unique<engine::GlRenderer>();
    renderer->AddOverlay([this](int, int) {
        if (imgui_) imgui_->Frame();
    });
    engine::Graphics::SetBackend(std::move(renderer));
    // Without a sound device the game plays on silent, its playback tracked by time as when headless.
    std::string why;
    if (auto sound = engine::SdlAudioOutput::Open(why))
        engine::AudioOutputs::Install(std::move(sound));
    else
        engine::Debug::LogWarning("The game runs without sound: " + why);
    if (debugOverlays) {
        overlays_ = std::make_unique<DebugOverlays>();
        // The CJK face, as the panels' labels need its glyphs; the interface font when it is missing.
        std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        std::error_code ec;
        if (!std::filesystem::exists(font, ec)) font = engine::DefaultFontFile();
        imgui_ = std::make_unique<engine::ImGuiLayer>(*window_, font, DebugOverlays::GlyphText());
        imgui_->draw = [this] { overlays_->Pass(true); };
    }
}

GameWindow::~GameWindow() {
    // The back ends hold the window's device state: they go before the window does.
    imgui_.reset();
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
