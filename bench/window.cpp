// Frame time of the game in a window at 1280x720 under a private Xvfb display with Mesa's software
// renderer: the loaded menu scene, every frame rendered, shown and its events read. Skipped, saying why,
// when no display can be started.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameWindow.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "tests/app/XvfbDisplay.h"

namespace {
std::string ContentRoot() {
    namespace fs = std::filesystem;
    const fs::path release = fs::path(SKIRMISH_SOURCE_DIR) / "build/release/content";
    if (fs::exists(release / "Configs/config.bin")) return release.string();
    return fs::current_path().parent_path().string() + "/content";
}

void BM_MenuFrame(benchmark::State& state) {
    XvfbDisplay display;
    if (!display.ok()) {
        state.SkipWithError(display.error.c_str());
        return;
    }
    const auto saves = std::filesystem::temp_directory_path() / "skirmish-bench-window";
    std::filesystem::remove_all(saves);
    engine::RuntimeOptions options;
    options.headless = false;  // the wall clock, as the game runs
    engine::Runtime rt(options);
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetContentPath(ContentRoot());
    engine::SaveStore::SetDirectory(saves.string());
    engine::WindowSettings ws;
    ws.width = 1280;
    ws.height = 720;
    ws.vsync = false;
    std::unique_ptr<GameWindow> game;
    try {
        game = std::make_unique<GameWindow>(rt, ws, false);
    } catch (const engine::WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    const BootResult boot = game->Boot(3600);
    if (!boot.ok) {
        state.SkipWithError(boot.failure.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) rt.StepFrame();  // warm
    for (auto _ : state) rt.StepFrame();
    const auto& stats = static_cast<engine::GlRenderer&>(engine::Graphics::backend()).stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["widgets"] = stats.widgets;
    game.reset();
    std::filesystem::remove_all(saves);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace
