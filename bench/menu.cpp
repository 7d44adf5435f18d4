// The menu's cost per frame with the weapon screen open and its grid scrolling steadily through 200 weapons
// (the shipped guns repeated), the 3D preview turning its model: whole frames of the menu scene, with the
// allocations they make. Goal (release build): <= 200 us per frame and no allocation per frame in steady
// state.
//
// The grid is scrolled by moving the scroll rect's position a little every frame, down to the end of the
// list and back up, so cells leave the view and are handed new items all the time. Counters:
// us_per_frame, allocs_per_frame (after a warm-up pass over the whole list).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "data/profile/LocalData.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "engine/ui/ScrollRect.h"
#include "flow/game/FPSGameControl.h"
#include "ui/menu/GameBoot.h"
#include "ui/menu/SceneUI.h"
#include "ui/menu/WeaponUI.h"

namespace {

constexpr std::size_t kWeapons = 200;
// A pass over the list in each direction.
constexpr int kFramesPerPass = 240;

std::string ContentRoot() {
    namespace fs = std::filesystem;
    const std::string release = std::string(SKIRMISH_SOURCE_DIR) + "/build/release/content";
    if (fs::exists(release + "/Configs/config.bin")) return release;
    return fs::current_path().parent_path().string() + "/content";
}

struct Menu {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "skirmish-bench-menu";
    std::unique_ptr<engine::Runtime> rt;
    WeaponUI* shop = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::string why;

    Menu() {
        engine::Debug::SetEchoToStderr(false);
        std::filesystem::remove_all(saves);
        {
            // The first launch goes into its first battle; the next one stops in the menu. (A new runtime
            // resets the content and save folders, so they are set after it.)
            engine::Runtime first;
            engine::Application::SetContentPath(ContentRoot());
            engine::SaveStore::SetDirectory(saves.string());
            const BootResult boot = RunBootToMenu(first, 3600);
            if (!boot.ok) {
                why = boot.failure;
                return;
            }
            LocalData::Current()->SaveLevel(4);
            EndRun();
        }
        rt = std::make_unique<engine::Runtime>();
        engine::Application::SetContentPath(ContentRoot());
        engine::SaveStore::SetDirectory(saves.string());
        const BootResult boot = RunBootToMenu(*rt, 3600);
        if (!boot.ok) {
            why = boot.failure;
            return;
        }
        for (int i = 0; i < 120; ++i) rt->StepFrame();
        auto* menu = dynamic_cast<SceneUI*>(FPSGameControl::Instance()->sceneUI);
        if (menu == nullptr || menu->missiomModeButton.Get() == nullptr) {
            why = "the menu scene holds no menu";
            return;
        }
        menu->missiomModeButton.Get()->onClick();
        for (int i = 0; i < 5; ++i) rt->StepFrame();
        engine::SceneObject* screen = menu->weaponUI.Get();
        shop = screen != nullptr ? screen->GetComponent<WeaponUI>() : nullptr;
        WeaponScrollView* grid = shop != nullptr ? shop->weaponScroll.Get() : nullptr;
        scroll = grid != nullptr ? grid->scrollRect.Get() : nullptr;
        if (scroll == nullptr)
            scroll = grid != nullptr ? grid->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
        if (grid == nullptr || scroll == nullptr || shop->mainWeaponDatas.empty()) {
            why = "the weapon screen did not open";
            return;
        }
        std::vector<WeaponScrollItemData> items;
        while (items.size() < kWeapons)
            for (const auto& item : shop->mainWeaponDatas)
                if (items.size() < kWeapons) items.push_back(item);
        grid->UpdateData(std::move(items));
        rt->StepFrame();
    }
    ~Menu() {
        rt.reset();
        std::filesystem::remove_all(saves);
    }
    // One frame with the grid a step further along; `frame` counts from the top of the list.
    void Frame(int frame) {
        const int inPass = frame % (2 * kFramesPerPass);
        const float along = inPass < kFramesPerPass ? static_cast<float>(inPass) / kFramesPerPass
                                                    : 2.0f - static_cast<float>(inPass) / kFramesPerPass;
        scroll->set_verticalNormalizedPosition(1.0f - along);
        rt->StepFrame();
    }
};

void BM_MenuFrameScrollingTheShop(benchmark::State& state) {
    Menu menu;
    if (!menu.why.empty()) {
        state.SkipWithError(menu.why.c_str());
        return;
    }
    int frame = 0;
    // Warm-up: every item has been shown once in both directions.
    for (; frame < 2 * kFramesPerPass; ++frame) menu.Frame(frame);
    long frames = 0;
    double seconds = 0.0;
    const long allocsBefore = gAllocations.load();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        menu.Frame(frame++);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const long allocs = gAllocations.load() - allocsBefore;
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_MenuFrameScrollingTheShop)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
