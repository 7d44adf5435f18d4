// Loading configuration files against the cost of their checksum alone over the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/crypto/Md5.h"
#include "tools/lib/tables/ConfigTableSource.h"
#include "tools/lib/tables/ConfigWriter.h"

namespace {

// Measures loading a configuration from memory against an MD5 pass over the same bytes, so the two
// rates can be compared directly. The input is either the repository's own tables or a generated
// set. Each buffer is built on first use and kept in a function static; it is passed as an
// argument, so reading and encoding finish before the timed loop starts.
const std::vector<std::uint8_t>& SampleFile() {
    static const std::vector<std::uint8_t> bytes = ConfigWriter::Write(
        *ConfigTableSource::ReadDirectory(std::filesystem::path(SKIRMISH_SOURCE_DIR) / "content" / "tables"));
    return bytes;
}

// About 1 MB of rows of mixed kinds: texts, numbers, enums and lists.
const std::vector<std::uint8_t>& SyntheticFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        Config c;
        std::int32_t id = 0;
        while (true) {
            LanguageDefine l;
            l.ID = id;
            l.English = "Kill {0} enemies with a headshot in row " + std::to_string(id);
            l.CN = "用爆头击杀{0}名敌人";
            l.FR = "Tuez {0} ennemis";
            c.Language.push_back(l);
            TaskDefine t;
            t.ID = id;
            t.Type = TaskType::KillEnemy;
            t.Time = 1;
            // Cycles through 0 to 49, so row 50 is back at 0 and the values vary from row to row.
            t.RequiredNumber = id % 50;
            t.Mode = LevelType::None;
            c.Task.push_back(t);
            TowerRewardDefine r;
            r.ID = id;
            r.Round1Rewards = {GoodsType::Gold, GoodsType::Grenade};
            r.Round1Values = {100, 2};
            r.DebuffList = {BattleBuffType::BanSniperDebuff};
            c.TowerReward.push_back(r);
            BotWeaponsDefine w;
            w.ID = id;
            w.ShotWaitMin = 0.25f;
            c.BotWeapons.push_back(w);
            ++id;
            // Measuring the size means encoding everything so far, so it is done only once per 256
            // rows: first at id 256, with rows 0 to 255 in place. The body ends at 1,048,576 bytes
            // or more, and the four tables hold the same number of rows, a multiple of 256.
            if (id % 256 == 0 && ConfigWriter::EncodeBody(c).size() >= (1u << 20)) break;
        }
        return ConfigWriter::Write(c);
    }();
    return bytes;
}

void Load(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        auto config = Config::Stream2Config(bytes);
        benchmark::DoNotOptimize(config);
        // Freeing the tables is not part of loading them.
        state.PauseTiming();
        // Without this reset the tables would be freed at the end of the loop body, after timing
        // has resumed.
        config.reset();
        state.ResumeTiming();
    }
    // Turns the result into bytes per second: 100 iterations over 1,000,000 bytes count as
    // 100,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Checksum(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        auto hex = engine::Md5Hex(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(hex);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void BM_LoadSample(benchmark::State& s) {
    Load(s, SampleFile());
}
void BM_Md5Sample(benchmark::State& s) {
    Checksum(s, SampleFile());
}
void BM_LoadSynthetic1MB(benchmark::State& s) {
    Load(s, SyntheticFile());
}
void BM_Md5Synthetic1MB(benchmark::State& s) {
    Checksum(s, SyntheticFile());
}

// Wall-clock rates: a large load hashes on a second thread, whose time the calling thread's CPU time misses.
BENCHMARK(BM_LoadSample)->UseRealTime();
// The checksum runs use wall-clock time as well, so that their rates divide by the same kind of
// time as the loads.
BENCHMARK(BM_Md5Sample)->UseRealTime();
BENCHMARK(BM_LoadSynthetic1MB)->UseRealTime();
BENCHMARK(BM_Md5Synthetic1MB)->UseRealTime();

}  // namespace
