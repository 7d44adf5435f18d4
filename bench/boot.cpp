// Start-up to the loaded menu scene, headless, and the part of it spent reading and checking content.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/assets/DataAssets.h"
#include "data/config/Config.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "ui/menu/GameBoot.h"

namespace {
// Times two headless start-up paths, with each iteration building its own engine runtime. One runs
// on to the menu, with the save folder either wiped first or left as it is; the other only loads
// the configuration and the data assets. Both find their content through ContentRoot, and both set
// the paths after the runtime exists, because a new runtime resets them.
const std::string kContent = std::string(SKIRMISH_SOURCE_DIR) + "/build/release/content";

std::string ContentRoot() {
    // The release preset's build tree holds the generated configuration; fall back to this build's.
    namespace fs = std::filesystem;
    if (fs::exists(kContent + "/Configs/config.bin")) return kContent;
    // Resolved against the working directory: started from /b/bench, this gives /b/content.
    return fs::current_path().parent_path().string() + "/content";
}

void BM_BootToMenu(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / "skirmish-bench-boot";
    for (auto _ : state) {
        state.PauseTiming();
        // Arg(1) wipes the save folder before each iteration, outside the timing; Arg(0) boots on
        // whatever the folder holds.
        if (fresh) std::filesystem::remove_all(dir);
        state.ResumeTiming();
        engine::Runtime rt;
        engine::Debug::SetEchoToStderr(false);
        engine::Application::SetContentPath(ContentRoot());
        engine::SaveStore::SetDirectory(dir.string());
        BootResult r = RunBootToMenu(rt, 2000);
        if (!r.ok) state.SkipWithError(r.failure.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BootToMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckContent(benchmark::State& state) {
    for (auto _ : state) {
        engine::Runtime rt;
        engine::Debug::SetEchoToStderr(false);
        engine::Application::SetContentPath(ContentRoot());
        auto config = Config::LoadConfigByFile(Config::GetConfigPath("config.bin", false));
        DataAssetLoad assets = DataAssets::LoadAllAssetsNow(false);
        benchmark::DoNotOptimize(config);
        // A null config or failed assets end the run with an error, so a quick failure is not
        // reported as a fast load.
        if (!config || !assets.ok()) state.SkipWithError("content did not load");
    }
}
BENCHMARK(BM_ReadAndCheckContent)->Unit(benchmark::kMillisecond);

}  // namespace
