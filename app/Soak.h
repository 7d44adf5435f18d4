#pragma once
// The soak (--autoplay --battles N, headless): N autoplayed battles in one process, each started from the
// menu and played back to it, the modes in turn with --mode all. Every battle has a seed of its own for the
// shared random source and the scripted player, drawn from the run's seed (the first battle's is the run's
// seed itself, so it plays as a single --autoplay run would); the run replays from its seed on a fresh save
// folder. After each return to the menu and five seconds of menu frames (the scripted player closes the
// return chain's pop-ups) it checks that nothing was left behind since "the start":
//  - as many live objects outside the pools' copies and as many routines as after the last battle that was
//    its mode's first in the run (a mode's first battle may make what the menu keeps for good);
//  - in every pool as many copies handed out, holding as many objects, as after the first battle of the same
//    mode (what the menu holds then depends on the mode last played, the player's loadout for one). A pool
//    may grow and a copy may keep more spare parts when a battle needed more at once than any before;
//  - for a run of 20 battles or more, from the eleventh battle on, a resident size within 5% of the one after
//    the tenth.
// A failure names the battle, its mode and its seed, with the command that replays the run up to it.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/config/ConfigEnums.h"

namespace engine {
class Runtime;
class Template;
class World;
}  // namespace engine

struct PoolTally {
    std::string name;
    int copies = 0;
    int handedOut = 0;
    // Objects in the handed-out copies, and in the largest idle copy (a copy's own objects: a copy of
    // another pool parented under it counts with that pool).
    std::size_t handedOutObjects = 0;
    std::size_t largestIdle = 0;
};

struct WorldTally {
    std::size_t objects = 0;       // every live object
    std::size_t outsidePools = 0;  // live objects that are in no pool's copy
    std::size_t routines = 0;
    std::size_t handedOut = 0;  // copies handed out, as the pool manager keeps them
    std::map<const engine::Template*, PoolTally> pools;
};

WorldTally TallyWorld(engine::World& world);

// What `now` left behind since `start`, one text each; empty when nothing. A pool may have grown (a battle
// needed more copies at once than any before), but its handed-out copies and what they hold, and the size
// of an idle copy, are as at the start; a pool `start` does not hold has nothing handed out.
std::vector<std::string> CompareTallies(const WorldTally& start, const WorldTally& now);

// The process's resident size in bytes (/proc/self/statm); nullopt where it cannot be read.
std::optional<std::int64_t> ResidentBytes();

// The seed of battle `battle` (from 1) of a run seeded with `seed`.
std::uint32_t BattleSeed(std::uint32_t seed, std::int32_t battle);

struct SoakSettings {
    std::int32_t battles = 1;
    bool everyMode = false;
    LevelType mode = LevelType::Mission;  // without everyMode
    std::uint32_t seed = 0;
    // Frames the whole run may take (--frames, less start-up); without it each battle may take an hour.
    std::optional<std::int64_t> frames;
};

// Plays the run on a runtime at the menu (start-up done), printing a line per battle to `out` and a failure
// to `err`. Returns the exit status: 0 when every battle came back with nothing left behind (or the run was
// stopped by --frames or a quit), 1 otherwise.
int RunSoak(engine::Runtime& runtime, const SoakSettings& settings, std::FILE* out, std::FILE* err);
