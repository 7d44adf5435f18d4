/*
 * Tests a key and value store kept in an SQLite file, from plain round trips to damaged, locked
 * and failing databases. Tests usually write through one store, let it close at the end of a scope
 * and read through another, so the answer has to come from disk. Failures are checked from two
 * sides: the return values and error texts, and what a later store finds in the file. The fixture
 * gives each test its own folder and resets global state afterwards. Faults come from a
 * fault-injecting SQLite layer, a second connection, overwritten bytes and a killed child process.
 */
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/StaticReset.h"
#include "tests/engine/save/FaultVfs.h"
#include "tests/support/Child.h"
#include "tests/support/Env.h"
#include "tests/support/Log.h"
#include "tests/support/PrintCase.h"
#include "tests/support/TempDir.h"

namespace {
using test_support::PrintTo;  // NOLINT(misc-unused-using-decls): gtest finds it by argument lookup

namespace fs = std::filesystem;
using engine::SaveStore;

// The numbers have gaps, so a value saved by its position in the list would not pass for its
// number: Weapon is second but counts as 3.
enum class GoodsType { Gold = 0, Weapon = 3, Prop = 4 };
ENGINE_ENUM(GoodsType, Gold, Weapon, Prop);

// The defaults matter: a field missing from a stored record is read as the default given here.
struct TaskState {
    int id = 0;
    bool done = false;
    std::string title = "untitled";
    GoodsType reward = GoodsType::Gold;
};
ENGINE_RECORD(TaskState, id, done, title, reward);

// Combines the harder shapes in one record: lists of records, of enums and of lists, and an engine
// vector.
struct LevelSingleData {
    int level = 1;
    float difficulty = 1.0f;
    std::vector<TaskState> tasks;
    std::vector<GoodsType> drops;
    std::vector<std::vector<int>> waves;
    engine::Vector3 spawn;
};
ENGINE_RECORD(LevelSingleData, level, difficulty, tasks, drops, waves, spawn);

class SaveStoreTest : public ::testing::Test {
protected:
    // The default store and its folder are global, so without this reset one test's choice would
    // reach the next.
    void TearDown() override { engine::StaticReset::RunAll(); }
    fs::path dbPath() const { return fs::path(dir_) / SaveStore::kFileName; }

    test_support::QuietLog quiet_;
    test_support::TempDir temp_{"skirmish-save"};
    // Refers to the path held by temp_, so it must stay declared after it.
    const std::string& dir_ = temp_.path();
};

// Saves in one store, closes it, then loads from a second one, so a value held only in memory
// would not pass. The two values are compared as JSON because the test's records define no
// equality operator.
template <class T>
void ExpectRoundTrip(const std::string& dir, const std::string& key, const T& value) {
    {
        SaveStore store(dir);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next value.
        ASSERT_TRUE(store.Save(key, value)) << key << ": " << store.LastError();
    }
    SaveStore reopened(dir);
    EXPECT_TRUE(reopened.KeyExists(key)) << key;
    EXPECT_EQ(engine::reflect::WriteJson(reopened.Load<T>(key)), engine::reflect::WriteJson(value)) << key;
}

TEST_F(SaveStoreTest, EveryValueKindRoundTripsAcrossReopening) {
    // The lowest 32-bit value. It is written as a subtraction because 2147483648 does not fit an
    // int, so the negated literal would have a wider type.
    ExpectRoundTrip(dir_, "QORV_CurrentLevel", std::int32_t{-2147483647 - 1});
    // This is 2 to the power 53 plus 1, the first whole number a double cannot hold. Passing
    // through a double anywhere would change it.
    ExpectRoundTrip(dir_, "QORV_LastCloseAppTime", std::int64_t{9007199254740993});
    ExpectRoundTrip(dir_, "QORV_MusicVolume", 0.3f);
    ExpectRoundTrip(dir_, "QORV_AutoFire", true);
    ExpectRoundTrip(dir_, "QORV_PlayerName", std::string("O'Brien \"Ñandú\" 中文 🎯"));
    ExpectRoundTrip(dir_, "empty", std::string());
    {
        SaveStore store(dir_);
        // A string literal is a pointer, which converts to bool without a word. It must be stored
        // as text all the same.
        ASSERT_TRUE(store.Save("literal", "plain text"));
        EXPECT_EQ(store.Load<std::string>("literal"), "plain text");
    }
    ExpectRoundTrip(dir_, "enum", GoodsType::Prop);
    ExpectRoundTrip(dir_, "bools", std::vector<bool>{true, false, false, true});
    ExpectRoundTrip(
        dir_, "records",
        std::vector<TaskState>{{1, true, "a", GoodsType::Weapon}, {2, false, "", GoodsType::Gold}});
    // Covers a negative key, and a record left entirely at its defaults.
    ExpectRoundTrip(dir_, "intToRecord",
                    std::map<int, TaskState>{{-1, {7, true, "x", GoodsType::Prop}}, {12, {}}});
    ExpectRoundTrip(dir_, "enumToRecord",
                    std::map<GoodsType, TaskState>{{GoodsType::Weapon, {3, false, "w", GoodsType::Weapon}}});
    ExpectRoundTrip(dir_, "enumToBool",
                    std::map<GoodsType, bool>{{GoodsType::Gold, true}, {GoodsType::Prop, false}});
    ExpectRoundTrip(dir_, "intToInt", std::map<int, int>{{2, 20}, {10, 100}});
    // With a single entry the unordered map has only one possible order, so comparing the JSON
    // text is reliable.
    ExpectRoundTrip(dir_, "enumToInt", std::unordered_map<GoodsType, int>{{GoodsType::Weapon, 5}});
    // The empty list in the middle of waves must survive as an entry of its own and not be
    // dropped.
    ExpectRoundTrip(dir_, "DebugLevelData",
                    LevelSingleData{4,
                                    2.5f,
                                    {{1, true, "t", GoodsType::Prop}},
                                    {GoodsType::Weapon, GoodsType::Gold},
                                    {{1, 2}, {}, {3}},
                                    {1, 2, 3}});
}

TEST_F(SaveStoreTest, AbsentKeysLoadTheDefaultAndDeleteQuietly) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    EXPECT_EQ(store.Load<int>("missing", 42), 42);
    EXPECT_FALSE(store.KeyExists("missing"));
    // Deleting a key that is not there counts as success, since the key is absent afterwards
    // either way.
    EXPECT_TRUE(store.DeleteKey("missing"));
    ASSERT_TRUE(store.Save("k", 5));
    // A second save under the same key replaces the value.
    ASSERT_TRUE(store.Save("k", 6));
    EXPECT_EQ(store.Load<int>("k"), 6);
    EXPECT_TRUE(store.DeleteKey("k"));
    EXPECT_FALSE(store.KeyExists("k"));
    EXPECT_EQ(store.Load<int>("k", -1), -1);
}

TEST_F(SaveStoreTest, RecordsAreStoredByFieldName) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.Save("task", TaskState{9, true, "win", GoodsType::Weapon}));
    // Enums are written as their numbers, so Weapon appears as 3. Parsing both sides makes field
    // order and spacing irrelevant.
    EXPECT_EQ(engine::reflect::Json::parse(*store.LoadText("task")),
              engine::reflect::Json::parse(R"({"id": 9, "done": true, "title": "win", "reward": 3})"));

    // Written by another build: a field this one lacks, and one this one added is missing.
    ASSERT_TRUE(store.SaveText("task", R"({"id": 4, "reward": "Prop", "retiredField": [1, 2]})"));
    test_support::LogCapture log;
    // The default passed in applies to the value as a whole, when it is absent or unreadable. Here
    // the record exists, so its missing fields take the defaults of the type: done is false and
    // title is untitled. The reward also shows that an enum stored by name is accepted.
    const TaskState t =
        store.Load<TaskState>("task", TaskState{99, true, "passed default", GoodsType::Weapon});
    EXPECT_EQ(t.id, 4);
    EXPECT_EQ(t.reward, GoodsType::Prop);
    EXPECT_FALSE(t.done);
    EXPECT_EQ(t.title, "untitled");
    // Unknown and missing fields are normal between builds, so they must not fill the log.
    EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty());
}

TEST_F(SaveStoreTest, MissingRecordLoadsAsEmptyOptional) {
    SaveStore store(dir_);
    // An optional lets a caller tell that nothing was stored from a record that happens to hold
    // defaults.
    EXPECT_FALSE(store.Load<std::optional<TaskState>>("none").has_value());
    ASSERT_TRUE(store.Save("some", std::optional<TaskState>(TaskState{3})));
    EXPECT_EQ(store.Load<std::optional<TaskState>>("some")->id, 3);
}

// A stored text that suits neither of the types loaded in the test below; name becomes the test's
// suffix.
struct Unreadable {
    const char* name;
    const char* stored;
};

class SaveStoreUnreadable : public SaveStoreTest, public ::testing::WithParamInterface<Unreadable> {};

// The same text is loaded once as a record and once as a small integer. Both must give back the
// default passed in, and each failed load logs exactly one warning that names the key.
TEST_P(SaveStoreUnreadable, LoadsTheDefaultAndLogsAWarning) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.SaveText("v", GetParam().stored));
    test_support::LogCapture log;
    const TaskState t = store.Load<TaskState>("v", TaskState{77});
    EXPECT_EQ(t.id, 77);
    const auto n = store.Load<std::int8_t>("v", std::int8_t{-5});
    EXPECT_EQ(n, -5);
    ASSERT_EQ(log.Messages(engine::LogType::Warning).size(), 2u);
    EXPECT_NE(log.Messages(engine::LogType::Warning)[0].find("'v'"), std::string::npos)
        << log.Messages(engine::LogType::Warning)[0];
}

// The rows range from broken JSON, through valid JSON of the wrong kind, to records with a single
// bad field. One bad field rejects the whole record: 1e12 does not fit the int id, so the load
// gives 77 and not a partly filled record.
INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreUnreadable,
                         ::testing::Values(Unreadable{"Malformed", "{\"id\": "},
                                           Unreadable{"Text", "\"seven\""}, Unreadable{"List", "[1, 2]"},
                                           Unreadable{"Null", "null"},
                                           Unreadable{"WrongFieldType", R"({"id": "nine"})"},
                                           Unreadable{"OutOfRange", R"({"id": 1e12})"},
                                           Unreadable{"UnknownEnumName", R"({"reward": "Diamond"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
    // The length 10 is given for the text with a zero byte, 3 + 1 + 6 characters, since a plain
    // literal would end at that byte. The empty text takes part both as a key and as a value.
    const std::vector<std::string> texts{
        "'; DROP TABLE kv; --",         "x' OR '1'='1", "\"); DELETE FROM kv; --", "", "line\nbreak\ttab",
        std::string("nul\0inside", 10), "%_*?\\"};
    SaveStore store(dir_);
    // Each key holds the next text in the list and the last wraps round to the first, so a mix-up
    // between keys shows as a wrong value.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(store.Save(texts[i], texts[(i + 1) % texts.size()]));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.Load<std::string>(texts[i], "absent"), texts[(i + 1) % texts.size()]) << i;
    }
    // Pasted into an SQL statement, this key would form a condition true for every row and delete
    // them all. The other key must still be there afterwards.
    EXPECT_TRUE(store.DeleteKey("x' OR '1'='1"));
    EXPECT_FALSE(store.KeyExists("x' OR '1'='1"));
    EXPECT_TRUE(store.KeyExists("'; DROP TABLE kv; --"));
}

TEST_F(SaveStoreTest, BatchIsOneTransactionAllOrNothing) {
    SaveStore store(dir_);
    {
        SaveStore::Batch batch(store);
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(store.Save("key" + std::to_string(i), i));
        {
            // A batch inside another joins it. The inner one ends without a Commit call, and its
            // save is still kept with the outer batch.
            SaveStore::Batch inner(store);
            ASSERT_TRUE(store.Save("inner", true));
        }
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(store.Load<int>("key39", -1), 39);
    EXPECT_TRUE(store.Load<bool>("inner"));

    test_support::LogCapture log;
    {
        SaveStore::Batch batch(store);
        ASSERT_TRUE(store.Save("key0", 1000));
        EXPECT_FALSE(store.Save("bad", std::string("\xff\xfe not text")));  // not UTF-8: refused, not mangled
        // This save is fine in itself but is refused, because an earlier failure in the batch has
        // already doomed it. Commit then reports false, and key0 goes back from 1000 to 0.
        EXPECT_FALSE(store.Save("key1", 1001));
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(store.Load<int>("key0"), 0) << "a failed batch keeps nothing";
    EXPECT_FALSE(store.KeyExists("bad"));
    EXPECT_FALSE(log.Messages(engine::LogType::Error).empty());

    // The exception leaves the scope before any Commit, so the batch's destructor has to discard
    // the save. key2 keeps the 2 from the first batch.
    try {
        SaveStore::Batch batch(store);
        ASSERT_TRUE(store.Save("key2", 2000));
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.Load<int>("key2"), 2) << "a batch left by an exception keeps nothing";
    EXPECT_TRUE(store.Save("key3", 3000)) << "the store works after a discarded batch";
    EXPECT_EQ(store.Load<int>("key3"), 3000);
}

// A stored item whose every part is derived from its number, so a torn value shows.
struct Item {
    int n = 0;
    std::string payload;
    std::vector<int> copies;
};
ENGINE_RECORD(Item, n, payload, copies);

// For n = 27 the payload is 227 letters b, since 200 + 27 is 227 and 27 % 26 is 1, and copies
// holds 27 ten times, since 27 % 17 is 10. Neighbouring numbers differ in every derived part, so a
// mixture of two items is noticed.
Item MakeItem(int n) {
    return Item{n, std::string(200 + n % 50, static_cast<char>('a' + n % 26)), std::vector<int>(n % 17, n)};
}

TEST_F(SaveStoreTest, KilledWriterLosesNoCompletedSaveAndTearsNoValue) {
    // The child saves item n, then the counter, and only then reports n through the pipe. A
    // reported number therefore means that both saves had returned success. The loop's limit is
    // far beyond what is needed, so the child is normally still writing when it is killed.
    const auto child = test_support::ForkReporting([&](int report) {
        SaveStore store(dir_);
        for (int n = 0; n < 1000000; ++n) {
            // _exit ends the forked copy at once, without running the exit handlers it inherited
            // from the test program.
            if (!store.Save("item/" + std::to_string(n), MakeItem(n)) || !store.Save("counter", n)) _exit(3);
            if (write(report, &n, sizeof n) != sizeof n) _exit(4);
        }
    });
    ASSERT_GT(child.pid, 0);
    int reported = -1;
    int n = 0;
    while (reported < 400 && read(child.reports, &n, sizeof n) == sizeof n) reported = n;
    ASSERT_TRUE(test_support::KillAndReap(child.pid));
    // Numbers reported between the last read and the kill are still in the pipe, and those saves
    // must be found as well.
    reported = test_support::LastReport(child.reports, reported);
    ASSERT_GE(reported, 400);

    SaveStore store(dir_);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    const int counter = store.Load<int>("counter", -1);
    // The counter may be ahead of the last report, as the child can die between saving it and
    // writing to the pipe.
    EXPECT_GE(counter, reported);
    // Goes one past the counter, because an item is saved before its counter. That extra item may
    // be absent, but if it is there it must be whole.
    for (int i = 0; i <= counter + 1; ++i) {
        const std::string key = "item/" + std::to_string(i);
        if (i > counter && !store.KeyExists(key)) break;
        // The default has n = -1, which no real item has, so a missing or unreadable item fails
        // the first comparison.
        const Item got = store.Load<Item>(key, Item{-1, {}, {}});
        const Item want = MakeItem(i);
        ASSERT_EQ(got.n, want.n) << key;
        ASSERT_EQ(got.payload, want.payload) << key;
        ASSERT_EQ(got.copies, want.copies) << key;
    }
}

// Garbage is a file that was never a database. TrashedPages is a real database whose start is
// intact while later pages are overwritten, so it cannot be recognised by its header alone.
enum class Damage { Garbage, TrashedPages };

class SaveStoreCorrupt : public SaveStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SaveStoreCorrupt, IsMovedAsideReportedAndReplaced) {
    if (GetParam() == Damage::Garbage) {
        std::ofstream out(dbPath(), std::ios::binary);
        // The fixed seed gives the same bytes on every run.
        std::mt19937 rng(7);
        for (int i = 0; i < 16384; ++i) out.put(static_cast<char>(rng()));
    } else {
        {
            SaveStore store(dir_);
            // 300 values of 300 bytes come to about 90,000 bytes, which takes the file past the
            // 32,768 checked below.
            for (int i = 0; i < 300; ++i)
                ASSERT_TRUE(store.Save("k" + std::to_string(i), std::string(300, 'v')));
        }
        ASSERT_GT(fs::file_size(dbPath()), 8u * 4096u);
        // Opening for both reading and writing keeps the existing content; output alone would
        // empty the file.
        std::fstream f(dbPath(), std::ios::binary | std::ios::in | std::ios::out);
        // Leaves the first 4096 bytes alone and overwrites the next 16,384, ending at 20,480, well
        // inside the file.
        f.seekp(4096);
        for (int i = 0; i < 4 * 4096; ++i) f.put(static_cast<char>(0xA5));
    }

    test_support::LogCapture log;
    SaveStore store(dir_);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    ASSERT_FALSE(log.Messages(engine::LogType::Error).empty());
    EXPECT_NE(log.Messages(engine::LogType::Error)[0].find("moved"), std::string::npos)
        << log.Messages(engine::LogType::Error)[0];

    std::vector<fs::path> aside;
    // Finds the files set aside by their name. A write-ahead log moved along with the database is
    // left out, so exactly one must remain.
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().starts_with(std::string(SaveStore::kFileName) + ".corrupt-") &&
            e.path().extension() != ".db-wal")
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_GE(fs::file_size(aside[0]), 16384u) << "the old database is kept whole";
    EXPECT_NE(log.Messages(engine::LogType::Error)[0].find(aside[0].filename().string()), std::string::npos);

    // Said apart from the log too, for callers whose log is off.
    EXPECT_NE(store.OpenNotice().find(aside[0].filename().string()), std::string::npos) << store.OpenNotice();

    EXPECT_FALSE(store.KeyExists("k1"));
    ASSERT_TRUE(store.Save("fresh", 1));
    // The notice belongs to the opening that moved the file. A later store finds a good database
    // and has nothing to tell.
    SaveStore again(dir_);
    EXPECT_EQ(again.Load<int>("fresh"), 1);
    EXPECT_EQ(again.OpenNotice(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreCorrupt, ::testing::Values(Damage::Garbage, Damage::TrashedPages));

TEST_F(SaveStoreTest, UnwritableFolderReportsFailureAndNeverClaimsASave) {
    const fs::path blocker = fs::path(dir_) / "file";
    std::ofstream(blocker) << "x";
    test_support::LogCapture log;
    SaveStore store((blocker / "skirmish").string());  // a folder cannot be made inside a file
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_FALSE(log.Messages(engine::LogType::Error).empty());
    // Each write must report failure, and each read must act as if the key were absent and give
    // the caller's default.
    EXPECT_FALSE(store.Save("k", 1));
    EXPECT_FALSE(store.DeleteKey("k"));
    EXPECT_FALSE(store.KeyExists("k"));
    EXPECT_EQ(store.Load<int>("k", 8), 8);
    // A batch can be made on a store that is not open, but nothing in it succeeds, not even the
    // Commit.
    SaveStore::Batch batch(store);
    EXPECT_FALSE(store.Save("k", 2));
    EXPECT_FALSE(batch.Commit());
}

// A database that opens but could not keep a save, or that another process holds, must not pass for open,
// and must never be taken for damage and moved aside: it is good, only out of reach for now.
struct UnusableCase {
    const char* name;
    // Makes the store at `dir` unusable; the returned object keeps it so while it lives.
    std::function<std::shared_ptr<void>(const std::string& dir)> make;
    // A piece of text that both LastError and OpenError must contain.
    const char* reason;
};

class SaveStoreUnusable : public SaveStoreTest, public ::testing::WithParamInterface<UnusableCase> {};

// Stores a value, makes the database unusable, checks that opening fails without touching it, then
// lifts the obstacle and expects the value again. The last step shows that the failed store left
// the database as it was.
TEST_P(SaveStoreUnusable, DoesNotOpenSaysWhyAndKeepsTheDatabase) {
    {
        SaveStore first(dir_);
        ASSERT_TRUE(first.Save("QORV_CurrentLevel", 7));
    }
    {
        // Declared before the store so that it is destroyed after it; the fault layer has to
        // outlive every store that uses it.
        std::shared_ptr<void> hold = GetParam().make(dir_);
        test_support::LogCapture log;
        SaveStore store(dir_);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_NE(store.LastError().find(GetParam().reason), std::string::npos) << store.LastError();
        EXPECT_EQ(store.OpenNotice(), "");
        // More calls fail here before OpenError is checked, so it has to keep the first reason and
        // not follow the latest error.
        EXPECT_FALSE(store.Save("QORV_CurrentLevel", 1));
        EXPECT_FALSE(store.KeyExists("QORV_CurrentLevel"));
        // Kept for whoever reports it later, whatever failed since.
        EXPECT_NE(store.OpenError().find(GetParam().reason), std::string::npos) << store.OpenError();
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
    SaveStore after(dir_);
    ASSERT_TRUE(after.IsOpen()) << after.LastError();
    EXPECT_EQ(after.Load<int>("QORV_CurrentLevel"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveStoreUnusable,
    ::testing::Values(
        UnusableCase{"ReadOnly",
                     [](const std::string&) {
                         // Constructing the layer makes it SQLite's default, so the store opened
                         // next goes through it. The pointer to void still destroys it as a
                         // FaultVfs, which unregisters it.
                         auto vfs = std::make_shared<testsave::FaultVfs>();
                         vfs->readOnly = true;
                         return std::shared_ptr<void>(vfs);
                     },
                     "can only be read"},
        // Another connection holding the database exclusively, as a second copy of the game would.
        UnusableCase{"Busy",
                     [](const std::string& dir) {
                         sqlite3* other = nullptr;
                         const std::string path = (fs::path(dir) / SaveStore::kFileName).string();
                         EXPECT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
                         EXPECT_EQ(sqlite3_exec(other,
                                                "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                "INSERT INTO kv VALUES ('held', '1');",
                                                nullptr, nullptr, nullptr),
                                   SQLITE_OK);
                         // The inserted row is rolled back before the connection closes, so the
                         // database is unchanged when the test opens it again.
                         return std::shared_ptr<void>(other, [](sqlite3* db) {
                             sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                             sqlite3_close(db);
                         });
                     },
                     "busy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, AFileWhereTheFolderShouldBeIsNamedAsSuch) {
    const fs::path file = fs::path(dir_) / "saves";
    std::ofstream(file) << "not a folder";
    SaveStore store(file.string());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.LastError().find("is a file, not a folder"), std::string::npos) << store.LastError();
    // The file in the way must be left alone, not deleted to make room for a folder.
    EXPECT_TRUE(fs::is_regular_file(file));
}

// A read that fails is not an absent key: callers deciding from absence (a new player?) must be able to
// tell, and a batch that read must not store what it built on a failed read.
TEST_F(SaveStoreTest, AFailedReadIsKeptApartFromAnAbsentKey) {
    // Has to exist before the store opens, to be the layer it uses, and being declared first it
    // also goes last.
    testsave::FaultVfs vfs;
    SaveStore store(dir_);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    ASSERT_TRUE(store.Save("present", 3));
    EXPECT_FALSE(store.KeyExists("absent"));
    EXPECT_EQ(store.LoadText("absent"), std::nullopt);
    EXPECT_EQ(store.ReadError(), "") << "an absent key is no error";

    // Takes effect on the store that is already open, because the layer looks at the flag on each
    // read.
    vfs.failReads = true;
    EXPECT_FALSE(store.KeyExists("present"));
    EXPECT_NE(store.ReadError().find("'present'"), std::string::npos) << store.ReadError();
    EXPECT_EQ(store.LoadText("present"), std::nullopt);
    // By its result alone, this looks just like an absent key. Only ReadError tells the two apart.
    EXPECT_EQ(store.Load<int>("present", -1), -1);
    {
        SaveStore::Batch batch(store);
        (void)store.KeyExists("present");
        // The result of this save is ignored on purpose. The failed read before it must be enough
        // to make Commit refuse, and the key is checked again once reads work.
        store.Save("written", 1);
        EXPECT_FALSE(batch.Commit());
    }
    vfs.failReads = false;

    EXPECT_FALSE(store.ReadError().empty()) << "kept until cleared";
    store.ClearReadError();
    EXPECT_EQ(store.ReadError(), "");
    EXPECT_TRUE(store.KeyExists("present"));
    EXPECT_FALSE(store.KeyExists("written"));
    EXPECT_EQ(store.ReadError(), "");

    // A store that never opened must also record an error when it is read, or each key would seem
    // merely absent.
    std::ofstream(fs::path(dir_) / "file-not-folder") << "x";
    SaveStore unopened((fs::path(dir_) / "file-not-folder").string());
    ASSERT_FALSE(unopened.IsOpen());
    EXPECT_FALSE(unopened.KeyExists("present"));
    EXPECT_NE(unopened.ReadError().find("not open"), std::string::npos) << unopened.ReadError();
}

TEST_F(SaveStoreTest, DefaultStoreOpensInTheConfiguredFolderAndResets) {
    const std::string saveDir = dir_ + "/nested/saves";
    // Neither folder of the nested path exists yet; opening the default store has to create them.
    SaveStore::SetDirectory(saveDir);
    EXPECT_EQ(SaveStore::Directory(), saveDir);
    ASSERT_TRUE(SaveStore::Default().Save("QORV_PlayerIcon", 3));
    EXPECT_TRUE(fs::exists(fs::path(saveDir) / SaveStore::kFileName));
    {
        // Without an argument the batch works on the default store. It ends normally with no
        // Commit call and its save is still kept, as the 44 read at the end shows.
        SaveStore::Batch batch;
        EXPECT_TRUE(SaveStore::Default().Save("QORV_PlayerCountry", 44));
    }
    // Forgets both the default store and the folder set above, so the next Directory call falls
    // back to the environment.
    engine::StaticReset::RunAll();

    {
        const test_support::ScopedEnv xdg("XDG_DATA_HOME", (dir_ + "/xdg").c_str());
        EXPECT_EQ(SaveStore::Directory(), dir_ + "/xdg/skirmish");
        EXPECT_FALSE(SaveStore::Default().KeyExists("QORV_PlayerIcon"));
        // Drops the store opened in the environment's folder before the variable is restored and
        // another folder is set.
        engine::StaticReset::RunAll();
    }

    SaveStore::SetDirectory(saveDir);
    // The first default store was closed by the reset, so these values come from the file it left
    // in saveDir.
    EXPECT_EQ(SaveStore::Default().Load<int>("QORV_PlayerIcon"), 3);
    EXPECT_EQ(SaveStore::Default().Load<int>("QORV_PlayerCountry"), 44);
}

}  // namespace
