// The saved profile under a killed writer: a child process saves a known stream of values, single keys and
// whole-profile batches, and is killed with SIGKILL at a random moment; the profile then opens and holds
// exactly the saves that returned before the kill, plus at most the one that was under way, whole.
//
// Kills per run: SKIRMISH_KILLTEST_KILLS (default 200), shared by four lanes that run side by side, each
// over a profile of its own; scripts/killtest N runs N.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/data/profile/ProfileFixture.h"
#include "tests/support/Child.h"

namespace profile_test {
namespace {

// The keys the stream writes, each holding the number of the step that last wrote it.
enum Key { Gold, Level, Floor, Name, Kills, Source, kKeyCount };

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    LocalData::QV_PlayerGold, LocalData::QV_CurrentLevel, LocalData::QV_CurrentFloor,
    LocalData::QV_PlayerName, LocalData::QV_KillCount,    LocalData::QV_PlayerConversionSource,
};

// Step n either saves one key (the kill count together with the rank awards, as one small batch) or, every
// fifth step, sets every key to n and saves the whole profile as one batch.
bool IsWholeProfile(int n) {
    return n % 5 == 0;
}
Key KeyOf(int n) {
    return static_cast<Key>(n % kKeyCount);
}

using Writers = std::array<int, kKeyCount>;  // the step whose value each key holds; 0 for the start

// What the keys hold once steps 1..n have returned.
Writers After(int n) {
    Writers w{};
    for (int i = 1; i <= n; ++i) {
        if (IsWholeProfile(i))
            w.fill(i);
        else
            w[KeyOf(i)] = i;
    }
    return w;
}

void Apply(LocalData& p, int n) {
    if (IsWholeProfile(n)) {
        p.playerGold = n;
        p.currLevel = n;
        p.currFloor = n;
        p.playerName = "p" + std::to_string(n);
        p.killCount = n;
        p.playerConversionSource = "s" + std::to_string(n);
        p.SaveAll();
        return;
    }
    switch (KeyOf(n)) {
        case Gold:
            p.SaveGold(n, false);
            break;
        case Level:
            p.SaveLevel(n);
            break;
        case Floor:
            p.SaveFloor(n);
            break;
        case Name:
            p.SavePlayerName("p" + std::to_string(n));
            break;
        case Kills:
            p.AddKillCount(n - p.killCount);
            break;
        case Source:
            p.SaveConversionSource("s" + std::to_string(n));
            break;
        case kKeyCount:
            break;
    }
}

// The step numbers the keys hold, read straight from the store; nullopt when one is missing or holds a
// value that is not one the stream writes.
std::optional<Writers> Read(engine::SaveStore& store) {
    Writers w{};
    for (int k = 0; k < kKeyCount; ++k) {
        const auto text = store.LoadText(kKeyNames[k]);
        if (!text) return std::nullopt;
        std::string v = *text;
        if (k == Name || k == Source) {
            const std::string prefix = k == Name ? "\"p" : "\"s";
            if (v.rfind(prefix, 0) != 0 || v.size() < 3 || v.back() != '"') return std::nullopt;
            v = v.substr(2, v.size() - 3);
        }
        try {
            std::size_t used = 0;
            w[k] = std::stoi(v, &used);
            if (used != v.size()) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return w;
}

std::string Describe(const Writers& w) {
    std::string s;
    for (int k = 0; k < kKeyCount; ++k) s += std::string(kKeyNames[k]) + "=" + std::to_string(w[k]) + " ";
    return s;
}

int KillCount() {
    if (const char* n = std::getenv("SKIRMISH_KILLTEST_KILLS"); n && *n) return std::max(1, std::atoi(n));
    return 200;
}

// The writer: opens the profile as the game does and saves steps from `first` on, reporting each step's
// number on `report` once its save has returned. It never returns.
[[noreturn]] void Writer(const std::string& dir, int first, int report) {
    engine::SaveStore::SetDirectory(dir);
    LocalData p;
    p.ReadAll();
    if (!engine::SaveStore::Default().IsOpen()) _exit(3);
    for (int n = first;; ++n) {
        Apply(p, n);
        if (!engine::SaveStore::Default().LastError().empty()) _exit(4);
        if (write(report, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// What one lane saw: the steps its store holds at the end, the kills that fell after a save had returned, and
// those where the store held one step more than had been reported.
struct LaneCounts {
    int steps = 0;
    int streaming = 0;
    int underWay = 0;
};

// One lane: `kills` writers in turn over the profile in `dir` (which holds step 0), each killed at a random
// moment, and the profile checked after each kill.
void RunLane(const std::string& dir, int kills, unsigned seed, LaneCounts& counts) {
    SCOPED_TRACE("the lane in " + dir);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> phase(0, 7);
    std::uniform_int_distribution<int> startDelayUs(0, 5000);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int& done = counts.steps;  // the steps the store is known to hold
    for (int round = 0; round < kills; ++round) {
        const auto child = test_support::ForkReporting([&](int report) { Writer(dir, done + 1, report); });
        ASSERT_GT(child.pid, 0);
        int returned = done;
        // Most kills fall while the stream runs (after its first save returned); some while the writer is
        // still opening the profile.
        if (phase(rng) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(startDelayUs(rng)));
        } else {
            pollfd ready{child.reports, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the writer saved nothing for 20 s";
            ASSERT_EQ(read(child.reports, &returned, sizeof returned), static_cast<ssize_t>(sizeof returned));
            ++counts.streaming;
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        }
        ASSERT_TRUE(test_support::KillAndReap(child.pid));
        returned = test_support::LastReport(child.reports, returned);

        {
            engine::SaveStore store(dir);
            ASSERT_TRUE(store.IsOpen()) << "after kill " << round << ": " << store.LastError();
            const auto held = Read(store);
            ASSERT_TRUE(held) << "after kill " << round << ": a key is missing or holds a torn value";
            if (*held == After(returned)) {
                done = returned;
            } else {
                // The step after the last reported one may have been saved before the kill; whole or not at
                // all.
                ASSERT_EQ(*held, After(returned + 1))
                    << "after kill " << round << ", steps up to " << returned << " returned; the store holds "
                    << Describe(*held);
                done = returned + 1;
                ++counts.underWay;
            }
        }
        // The game opens the profile over it: every key reads as written.
        {
            engine::SaveStore::SetDirectory(dir);
            LocalData p;
            p.ReadAll();
            const Writers w = After(done);
            EXPECT_EQ(p.playerGold, w[Gold]);
            EXPECT_EQ(p.currLevel, w[Level]);
            EXPECT_EQ(p.currFloor, w[Floor]);
            EXPECT_EQ(p.playerName, "p" + std::to_string(w[Name]));
            EXPECT_EQ(p.killCount, w[Kills]);
            EXPECT_EQ(p.playerConversionSource, "s" + std::to_string(w[Source]));
        }
        engine::SaveStore::SetDirectory(dir);  // closed again before the next fork
    }
}

// Lanes side by side, each over a profile folder of its own, so the kills take a fraction of the time.
constexpr int kLanes = 4;

TEST_F(ProfileTest, AKilledWriterLosesNoReturnedSaveAndTearsNoBatch) {
    const int kills = KillCount();
    const int lanes = std::min(kills, kLanes);
    // Each lane starts from a new profile, then step 0: every key of the stream written whole.
    std::vector<std::string> dirs;
    for (int lane = 0; lane < lanes; ++lane) {
        dirs.push_back((dir_ / ("lane" + std::to_string(lane))).string());
        engine::SaveStore::SetDirectory(dirs.back());
        Apply(*Start(), 0);
    }
    engine::SaveStore::SetDirectory(dir_.path());  // closed: a child must never share the parent's connection

    // A lane runs in a child of its own; its failures are reported there, and its exit status says whether
    // there were any.
    std::vector<test_support::ReportingChild> running;
    for (int lane = 0; lane < lanes; ++lane) {
        const int share = kills / lanes + (lane < kills % lanes ? 1 : 0);
        running.push_back(test_support::ForkReporting([&](int report) {
            LaneCounts counts;
            RunLane(dirs[lane], share, 20240313u + static_cast<unsigned>(lane), counts);
            std::fflush(stdout);
            if (::testing::Test::HasFailure()) _exit(1);
            if (write(report, &counts, sizeof counts) != sizeof counts) _exit(2);
        }));
        ASSERT_GT(running.back().pid, 0);
    }
    LaneCounts total;
    for (int lane = 0; lane < lanes; ++lane) {
        LaneCounts counts;
        const bool reported = read(running[lane].reports, &counts, sizeof counts) == sizeof counts;
        close(running[lane].reports);
        EXPECT_TRUE(test_support::ExitsCleanly(running[lane].pid)) << "lane " << lane;
        if (!reported) continue;
        // Every kill that waited for a save moved the stream on.
        EXPECT_GE(counts.steps, counts.streaming) << "lane " << lane;
        total.steps += counts.steps;
        total.streaming += counts.streaming;
        total.underWay += counts.underWay;
    }
    RecordProperty("steps", total.steps);
    RecordProperty("killsWhileStreaming", total.streaming);
    RecordProperty("killedWithAStepUnreported", total.underWay);
}

}  // namespace
}  // namespace profile_test
