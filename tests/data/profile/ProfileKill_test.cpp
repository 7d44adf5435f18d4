// The saved profile under a killed writer: a child process saves a known stream of values, single keys and
// whole-profile batches, and is killed with SIGKILL at a random moment; the profile then opens and holds
// exactly the saves that returned before the kill, plus at most the one that was under way, whole.
//
// Kills per run: SKIRMISH_KILLTEST_KILLS (default 200); scripts/killtest N runs N.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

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

TEST_F(ProfileTest, AKilledWriterLosesNoReturnedSaveAndTearsNoBatch) {
    // A new profile, then step 0: every key of the stream written whole.
    Apply(*Start(), 0);
    engine::SaveStore::SetDirectory(dir_.path());  // closed: a child must never share the parent's connection

    std::mt19937 rng(20240313);
    std::uniform_int_distribution<int> phase(0, 7);
    std::uniform_int_distribution<int> startDelayUs(0, 5000);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int done = 0;       // the steps the store is known to hold
    int streaming = 0;  // kills that fell after a save had returned
    int underWay = 0;
    const int kills = KillCount();
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(dir_.path(), done + 1, fds[1]);
        }
        close(fds[1]);
        int returned = done;
        // Most kills fall while the stream runs (after its first save returned); some while the writer is
        // still opening the profile.
        if (phase(rng) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(startDelayUs(rng)));
        } else {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the writer saved nothing for 20 s";
            ASSERT_EQ(read(fds[0], &returned, sizeof returned), static_cast<ssize_t>(sizeof returned));
            ++streaming;
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        }
        ASSERT_TRUE(test_support::KillAndReap(child));
        returned = test_support::LastReport(fds[0], returned);

        {
            engine::SaveStore store(dir_.path());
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
                ++underWay;
            }
        }
        // The game opens the profile over it: every key reads as written.
        {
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
        engine::SaveStore::SetDirectory(dir_.path());
    }
    // Every kill that waited for a save moved the stream on.
    EXPECT_GE(done, streaming);
    RecordProperty("steps", done);
    RecordProperty("killsWhileStreaming", streaming);
    RecordProperty("killedWithAStepUnreported", underWay);
}

}  // namespace
}  // namespace profile_test
