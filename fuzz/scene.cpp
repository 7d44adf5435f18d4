// The scene reader: the input is written as a scene file of a content folder that holds the build's
// content beside it, loaded by name as the game loads a scene, and run for a few frames.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path gRoot;

void RemoveRoot() {
    std::error_code ec;
    fs::remove_all(gRoot, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheRuntime();
    gRoot = fs::temp_directory_path() / ("skirmish-fuzz-scene-" + std::to_string(::getpid()));
    fs::remove_all(gRoot);
    fs::create_directories(gRoot / "Scenes");
    for (const auto& e : fs::directory_iterator(fuzz::ContentRoot()))
        if (e.path().filename() != "Scenes")
            fs::create_directory_symlink(fs::canonical(e.path()), gRoot / e.path().filename());
    engine::Content::SetRoot(gRoot.string());
    std::atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& rt = fuzz::TheRuntime();
    {
        std::ofstream out(gRoot / "Scenes" / "Fuzz.scene.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (engine::SceneManager::LoadScene("Fuzz")) {
        for (int i = 0; i < 3; ++i) rt.StepFrame();
    }
    return 0;
}
