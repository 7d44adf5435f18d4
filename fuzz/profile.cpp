// The stored profile values: the input is a list of stored values, each a key (picked by its first byte)
// and the JSON text stored under it, split by NUL bytes (which JSON text never holds). They are written
// into the save store of a booted game, and a new profile opens over them as the game opens one at start,
// then runs the record rules that walk what it read. Damaged values must read as absent; nothing may crash.
//
// With SKIRMISH_FUZZ_WRITE_SEEDS=<folder>, it writes seeds from the fresh profile the boot created (the
// whole profile, and each key alone) into that folder and exits.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/global/Global.h"
#include "data/profile/LocalData.h"
#include "engine/save/SaveStore.h"
#include "fuzz/FuzzSupport.h"
#include "ui/menu/GameBoot.h"

namespace fs = std::filesystem;

namespace {

constexpr const auto& kKeys = LocalData::kAllKeys;

fs::path gSaves;

void RemoveSaves() {
    std::error_code ec;
    fs::remove_all(gSaves, ec);
}

void WriteSeeds(const fs::path& folder) {
    engine::SaveStore& store = engine::SaveStore::Default();
    fs::create_directories(folder);
    std::string whole;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const auto text = store.LoadText(kKeys[i]);
        if (!text) continue;
        const std::string one = std::string(1, static_cast<char>(i)) + *text;
        std::ofstream(folder / ("key-" + std::to_string(i)), std::ios::binary) << one;
        if (!whole.empty()) whole += '\0';
        whole += one;
    }
    std::ofstream(folder / "profile", std::ios::binary) << whole;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Runtime& rt = fuzz::TheRuntime();
    gSaves = fs::temp_directory_path() / ("skirmish-fuzz-profile-" + std::to_string(::getpid()));
    fs::remove_all(gSaves);
    std::atexit(RemoveSaves);
    engine::SaveStore::SetDirectory(gSaves.string());
    const BootResult boot = RunBootToMenu(rt, 2000);
    if (!boot.ok) {
        std::fprintf(stderr, "profile fuzz: the game did not start: %s\n", boot.failure.c_str());
        std::abort();
    }
    if (const char* seeds = std::getenv("SKIRMISH_FUZZ_WRITE_SEEDS"); seeds && *seeds) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SaveStore& store = engine::SaveStore::Default();
    for (std::string_view key : kKeys) store.DeleteKey(key);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\0', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view chunk = input.substr(at, end - at);
        if (!chunk.empty())
            store.SaveText(kKeys[static_cast<unsigned char>(chunk[0]) % std::size(kKeys)], chunk.substr(1));
        at = end + 1;
    }

    LocalData* booted = Global::localData();
    {
        LocalData profile;
        profile.Init();
        profile.SaveLastLogTime();
        (void)profile.GetAllCurrentStar();
        (void)profile.GetMilitaryRank(profile.killCount);
        profile.SetTaskState();
        profile.SetClimbTowerState();
        profile.SaveDataBackLoadScene();
    }
    LocalData::Publish(booted);
    return 0;
}
