/*
 * Turns the command line into one run of the game and an exit status. main picks a windowed or a
 * headless runtime, and RunGame boots it to the menu and hands control to the soak, the scripted
 * player, the window's loop or a plain run of frames. The --frames budget covers start-up as well,
 * so each later stage gets only what the boot left of it. Status 2 means bad options, 1 a failed
 * start-up or battle, and 0 a finished, quit or deliberately stopped run.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "app/Soak.h"
#include "engine/base/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlWindow.h"
#include "engine/save/SaveStore.h"
#include "engine/system/Application.h"
#include "ui/menu/GameBoot.h"

namespace {
// Without --frames, an autoplayed battle that has not come back to the menu after an hour of game time
// has gone wrong.
constexpr std::int64_t kAutoplayFrames = 60 * 60 * 60;

// Resolves links in argv0 first, so the search starts at the real executable. For
// /opt/game/bin/skirmish it tries /opt/game/bin/content, then /opt/game/content. A folder counts
// only if it holds Configs/config.bin, which passes over an unrelated folder of the same name. If
// the path cannot be resolved or neither folder fits, the build's own content path is used.
std::string DefaultContentRoot(const char* argv0) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure here instead of throwing.
    std::error_code ec;
    const fs::path exe = fs::canonical(fs::path(argv0), ec);
    if (!ec) {
        for (const fs::path& candidate :
             {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"}) {
            if (fs::exists(candidate / "Configs" / "config.bin", ec)) return candidate.string();
        }
    }
    return SKIRMISH_BUILD_CONTENT;
}
}  // namespace

// One run to the menu and on: headless (frames of a fixed step until --frames) or in the window (until it
// closes, Escape in the menu, or --frames).
static int RunGame(const AppOptions& options, const char* argv0, engine::Runtime& runtime, GameWindow* game) {
    // After the runtime: making it resets every engine setting.
    engine::Application::SetContentPath(options.contentDir.empty() ? DefaultContentRoot(argv0)
                                                                   : options.contentDir);
    // Has to come before the boot, which reads or creates the profile in this directory.
    if (!options.saveDir.empty()) engine::SaveStore::SetDirectory(options.saveDir);

    const auto start = std::chrono::steady_clock::now();
    // The boot counts frames in an int, so a larger --frames is cut to 1048576 before the cast.
    // Without --frames the boot gets 3600 frames, a minute of game time at 60 a second.
    const int bootCap =
        options.frames ? static_cast<int>(std::min<std::int64_t>(*options.frames, 1 << 20)) : 3600;
    BootResult boot = game ? game->Boot(bootCap) : RunBootToMenu(runtime, bootCap);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string notes;
    for (const auto& n : boot.notices) notes += "; " + n;
    if (boot.quit) {
        EndRun();
        std::printf("skirmish: quit after %d frames, during start-up%s\n", boot.frames, notes.c_str());
        return 0;
    }
    // With --frames the run may end before start-up does; that is a stop, not a failure.
    const bool stoppedEarly = !boot.ok && options.frames && boot.frames >= bootCap && !boot.stopped;
    // With --frames 200, a boot that used all 200 frames ends here with status 0. Without
    // --frames, running into the 3600-frame cap falls through to the failure below.
    if (stoppedEarly) {
        std::printf("skirmish: stopped after %d frames, during start-up%s\n", boot.frames, notes.c_str());
        return 0;
    }
    if (!boot.ok) {
        std::fprintf(stderr, "skirmish: start-up failed after %d frames: %s%s\n", boot.frames,
                     boot.failure.c_str(), notes.c_str());
        return 1;
    }
    std::string steps;
    for (const auto& s : boot.steps) steps += (steps.empty() ? "" : ", ") + s;
    std::printf("skirmish: reached %s in %d frames (%.1f ms wall): %s; profile %s in %s%s\n",
                boot.scene.c_str(), boot.frames, ms, steps.c_str(), boot.newUser ? "created" : "read",
                engine::SaveStore::Directory().c_str(), notes.c_str());
    // Stdout is usually fully buffered when it goes to a pipe or file, so without the flush this
    // line could stay hidden through a long run.
    std::fflush(stdout);
    // Needs the headless run: with a window, the single scripted player below takes over even if a
    // battle count was given.
    if (options.autoplay && options.battles && !game) {
        // The soak: battle after battle in this process, each checked for what it left behind.
        SoakSettings soak;
        soak.battles = *options.battles;
        soak.everyMode = options.everyMode;
        soak.mode = options.autoplayMode;
        soak.seed = options.seed;
        // With --frames 5000 and 400 frames spent on the boot, 4600 remain for all battles
        // together.
        if (options.frames) soak.frames = std::max<std::int64_t>(0, *options.frames - boot.frames);
        const int status = RunSoak(runtime, soak, stdout, stderr);
        EndRun();
        return status;
    }
    if (options.autoplay) {
        // The scripted player fights until the battle is over and the menu is back.
        AutoPlayer player(runtime, options.seed, options.autoplayMode);
        player.onBattle = [](const BattleLine& line) {
            std::printf("skirmish: %s\n", FormatBattleLine(line).c_str());
            std::fflush(stdout);
        };
        if (game) {
            // The window's loop runs the frames here, not player.Run. As -1 stands for no limit,
            // the remainder is held at 0 or above so that a spent budget cannot be taken for an
            // endless one.
            game->Run(options.frames ? std::max<std::int64_t>(0, *options.frames - boot.frames) : -1);
            EndRun();
            return 0;
        }
        // Without --frames the cap is 216000 frames, counted from the menu and not from the start
        // of the boot.
        const std::int64_t cap = options.frames ? *options.frames - boot.frames : kAutoplayFrames;
        const AutoPlayer::Outcome out = player.Run(cap);
        EndRun();
        // Tested before the other outcomes, because a refused battle is a failure even when
        // --frames was given.
        if (!out.refused.empty()) {
            std::fprintf(stderr, "skirmish: the battle cannot start: %s\n", out.refused.c_str());
            return 1;
        }
        // Under --frames, running out of frames is an expected stop. Only a run without --frames
        // that used up the whole hour reaches the error below.
        if (out.returned || out.quit || options.frames) {
            if (!out.returned)
                std::printf("skirmish: %s after %lld frames, during the battle\n",
                            out.quit ? "quit" : "stopped", static_cast<long long>(boot.frames + out.frames));
            return 0;
        }
        std::fprintf(stderr, "skirmish: the battle did not end within %lld frames\n",
                     static_cast<long long>(cap));
        return 1;
    }
    if (game) {
        game->Run(options.frames ? std::max<std::int64_t>(0, *options.frames - boot.frames) : -1);
    } else if (options.frames) {
        // Fewer frames run than wanted means the runtime quit early; that is reported, but the
        // status stays 0. Headless without --frames runs nothing past the menu.
        const std::int64_t wanted = *options.frames - boot.frames;
        const std::int64_t ran = RunFrames(runtime, wanted);
        if (ran < wanted)
            std::printf("skirmish: quit after %lld frames\n", static_cast<long long>(boot.frames + ran));
    }
    EndRun();
    return 0;
}

// Usage goes to stdout when asked for, but to stderr with status 2 after a parse error, so scripts
// can tell the two apart.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "skirmish: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // The window when a display can be had; otherwise the headless run, as with --headless.
    if (!options->headless) {
        engine::RuntimeOptions ro;
        ro.seed = options->seed;
        ro.headless = false;
        auto runtime = std::make_unique<engine::Runtime>(ro);
        // Declared after the runtime it is built on, so it is destroyed before it.
        std::unique_ptr<GameWindow> game;
        // Only a WindowError leads to the headless run; other exceptions are not caught here.
        try {
            engine::WindowSettings ws;
            ws.width = options->windowWidth;
            ws.height = options->windowHeight;
            ws.fullscreen = options->fullscreen;
            game = std::make_unique<GameWindow>(*runtime, ws);
        } catch (const engine::WindowError& e) {
            std::fprintf(stderr, "skirmish: %s; running headless\n", e.what());
        }
        if (game) return RunGame(*options, argv[0], *runtime, game.get());
        // The windowed runtime is destroyed before the headless one is made, so the two never
        // exist side by side.
        runtime.reset();
    }
    engine::RuntimeOptions ro;
    ro.seed = options->seed;
    ro.headless = true;
    engine::Runtime runtime(ro);
    return RunGame(*options, argv[0], runtime, nullptr);
}
