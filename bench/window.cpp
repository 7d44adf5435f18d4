// Frame time of the game in a window at 1280x720 under a private Xvfb display with Mesa's software
// renderer: the loaded menu scene, and a battle of ten bots, every frame rendered, shown and its events
// read. Skipped, saying why, when no display can be started.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameWindow.h"
#include "bench/BattleState.h"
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

// The game in a window on an empty save folder, booted; null (the benchmark skipped) when that fails.
struct WindowGame {
    XvfbDisplay display;
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "skirmish-bench-window";
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<GameWindow> game;

    bool Start(benchmark::State& state) {
        if (!display.ok()) {
            state.SkipWithError(display.error.c_str());
            return false;
        }
        std::filesystem::remove_all(saves);
        engine::RuntimeOptions options;
        options.headless = false;  // the wall clock, as the game runs
        rt = std::make_unique<engine::Runtime>(options);
        engine::Debug::SetEchoToStderr(false);
        engine::Application::SetContentPath(ContentRoot());
        engine::SaveStore::SetDirectory(saves.string());
        engine::WindowSettings ws;
        ws.width = 1280;
        ws.height = 720;
        ws.vsync = false;
        try {
            game = std::make_unique<GameWindow>(*rt, ws, false);
        } catch (const engine::WindowError& e) {
            state.SkipWithError(e.what());
            return false;
        }
        const BootResult boot = game->Boot(3600);
        if (!boot.ok) {
            state.SkipWithError(boot.failure.c_str());
            return false;
        }
        return true;
    }
    void Report(benchmark::State& state) const {
        const auto& stats = static_cast<engine::GlRenderer&>(engine::Graphics::backend()).stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["meshes"] = stats.meshes;
        state.counters["widgets"] = stats.widgets;
    }
    ~WindowGame() {
        game.reset();
        rt.reset();
        std::filesystem::remove_all(saves);
    }
};

void BM_MenuFrame(benchmark::State& state) {
    WindowGame w;
    if (!w.Start(state)) return;
    for (int i = 0; i < 10; ++i) w.rt->StepFrame();  // warm
    for (auto _ : state) w.rt->StepFrame();
    w.Report(state);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A first launch goes straight into mission level 1; once it is under way it is held at ten bots.
void BM_BattleFrameTenBots(benchmark::State& state) {
    WindowGame w;
    if (!w.Start(state)) return;
    if (!w.rt->RunUntil(MissionRunning, 60 * 60)) {
        state.SkipWithError("the first battle did not start");
        return;
    }
    HoldTenBots();
    for (int i = 0; i < 120; ++i) {  // the bots come in
        KeepPlayerStanding();
        w.rt->StepFrame();
    }
    double bots = 0;
    for (auto _ : state) {
        KeepPlayerStanding();
        w.rt->StepFrame();
        bots += static_cast<double>(LivingBots());
    }
    state.counters["bots"] = bots / static_cast<double>(state.iterations());
    w.Report(state);
}

BENCHMARK(BM_BattleFrameTenBots)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
