/*
 * Plays a row of battles in one process and checks after each that the menu is back in the state
 * it had before. RunSoak plays a battle, lets the menu settle, takes a TallyWorld count and sets
 * it against the baseline of that mode with CompareTallies; longer runs also watch the resident
 * memory. BattleSeed gives each battle a seed that depends only on the run's seed and the battle's
 * number, so a failure can be replayed. The result is 0 for a pass or an early stop and 1 for a
 * failure.
 */
#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "app/AutoPlay.h"
#include "app/Options.h"
#include "core/pool/PoolManager.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/system/Application.h"

namespace {

// Without --frames, a battle that has not come back to the menu after an hour of game time has gone wrong.
constexpr std::int64_t kBattleFrames = 60 * 60 * 60;
// Menu frames after a return before the count: the return chain's pop-ups, its animations and the delayed
// releases have run.
constexpr int kSettleFrames = 300;
// The memory check: a run of this many battles or more compares each later battle with this one.
constexpr std::int32_t kMemoryRun = 20;
constexpr std::int32_t kMemoryBase = 10;
// The share by which memory may exceed the base: with 200 MiB after the base battle, anything over
// 210 MiB fails. The failure message spells out the 5% by hand.
constexpr double kMemoryGrowth = 0.05;

// The objects of a copy: its subtree, less the copies of pools parented under it (counted with theirs).
std::size_t CopySize(const engine::Transform& t, const std::set<const engine::Transform*>& copies) {
    // Starts at one for the object itself. A child that is a pooled copy is skipped with its whole
    // subtree, so a copy with three objects of its own and a pooled copy of five under it counts
    // as 4, and no object is counted twice in the sum over the pools.
    std::size_t n = 1;
    for (const engine::Transform* c : t.Children())
        if (copies.count(c) == 0) n += CopySize(*c, copies);
    return n;
}

std::string PoolName(const engine::Template& tpl) {
    return tpl.name().empty() ? tpl.file() : tpl.name();
}

std::string Count(std::size_t n) {
    return std::to_string(n);
}

std::string Difference(const char* what, std::size_t start, std::size_t now) {
    // The parentheses make the first sum a std::string; without them two character pointers would
    // be added. The result reads like "routines 14, 12 at the start".
    return what + (" " + Count(now)) + ", " + Count(start) + " at the start";
}

double MiB(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

// Works in two passes, because a copy of one pool may be parented under a copy of another: all
// copies must be known before the first subtree is measured. Slots whose object is gone add
// nothing to the object counts.
WorldTally TallyWorld(engine::World& world) {
    WorldTally t;
    t.objects = world.ObjectCount();
    t.routines = world.RoutineCount();
    t.handedOut = PoolManager::HandedOutCount();
    const std::vector<PoolManager::PoolView> views = PoolManager::Pools();
    std::set<const engine::Transform*> copies;
    for (const PoolManager::PoolView& view : views) {
        for (const auto& slot : view.pool->list())
            if (const engine::SceneObject* copy = slot.Item.Get()) copies.insert(copy->transform());
    }
    std::size_t pooled = 0;
    for (const PoolManager::PoolView& view : views) {
        PoolTally& p = t.pools[view.prefab.get()];
        p.name = PoolName(*view.prefab);
        p.copies = view.pool->Count();
        p.handedOut = view.pool->CountUsedItems();
        for (const auto& slot : view.pool->list()) {
            const engine::SceneObject* copy = slot.Item.Get();
            if (copy == nullptr) continue;
            const std::size_t size = CopySize(*copy->transform(), copies);
            pooled += size;
            if (view.pool->IsHandedOut(copy->GetInstanceID()))
                p.handedOutObjects += size;
            else
                p.largestIdle = std::max(p.largestIdle, size);
        }
    }
    // The counts are unsigned, so a pooled sum above the total would wrap to a huge number; it
    // gives 0 instead. With 500 objects and 180 of them in pools, 320 are outside.
    t.outsidePools = t.objects >= pooled ? t.objects - pooled : 0;
    return t;
}

// Returns one line of text for each difference, and an empty list when the tallies agree. Fewer
// objects or routines than at the start are reported as well as more. Only the pools of the start
// tally are visited, so a new pool goes unreported, and so do additional idle copies.
std::vector<std::string> CompareTallies(const WorldTally& start, const WorldTally& now) {
    std::vector<std::string> found;
    if (now.outsidePools != start.outsidePools)
        found.push_back(Difference("live objects outside the pools", start.outsidePools, now.outsidePools));
    if (now.routines != start.routines) found.push_back(Difference("routines", start.routines, now.routines));
    for (const auto& [tpl, was] : start.pools) {
        const auto it = now.pools.find(tpl);
        if (it == now.pools.end()) {
            found.push_back("pool " + was.name + " is gone");
            continue;
        }
        const PoolTally& is = it->second;
        // The object count is compared too, since something left parented under a copy that is
        // rightly handed out would not change the number of copies.
        if (is.handedOut != was.handedOut || is.handedOutObjects != was.handedOutObjects) {
            found.push_back("pool " + is.name + ": " + std::to_string(is.handedOut) +
                            " copies handed out with " + Count(is.handedOutObjects) + " objects, " +
                            std::to_string(was.handedOut) + " with " + Count(was.handedOutObjects) +
                            " at the start");
        }
    }
    return found;
}

// The kernel gives these figures in pages, the second being the resident size: 25600 pages of 4096
// bytes are 100 MiB. Empty when the file cannot be read.
std::optional<std::int64_t> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    return resident * (page > 0 ? page : 4096);
}

std::uint32_t BattleSeed(std::uint32_t seed, std::int32_t battle) {
    // The first battle keeps the run's seed unchanged.
    if (battle <= 1) return seed;
    // splitmix64 over the run's seed and the battle's number
    std::uint64_t z =
        (static_cast<std::uint64_t>(seed) << 32 | static_cast<std::uint32_t>(battle)) + 0x9e3779b97f4a7c15ull;
    // The seed fills the upper 32 bits and the battle the lower 32, so different pairs enter the
    // mixing as different values. The multiplications wrap on purpose, and the upper half of the
    // result is returned.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int RunSoak(engine::Runtime& runtime, const SoakSettings& settings, std::FILE* out, std::FILE* err) {
    const std::int32_t total = settings.battles;
    // A limit covers the whole run, settling included. Minus one stands for no limit, so a count
    // that is running down must stop at 0 and not pass below it.
    std::int64_t framesLeft = settings.frames.value_or(-1);
    std::map<LevelType, WorldTally> starts;
    std::size_t outsideStart = 0;
    std::size_t routinesStart = 0;
    std::optional<std::int64_t> residentBase;
    std::int64_t resident = 0;

    // Stops early on a quit request or when the run's frames are used up; without a limit the
    // counter stays at -1 and never ends the loop.
    const auto settle = [&] {
        for (int i = 0; i < kSettleFrames && !engine::Application::quitRequested() && framesLeft != 0; ++i) {
            runtime.StepFrame();
            if (framesLeft > 0) --framesLeft;
        }
    };
    std::int32_t battle = 0;
    LevelType mode = settings.mode;
    std::uint32_t seed = settings.seed;
    // Captures by reference, so it reports the battle, mode and seed current at the time of the
    // call. The replay line names the run's own seed and ends at the failing battle, which repeats
    // the same sequence of seeds up to it.
    const auto fail = [&](const std::string& why) {
        std::fprintf(err,
                     "skirmish: soak failed at battle %d of %d (%s, seed %u): %s\n"
                     "skirmish: replay: skirmish --headless --autoplay --mode %s --battles %d --seed %u "
                     "--save-dir FRESH-FOLDER\n",
                     static_cast<int>(battle), static_cast<int>(total), AutoplayModeName(mode), seed,
                     why.c_str(), settings.everyMode ? "all" : AutoplayModeName(settings.mode),
                     static_cast<int>(battle), settings.seed);
        std::fflush(err);
        return 1;
    };

    for (battle = 1; battle <= total; ++battle) {
        const auto& modes = AutoplayModes();
        mode =
            settings.everyMode ? modes[static_cast<std::size_t>(battle - 1) % modes.size()] : settings.mode;
        seed = BattleSeed(settings.seed, battle);
        std::fprintf(out, "skirmish: soak battle %d of %d: %s, seed %u\n", static_cast<int>(battle),
                     static_cast<int>(total), AutoplayModeName(mode), seed);
        // Flushed before the battle begins, so its mode and seed are on record even if the process
        // dies during it.
        std::fflush(out);
        // The first battle plays on the runtime's own seeding, as a single run does.
        if (battle > 1) engine::Random::InitState(seed);
        AutoPlayer::Outcome outcome;
        {
            AutoPlayer player(runtime, seed, mode);
            player.onBattle = [out](const BattleLine& line) {
                std::fprintf(out, "skirmish: %s\n", FormatBattleLine(line).c_str());
                std::fflush(out);
            };
            // Under a frame limit the battle may use all that is left, and the hour's limit does
            // not apply.
            outcome = player.Run(framesLeft >= 0 ? framesLeft : kBattleFrames);
            if (framesLeft > 0) framesLeft = std::max<std::int64_t>(0, framesLeft - outcome.frames);
            // The player stays for the menu's frames, closing the return chain's pop-ups; it starts nothing.
            if (outcome.returned) settle();
        }
        if (!outcome.refused.empty()) return fail("the battle cannot start: " + outcome.refused);
        if (!outcome.returned) {
            // Running out of frames the user set is a normal end; only the built-in limit makes an
            // unfinished battle a failure.
            if (outcome.quit || settings.frames) {
                std::fprintf(out, "skirmish: soak %s during battle %d of %d\n",
                             outcome.quit ? "quit" : "stopped", static_cast<int>(battle),
                             static_cast<int>(total));
                return 0;
            }
            return fail("the battle did not end within " + std::to_string(kBattleFrames) + " frames");
        }
        // A quit or a spent limit may have cut the settling short, so this return is not tallied
        // or compared.
        if (engine::Application::quitRequested() || (settings.frames && framesLeft == 0)) {
            std::fprintf(out, "skirmish: soak %s after battle %d of %d\n",
                         engine::Application::quitRequested() ? "quit" : "stopped", static_cast<int>(battle),
                         static_cast<int>(total));
            return 0;
        }
        const WorldTally now = TallyWorld(runtime.world());
        // A mode's first battle may make what the menu then keeps for good (its pools, a mode's lasting
        // objects): the counts outside the pools start over with it. What is handed out at the menu depends
        // on the mode last played (the player's loadout): each mode is compared with its own first return.
        const bool first = starts.count(mode) == 0;
        // For a mode seen before, emplace leaves the stored tally as it was and returns that one.
        // This is why the test for a first return has to come before it.
        WorldTally& start = starts.emplace(mode, now).first->second;
        if (first) {
            outsideStart = now.outsidePools;
            routinesStart = now.routines;
        }
        // These two baselines are shared by the modes and follow the latest first return. When all
        // modes are played in turn, battle 8 is held to the counts outside the pools taken after
        // battle 7, while its handed-out copies are still compared with battle 1.
        start.outsidePools = outsideStart;
        start.routines = routinesStart;
        // A pool made since by another mode is counted from its first return here.
        for (const auto& [tpl, pool] : now.pools) start.pools.emplace(tpl, pool);
        resident = ResidentBytes().value_or(0);
        std::fprintf(out,
                     "skirmish: soak battle %d of %d back at the menu: %zu objects, %zu outside the pools, "
                     "%zu pools with %zu copies handed out, %zu routines, resident %.1f MiB\n",
                     static_cast<int>(battle), static_cast<int>(total), now.objects, now.outsidePools,
                     now.pools.size(), now.handedOut, now.routines, MiB(resident));
        std::fflush(out);
        // A first return has just set the baseline and has nothing earlier to be compared with.
        const std::vector<std::string> left = first ? std::vector<std::string>{} : CompareTallies(start, now);
        if (!left.empty()) {
            std::string why = "left behind at the menu: ";
            for (std::size_t i = 0; i < left.size(); ++i) why += (i ? "; " : "") + left[i];
            return fail(why);
        }
        if (total >= kMemoryRun) {
            // In a run of 20 battles, the tenth sets the base and the eleventh to the twentieth
            // are each measured against it. Shorter runs never set it, which also leaves the
            // memory figures out of the closing line.
            if (battle == kMemoryBase) residentBase = resident;
            if (battle > kMemoryBase && residentBase &&
                static_cast<double>(resident) > static_cast<double>(*residentBase) * (1.0 + kMemoryGrowth)) {
                char why[160];
                std::snprintf(why, sizeof why,
                              "resident size %.1f MiB, more than 5%% over the %.1f MiB after battle %d",
                              MiB(resident), MiB(*residentBase), static_cast<int>(kMemoryBase));
                return fail(why);
            }
        }
    }
    std::fprintf(out, "skirmish: soak passed: %d battles, seed %u", static_cast<int>(total), settings.seed);
    if (residentBase) {
        std::fprintf(out, "; resident %.1f MiB after battle %d, %.1f MiB after battle %d (%+.1f%%)",
                     MiB(*residentBase), static_cast<int>(kMemoryBase), MiB(resident),
                     static_cast<int>(total),
                     100.0 * (static_cast<double>(resident) / static_cast<double>(*residentBase) - 1.0));
    }
    std::fprintf(out, "\n");
    std::fflush(out);
    return 0;
}
