// Save store costs: one save of a 200-byte record, a whole-profile save of 40 keys in one batch, and a
// load of those 40 keys. Goals (release build): one key <= 50 us, 40 keys <= 2 ms.
// The raw commit pair shows what the per-commit fsync of synchronous=FULL would cost over NORMAL in WAL
// mode on this machine; the store uses NORMAL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// The default values make a small record; MakeRecord fills in the name and levels that bring it up
// to size.
struct Profile200 {
    int id = 0;
    std::string name;
    std::vector<int> levels;
    float volume = 0.8f;
    bool autoFire = false;
};
ENGINE_RECORD(Profile200, id, name, levels, volume, autoFire);

// The folder comes from SKIRMISH_BENCH_DIR (to measure a particular disk), else the system temp folder.
std::string MakeDir() {
    const char* base = std::getenv("SKIRMISH_BENCH_DIR");
    // mkdtemp needs the six trailing X's: it overwrites them in place with a unique suffix, so the
    // returned string names the folder it created. A variable that is set but empty counts as
    // unset.
    std::string pattern =
        ((base && base[0]) ? fs::path(base) : fs::temp_directory_path()) / "skirmish-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

Profile200 MakeRecord() {
    // The name gives 120 characters and the levels 37 as compact JSON (21 digits, 14 commas, 2
    // brackets); field names and the other values make up the rest.
    Profile200 p{7, std::string(120, 'n'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0.5f, true};
    return p;
}

void BM_SaveOneRecord(benchmark::State& state) {
    const std::string dir = MakeDir();
    {
        engine::SaveStore store(dir);
        const Profile200 record = MakeRecord();
        // Measured once, before the timed loop, so the serialising done here adds nothing to the
        // save time.
        state.counters["bytes"] = static_cast<double>(engine::reflect::WriteJson(record).dump().size());
        for (auto _ : state) {
            if (!store.Save("QORV_Profile", record)) state.SkipWithError("save failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveOneRecord)->Unit(benchmark::kMicrosecond);

// Writes 10 ints, 10 floats, 10 texts, 5 lists and 5 records, 40 keys in all, inside one batch.
// The round shifts the numbers and texts: QORV_Int3 is 4 in round 1 and 5 in round 2. Lists and
// records stay the same.
void SaveProfile(engine::SaveStore& store, int round) {
    engine::SaveStore::Batch batch(store);
    for (int i = 0; i < 10; ++i) store.Save("QORV_Int" + std::to_string(i), round + i);
    for (int i = 0; i < 10; ++i)
        store.Save("QORV_Float" + std::to_string(i), 0.25f * static_cast<float>(i + round));
    for (int i = 0; i < 10; ++i)
        store.Save("QORV_Text" + std::to_string(i), std::string("player name ") + std::to_string(round));
    for (int i = 0; i < 5; ++i)
        store.Save("QORV_List" + std::to_string(i), std::vector<bool>{true, false, true, true});
    for (int i = 0; i < 5; ++i) store.Save("QORV_Record" + std::to_string(i), MakeRecord());
    if (!batch.Commit()) std::abort();
}

void BM_SaveProfileBatch40(benchmark::State& state) {
    const std::string dir = MakeDir();
    {
        // The inner scope destroys the store before its folder is removed.
        engine::SaveStore store(dir);
        int round = 0;
        for (auto _ : state) SaveProfile(store, ++round);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveProfileBatch40)->Unit(benchmark::kMicrosecond);

void BM_LoadAllKeys40(benchmark::State& state) {
    const std::string dir = MakeDir();
    {
        engine::SaveStore store(dir);
        // Fills the keys once, untimed. The loads below must use the same names, counts and types
        // as SaveProfile, and they run on the store instance that wrote them.
        SaveProfile(store, 1);
        for (auto _ : state) {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(store.Load<int>("QORV_Int" + std::to_string(i)));
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(store.Load<float>("QORV_Float" + std::to_string(i)));
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(store.Load<std::string>("QORV_Text" + std::to_string(i)));
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(store.Load<std::vector<bool>>("QORV_List" + std::to_string(i)));
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(store.Load<Profile200>("QORV_Record" + std::to_string(i)));
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadAllKeys40)->Unit(benchmark::kMicrosecond);

// One 200-byte upsert per commit straight on SQLite in WAL mode, with synchronous FULL (arg 1) or NORMAL (0).
void BM_RawCommit(benchmark::State& state) {
    const std::string dir = MakeDir();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // This setting belongs to the connection, so it is made on the same handle that runs the
    // upserts.
    sqlite3_exec(db, state.range(0) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* put = nullptr;
    // The key is fixed, so the first step inserts and later ones update that single row; the table
    // never grows. With no explicit transaction open, each step commits on its own.
    sqlite3_prepare_v2(
        db, "INSERT INTO kv VALUES ('k', ?1) ON CONFLICT (key) DO UPDATE SET value = excluded.value", -1,
        &put, nullptr);
    const std::string value(200, 'v');
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite use the buffer without copying it, so value must stay alive
        // and unchanged while it is bound.
        sqlite3_bind_text(put, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError("step failed");
        // A stepped statement must be reset before it can be bound again for the next iteration.
        sqlite3_reset(put);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(put);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_RawCommit)->ArgName("synchronousFull")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
