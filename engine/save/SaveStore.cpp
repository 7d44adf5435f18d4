/*
 * Keeps text values under text keys in one SQLite database and decides what happens when that
 * database is missing, busy, damaged or unwritable. Opening goes from Open to TryOpen, with a
 * single retry once MoveAside has renamed a damaged file; a null db_ afterwards marks the store
 * unusable, and reads and writes test it before touching SQLite. TryOpen prepares the statements
 * once, StatementUse lends them to one operation at a time, and Close frees them. Batches share
 * batchDepth_ and batchFailed_ with the reads and writes, so one failure turns the outermost
 * commit into a rollback.
 */
#include "engine/save/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/StaticReset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Extended codes keep the primary code in the low byte, so the mask lets the detailed forms match
// too: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's message, with the operating system's reason when it has one ("unable to open database file"
// alone does not say whether the folder is missing or cannot be written).
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
        // The system error belongs to the latest failure on this connection, so the text has to be
        // built before another SQLite call or the close.
        if (const int sys = sqlite3_system_errno(db); sys != 0)
            text += " (" + std::system_category().message(sys) + ")";
    }
    return text;
}

// Resets a cached statement however the step ended, so that it never holds a read transaction open.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        // BindText binds without copying, so the statement would otherwise keep pointers into the
        // caller's key and value after they are gone.
        sqlite3_clear_bindings(statement);
    }
};

// SQLITE_STATIC makes SQLite read the caller's bytes in place: the text must stay alive and
// unchanged until the statement is reset. The size is checked first because the API takes an int,
// and a larger size would be cut by the cast.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

// Runs a pragma or statement and keeps the first column of its first row.
int ExecFirst(sqlite3* db, const char* sql, std::string* first) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && first) {
        // The text belongs to the statement and is lost at the next step, so it is copied before
        // the remaining rows are run through. When there is no row, `first` keeps what it held.
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *first = text ? reinterpret_cast<const char*>(text) : "";
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Gives a UTC time of 16 characters (8 for the date, T, 6 for the time, Z) without colons, for use
// in a file name. It resolves to one second, so two calls can return the same text.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

// A relative XDG_DATA_HOME is ignored, as it would make the folder depend on the working
// directory. With XDG_DATA_HOME=/data the result is /data/skirmish; with only HOME=/h it is
// /h/.local/share/skirmish. An unset or empty HOME falls back to the password database, and an
// empty result is left for Open to report.
std::string UserDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "skirmish").string();
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return home.empty() ? std::string() : (fs::path(home) / ".local" / "share" / "skirmish").string();
}

// The mutex guards the folder override and the pointer to the store, not the work done through a
// store already handed out.
struct DefaultState {
    std::mutex mutex;
    std::string directory;
    std::unique_ptr<SaveStore> store;
};

// A function-local static is built on first call, so the state exists even when another static's
// initialiser is the first to ask for it.
DefaultState& Defaults() {
    static DefaultState state;
    return state;
}

// Destroying the store rolls back a batch still open on it and closes the database. The folder
// override goes too, so the next Default() starts again from the user's data folder.
const StaticReset kResetDefault([] {
    auto& s = Defaults();
    std::lock_guard lock(s.mutex);
    s.store.reset();
    s.directory.clear();
});

}  // namespace

SaveStore::SaveStore(std::string directory) : directory_(std::move(directory)) {
    Open();
    // Later failures overwrite lastError_, so the reason for not opening gets a copy of its own.
    if (!db_) openError_ = lastError_;
}

SaveStore::~SaveStore() {
    while (batchDepth_ > 0) EndBatch(false);
    // Open batches are unwound first, since the rollback needs both its prepared statement and the
    // connection.
    Close();
}

// Returns false so that a caller can record, log and leave with a single `return Fail(...)`.
bool SaveStore::Fail(std::string message) {
    lastError_ = std::move(message);
    Debug::LogError(lastError_);
    return false;
}

// Leaves db_ set only when TryOpen succeeded. Damage gets one retry on a fresh file; a second
// Corrupt result is reported like any other failure, so the store cannot keep renaming files in a
// loop.
void SaveStore::Open() {
    if (directory_.empty()) {
        Fail("Save store: no folder to keep saves in (neither XDG_DATA_HOME nor HOME is set)");
        return;
    }
    const fs::path dir(directory_);
    path_ = (dir / kFileName).string();
    std::error_code ec;
    // Checked before creating folders so that the message can say a file is in the way, rather
    // than give the system's more general reason.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        Fail("Save store: the save folder '" + directory_ +
             "' is a file, not a folder; nothing will be saved");
        return;
    }
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        Fail("Save store: cannot create the save folder '" + directory_ +
             "': " + (ec ? ec.message() : std::string("not a folder")) + "; nothing will be saved");
        return;
    }
    OpenResult result = TryOpen();
    if (result == OpenResult::Corrupt) {
        // The connection has to be closed before its files are renamed, and TryOpen needs db_ and
        // the statement slots empty.
        Close();
        if (!MoveAside()) return;
        result = TryOpen();
    }
    if (result != OpenResult::Ok) {
        const std::string reason = lastError_;
        // SQLite usually hands back a connection even when opening fails, and TryOpen may also
        // stop half way. Without this close db_ would stay set and IsOpen() would answer true.
        Close();
        Fail("Save store: cannot open '" + path_ + "': " + reason + "; nothing will be saved");
    }
}

// Fills db_ and the statements step by step and leaves the reason in lastError_ on failure. It
// does not clean up after itself: Open closes whatever was reached.
SaveStore::OpenResult SaveStore::TryOpen() {
    lastError_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failWith = [&](int code, std::string what) {
        // Busy is another process's doing, never damage: the database must not be moved aside for it.
        if (IsBusy(code)) {
            lastError_ =
                what + ": the database is busy: another process is using it (" + ErrorText(db_, code) + ")";
            return OpenResult::Failed;
        }
        lastError_ = what + ": " + ErrorText(db_, code);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return failWith(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    // SQLite falls back to reading when the file (or the journal beside it) cannot be written, and says
    // nothing until the first save fails: every save of the run would then be lost quietly.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the database can only be read (the file or its folder is read-only)";
        return OpenResult::Failed;
    }

    std::string mode;
    if ((rc = ExecFirst(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failWith(rc, "journal");
    if (mode != "wal") {
        lastError_ = "the write-ahead journal is not available (journal mode '" + mode + "')";
        return OpenResult::Failed;
    }
    // In WAL mode NORMAL syncs at checkpoints rather than at every commit: a committed save survives
    // the process being killed (the journal is in the OS's hands), and only a power loss can take back
    // the last commits, never tear one. FULL would add an fsync to every save.
    if ((rc = ExecFirst(db_, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK)
        return failWith(rc, "synchronous");
    std::string check;
    if ((rc = ExecFirst(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return failWith(rc, "check");
    if (check != "ok") {
        lastError_ = "integrity check failed: " + check;
        return OpenResult::Corrupt;
    }
    // Must run before the statements are prepared, because SQLite resolves table names while
    // preparing and would refuse them on a new, empty database.
    rc = ExecFirst(
        db_,
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
        nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "create table");

    const struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&put_,
         "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value"},
        {&get_, "SELECT value FROM kv WHERE key = ?1"},
        {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
        {&del_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    // If one statement fails, the later slots stay null, which Close accepts because finalizing
    // null does nothing.
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return failWith(rc, "prepare");
    }
    return OpenResult::Ok;
}

void SaveStore::Close() {
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // unfinalized. Nulling the slots and db_ makes a second call harmless.
    for (sqlite3_stmt** s : {&put_, &get_, &has_, &del_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SaveStore::MoveAside() {
    const std::string stamp = UtcStamp();
    std::string target = path_ + ".corrupt-" + stamp;
    std::error_code ec;
    // Two moves within the same second would get the same name and the rename would replace the
    // earlier copy, so a number is added: the second becomes "...-2", the third "...-3".
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    const std::string reason = lastError_;
    // The main file goes first. If it cannot be moved, the journal files stay beside it, where
    // they still belong together.
    fs::rename(path_, target, ec);
    if (ec) {
        Fail("Save store: '" + path_ + "' is not a usable database (" + reason +
             ") and cannot be moved aside: " + ec.message() + "; nothing will be saved");
        return false;
    }
    // The journal files belong to the old database; a fresh one must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite finds a journal by adding the suffix to the database's name, so the moved files
        // take the new name as their stem and remain a matching set.
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    // Kept apart from lastError_, which the following TryOpen clears.
    openNotice_ = "Save store: '" + path_ + "' is not a usable database (" + reason + "); it was moved to '" +
                  target + "' and a fresh save database was started";
    Debug::LogError(openNotice_);
    return true;
}

// Records a failed read in two places: readError_ keeps the first one until it is cleared, while
// lastError_ follows the latest.
void SaveStore::FailRead(std::string message, bool log) {
    if (readError_.empty()) readError_ = message;
    // A batch that read-modify-writes must not store what it built on a value it could not read.
    if (batchDepth_ > 0) batchFailed_ = true;
    if (log) {
        Fail(std::move(message));
    } else {
        lastError_ = std::move(message);
    }
}

bool SaveStore::Step(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    // Both results count as success, a row or completion; the error text is taken here, before the
    // caller's StatementUse resets the statement.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Fail(std::string("Save store: ") + what + " failed in '" + path_ + "': " + ErrorText(db_, rc));
    return false;
}

// Outside a batch the statement is its own transaction, so a true result means it has been
// committed. Inside one, a failure also marks the batch, so its end cannot commit the saves that
// did work.
bool SaveStore::SaveText(std::string_view key, std::string_view json) {
    if (batchDepth_ > 0 && batchFailed_) {
        // The batch is already lost; writing more of it would only be rolled back.
        return Fail("Save store: key '" + std::string(key) +
                    "' not saved: an earlier save of the same batch failed");
    }
    bool ok = false;
    if (!db_) {
        Fail("Save store: key '" + std::string(key) + "' not saved: the store is not open ('" + path_ + "')");
    } else {
        StatementUse use{put_};
        if (!BindText(put_, 1, key) || !BindText(put_, 2, json))
            Fail("Save store: key '" + std::string(key) + "' not saved: the value is too large");
        else
            ok = Step(put_, "saving a key");
    }
    if (!ok && batchDepth_ > 0) batchFailed_ = true;
    if (ok) lastError_.clear();
    return ok;
}

// An absent key and a failed read both give nullopt; only the failed read goes through FailRead.
// On the same connection, a read inside a batch sees what that batch has already written.
std::optional<std::string> SaveStore::LoadText(std::string_view key) {
    if (!db_) {
        FailRead("Save store: key '" + std::string(key) + "' not read: the store is not open ('" + path_ +
                 "')");
        return std::nullopt;
    }
    StatementUse use{get_};
    if (!BindText(get_, 1, key)) {
        FailRead("Save store: key '" + std::string(key) + "' not read: the key is too large");
        return std::nullopt;
    }
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        // The size is asked for after the text, so it counts the bytes of the form just returned.
        // Building the string with it keeps embedded zero bytes, and the copy is made before
        // StatementUse resets the statement.
        const int size = sqlite3_column_bytes(get_, 0);
        return std::string(text ? text : "", static_cast<std::size_t>(size));
    }
    if (rc != SQLITE_DONE)
        FailRead("Save store: reading key '" + std::string(key) + "' failed in '" + path_ +
                 "': " + ErrorText(db_, rc));
    return std::nullopt;
}

bool SaveStore::KeyExists(std::string_view key) {
    if (!db_) {
        FailRead("Save store: key '" + std::string(key) + "' not looked up: the store is not open ('" +
                 path_ + "')");
        return false;
    }
    StatementUse use{has_};
    if (!BindText(has_, 1, key)) {
        FailRead("Save store: key '" + std::string(key) + "' not looked up: the key is too large");
        return false;
    }
    const int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        FailRead("Save store: looking up key '" + std::string(key) + "' failed in '" + path_ +
                 "': " + ErrorText(db_, rc));
    // A failed lookup also answers false, so a caller about to act on absence has to look at
    // ReadError() as well.
    return rc == SQLITE_ROW;
}

bool SaveStore::DeleteKey(std::string_view key) {
    bool ok = false;
    if (batchDepth_ > 0 && batchFailed_) {
        return Fail("Save store: key '" + std::string(key) +
                    "' not deleted: an earlier save of the same batch failed");
    }
    if (!db_) {
        Fail("Save store: key '" + std::string(key) + "' not deleted: the store is not open ('" + path_ +
             "')");
    } else {
        StatementUse use{del_};
        // SQLite completes normally when no row matches, which is why deleting an absent key
        // succeeds.
        ok = BindText(del_, 1, key) && Step(del_, "deleting a key");
    }
    if (!ok && batchDepth_ > 0) batchFailed_ = true;
    return ok;
}

// The depth goes up even when starting fails, so each BeginBatch still pairs with one EndBatch.
// The failed flag then keeps saves from being written one by one outside a transaction.
bool SaveStore::BeginBatch() {
    if (batchDepth_++ > 0) return true;
    batchFailed_ = false;
    if (!db_) {
        batchFailed_ = true;
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock now, so a batch that reads and then writes cannot find
    // another writer in its way half way through.
    StatementUse use{begin_};
    if (!Step(begin_, "starting a batch")) {
        batchFailed_ = true;
        return false;
    }
    return true;
}

bool SaveStore::EndBatch(bool commit) {
    if (batchDepth_ == 0) return false;
    // Only the outermost end touches the database. An inner discard marks the whole batch: with
    // depth 2, EndBatch(false) leaves depth 1, and the outer EndBatch(true) then rolls back.
    if (--batchDepth_ > 0) {
        if (!commit) batchFailed_ = true;
        return !batchFailed_;
    }
    const bool wanted = commit && !batchFailed_;
    batchFailed_ = false;
    if (!db_) return false;
    if (wanted) {
        StatementUse use{commit_};
        if (Step(commit_, "committing a batch")) return true;
    }
    // Autocommit is off only while a transaction is open. That covers a discarded batch and a
    // commit that failed and left its transaction standing, and skips the rollback when BEGIN
    // never succeeded.
    if (!sqlite3_get_autocommit(db_)) {
        StatementUse use{rollback_};
        sqlite3_step(rollback_);
    }
    if (!wanted)
        Debug::LogError("Save store: a batch of saves was discarded; none of its values were stored");
    return false;
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store), uncaught_(std::uncaught_exceptions()) {
    store_.BeginBatch();
}

SaveStore::Batch::Batch() : Batch(SaveStore::Default()) {}

SaveStore::Batch::~Batch() {
    // Compares exception counts rather than asking whether one is in flight, so a batch created
    // during unwinding still commits: 1 at the start and 1 at the end is a normal exit, 0 and then
    // 1 is an exception passing through.
    if (!done_) store_.EndBatch(std::uncaught_exceptions() == uncaught_);
}

bool SaveStore::Batch::Commit() {
    if (done_) return false;
    // Set before the batch ends, so the destructor does not end it again, whatever the commit
    // returns.
    done_ = true;
    return store_.EndBatch(true);
}

// The store is built under the lock, so code reached from its constructor must not call back into
// the default-store functions. A store that failed to open is kept and not retried until it is
// reset.
SaveStore& SaveStore::Default() {
    auto& s = Defaults();
    std::lock_guard lock(s.mutex);
    if (!s.store)
        s.store = std::make_unique<SaveStore>(s.directory.empty() ? UserDataDirectory() : s.directory);
    return *s.store;
}

// Destroys the current default store, so references obtained from Default() before this call must
// not be used afterwards.
void SaveStore::SetDirectory(std::string directory) {
    auto& s = Defaults();
    std::lock_guard lock(s.mutex);
    s.directory = std::move(directory);
    s.store.reset();
}

std::string SaveStore::Directory() {
    auto& s = Defaults();
    std::lock_guard lock(s.mutex);
    return s.directory.empty() ? UserDataDirectory() : s.directory;
}

}  // namespace engine
