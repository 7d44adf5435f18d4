#pragma once
// The player's saved data: typed values under text keys, stored as JSON text in one SQLite table.
//
// Values: numbers, texts, booleans, enums (as numbers), lists, dictionaries and registered records (by
// field name, through the field registration; read leniently, so a field missing from a stored record
// reads its default and a stored field the record no longer has is ignored).
//
// Durability: the database runs a write-ahead journal and each Save is one transaction, so a killed
// process never leaves a torn value and never loses a save that had returned true. A Batch groups many
// saves into one transaction (all or nothing). Keys and values are always bound as SQL parameters.
//
// Failures never crash and never pass for success: a store that could not open reports it (IsOpen,
// LastError) and its saves return false; every failure is logged. A database that can only be read (a
// read-only file or folder) or that another process keeps busy does not open. A value that cannot be read
// as the asked type loads as the default, with a warning. A read that fails (an I/O error, not an absent
// key) answers "absent" to the caller but is kept in ReadError(), so that a caller deciding from absence
// can tell; inside a Batch it also discards the batch. A database found unreadable or corrupt when opening
// is logged, renamed aside (skirmish.db.corrupt-<UTC time>, kept, never deleted) and replaced by a fresh
// one; OpenNotice() then says so, for callers whose log is off.
//
// A store belongs to one thread (the main thread); it is not safe to use one store from several threads.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Debug.h"
#include "engine/reflect/Reflect.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveStore {
public:
    static constexpr const char* kFileName = "skirmish.db";

    // Opens (creating it and its folder if needed) `directory`/skirmish.db.
    explicit SaveStore(std::string directory);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Why the last operation failed; empty after a success.
    const std::string& LastError() const { return lastError_; }
    // Why the store did not open (kept while later operations fail for it); empty when it is open.
    const std::string& OpenError() const { return openError_; }
    // What opening had to do that the player should hear of (a damaged database moved aside, and where
    // to); empty when the database opened as it was.
    const std::string& OpenNotice() const { return openNotice_; }
    // Why the first read that failed since the store opened (or since ClearReadError) failed; empty
    // while every read succeeded. Reads of a store that is not open count as failed.
    const std::string& ReadError() const { return readError_; }
    void ClearReadError() { readError_.clear(); }
    const std::string& path() const { return path_; }

    // Returns true once the value is stored (inside a Batch: once it is part of the batch, which the
    // batch's end then commits or rolls back as a whole).
    template <class T>
    bool Save(std::string_view key, const T& value);
    bool Save(std::string_view key, const char* text) { return Save(key, std::string(text ? text : "")); }
    // The stored value, or `defaultValue` when the key is absent or its value does not read as T.
    template <class T>
    T Load(std::string_view key, T defaultValue = T{});
    bool KeyExists(std::string_view key);
    // Deleting an absent key succeeds.
    bool DeleteKey(std::string_view key);

    // The stored JSON text as is.
    bool SaveText(std::string_view key, std::string_view json);
    std::optional<std::string> LoadText(std::string_view key);

    // Groups the saves and deletes made while it lives into one transaction, committed when it ends
    // (or at Commit()). If any of them failed, or the scope is left by an exception, nothing of the batch
    // is kept. Batches nest: an inner one joins the outermost.
    class Batch {
    public:
        explicit Batch(SaveStore& store);
        Batch();  // on Default()
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch; true when everything in it is stored (for an inner batch: nothing failed so far).
        bool Commit();

    private:
        SaveStore& store_;
        int uncaught_;
        bool done_ = false;
    };

    // The game's store, opened on first use in Directory(); closed and forgotten by the static reset.
    static SaveStore& Default();
    // Overrides the folder of the default store (the game's --save-dir); empty goes back to the user's
    // data folder. Closes the default store so that the next use opens the new one.
    static void SetDirectory(std::string directory);
    // The override, else $XDG_DATA_HOME/skirmish, else ~/.local/share/skirmish.
    static std::string Directory();

private:
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult TryOpen();
    void Open();
    void Close();
    bool MoveAside();
    bool Fail(std::string message);
    void FailRead(std::string message, bool log = true);
    bool Step(sqlite3_stmt* statement, const char* what);
    bool BeginBatch();
    bool EndBatch(bool commit);

    std::string directory_;
    std::string path_;
    std::string lastError_;
    std::string openError_;
    std::string openNotice_;
    std::string readError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

template <class T>
bool SaveStore::Save(std::string_view key, const T& value) {
    std::string text;
    try {
        text = reflect::WriteJson(value).dump();
    } catch (const std::exception& e) {
        // nlohmann refuses text that is not UTF-8; storing it mangled would lose data quietly.
        if (batchDepth_ > 0) batchFailed_ = true;
        return Fail("Save store: the value for key '" + std::string(key) + "' cannot be stored: " + e.what());
    }
    return SaveText(key, text);
}

template <class T>
T SaveStore::Load(std::string_view key, T defaultValue) {
    std::optional<std::string> text = LoadText(key);
    if (!text) return defaultValue;
    reflect::ReadContext context(path_, std::string(key), true);
    try {
        T value = [&] {
            if constexpr (std::is_default_constructible_v<T>)
                return T{};
            else
                return defaultValue;
        }();
        reflect::ReadJsonText(*text, value, context);
        return value;
    } catch (const reflect::ContentError& e) {
        Debug::LogWarning("Save store: the value under key '" + std::string(key) +
                          "' does not read as the asked type; using the default (" + e.detail() + " at '" +
                          e.field() + "')");
    }
    return defaultValue;
}

}  // namespace engine
