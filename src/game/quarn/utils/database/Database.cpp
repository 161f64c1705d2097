/*
 * Runs every SQLite call through one lazily filled set of prepared statements per connection.
 * openSync makes the connection that all later calls need, queryEach binds and steps a statement,
 * and querySync, exec, the integrity check and Transaction are all built on it. Failures meet in
 * fail, which fills the result, logs and emits onError, so callers branch on `ok` and `fault` and
 * catch nothing. The file-level helpers (inspect, writable, moveAside) are static: they open
 * short-lived connections of their own and close them before they return, so the file can be moved
 * or reopened afterwards.
 */
#include "quarn/utils/database/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/app/Clock.h"
#include "platform/util/Log.h"

namespace zt::game {
namespace {
// One value for the whole program. openSync copies it into each connection as it opens, so a
// change reaches later connections and leaves open ones as they were.
int& busyTimeout() {
    static int ms = Database::DEFAULT_BUSY_TIMEOUT_MS;
    return ms;
}

DbFault faultOf(int code) {
    // SQLite's extended codes keep the primary code in the low byte, so the mask sorts both kinds
    // alike: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_OK: return DbFault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DbFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return DbFault::Damaged;
        default: return DbFault::Other;
    }
}
}  // namespace

void Database::setBusyTimeoutMs(int ms) { busyTimeout() = ms; }
int Database::busyTimeoutMs() { return busyTimeout(); }

Database::Database(std::optional<std::filesystem::path> file, Mode mode) : _file(std::move(file)), _mode(mode) {}

Database::~Database() { closeConnection(); }

// Calling this on an open connection changes nothing but still emits onOpen, so a listener can
// hear it more than once per connection.
bool Database::openSync() {
    if (_db) {
        onOpen.emit();
        return true;
    }
    QueryResult r;
    if (!_file) {
        fail("Database.openSync", "no database file", SQLITE_MISUSE, r);
        return false;
    }
    // A connection serves the one object that opened it, on one thread at a
    // time: it needs no lock of its own around every call.
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (_mode == Mode::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        std::error_code ec;
        // An error here is not reported on its own: without the folder the open below fails and
        // reports it.
        if (_file->has_parent_path()) std::filesystem::create_directories(_file->parent_path(), ec);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(_file->string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails. Its message lives in that
        // handle, so the text is copied before the close, and the handle must be closed or it
        // leaks. A null handle means that not even it could be allocated.
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db) sqlite3_close_v2(db);
        fail("Database.openSync", msg + " (" + _file->filename().string() + ")", rc, r);
        return false;
    }
    // Another connection (another copy of the game on the same data) holding
    // a lock is waited for, not taken for a fault.
    sqlite3_busy_timeout(db, busyTimeout());
    // Set only once the open has succeeded, so a non-null _db can stand for "open" throughout the
    // class.
    _db = db;
    onOpen.emit();
    return true;
}

// Statements are keyed by their exact SQL text; the same query with other spacing is compiled and
// kept a second time. The returned pointer stays owned by _statements and is finalized in
// closeConnection, so callers must not finalize it.
sqlite3_stmt* Database::prepared(std::string_view sql, std::string& error) {
    auto it = _statements.find(sql);
    if (it != _statements.end()) {
        sqlite3_reset(it->second);
        // Text is bound without a copy, so the bindings of the last run may point at strings that
        // are gone. They are dropped here before the statement is used again.
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    std::string key(sql);
    sqlite3_stmt* st = nullptr;
    // Only the first statement in the text is compiled; no tail pointer is asked for, so anything
    // after its semicolon is ignored.
    if (sqlite3_prepare_v3(_db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK ||
        !st) {
        // Text that is blank or only a comment compiles without an error but yields no statement,
        // hence the separate message.
        error = st ? sqlite3_errmsg(_db) : (sqlite3_errcode(_db) == SQLITE_OK ? "empty statement" : sqlite3_errmsg(_db));
        if (st) sqlite3_finalize(st);
        return nullptr;
    }
    _statements.emplace(std::move(key), st);
    return st;
}

// Compares names exactly, case included. If two result columns share a name the first one wins,
// and -1 means there is none.
int DbCursor::column(std::string_view name) const {
    for (std::size_t c = 0; c < _names.size(); ++c)
        if (_names[c] == name) return static_cast<int>(c);
    return -1;
}

// The type is the one stored in this row, not the one declared for the column. A text view points
// into SQLite's own buffer and is valid only until the statement steps or resets, so a row
// callback that keeps it must copy it.
DbValueView DbCursor::value(int c) const {
    switch (sqlite3_column_type(_st, c)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(_st, c));
        case SQLITE_FLOAT: return sqlite3_column_double(_st, c);
        case SQLITE_NULL: return std::monostate{};
        // Blobs come through here too, as their raw bytes. The text call must precede the byte
        // count, because it may convert the value and so change its length.
        default: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(_st, c));
            int n = sqlite3_column_bytes(_st, c);
            return text ? std::string_view(text, static_cast<std::size_t>(n)) : std::string_view();
        }
    }
}

// A column that is not in the result reads the same as one holding NULL.
DbValueView DbCursor::get(std::string_view name) const {
    int c = column(name);
    return c < 0 ? DbValueView{} : value(c);
}

DbRow DbCursor::row() const {
    DbRow row;
    row.reserve(_names.size());
    for (std::size_t c = 0; c < _names.size(); ++c)
        std::visit(
            [&](const auto& v) {
                // Text is copied into an owned string because the row outlives the cursor's view
                // of it; the other kinds are plain values.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                    row.add(_names[c], std::string(v));
                else
                    row.add(_names[c], v);
            },
            value(static_cast<int>(c)));
    return row;
}

QueryResult Database::querySync(std::string_view sql, const std::vector<DbValue>& params) {
    std::vector<DbRow> rows;
    QueryResult r = queryEach(sql, params, [&](const DbCursor& row) { rows.push_back(row.row()); });
    // Rows gathered before a failure are dropped with the local vector, and onResult stays silent
    // since onError has already been sent.
    if (!r.ok) return r;
    r.rows = std::move(rows);
    onResult.emit(r);
    return r;
}

// onRow runs while the statement is still being stepped. It must not run the same SQL text on this
// object: prepared would hand out the same statement and reset it under the loop.
QueryResult Database::queryEach(std::string_view sql, const std::vector<DbValue>& params,
                                const std::function<void(const DbCursor&)>& onRow) {
    QueryResult r;
    if (!_db) {
        fail("Database.querySync", "database not open", SQLITE_MISUSE, r);
        return r;
    }
    std::string error;
    sqlite3_stmt* st = prepared(sql, error);
    if (!st) {
        fail("Database.querySync", error, sqlite3_errcode(_db), r);
        return r;
    }
    // SQLite would read an unbound parameter as NULL without complaint, so a count mismatch is
    // refused before anything runs.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st)) {
        fail("Database.querySync", "wrong number of bound values", SQLITE_RANGE, r);
        return r;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to index 1.
        int idx = static_cast<int>(i) + 1;
        const DbValue& v = params[i];
        int rc = SQLITE_OK;
        if (auto p = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(st, idx, *p);
        else if (auto d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(st, idx, *d);
        else if (auto s = std::get_if<std::string>(&v))
            // The values outlive the statement run: no copy needed.
            rc = sqlite3_bind_text(st, idx, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        else
            rc = sqlite3_bind_null(st, idx);
        if (rc != SQLITE_OK) {
            fail("Database.querySync", sqlite3_errmsg(_db), rc, r);
            return r;
        }
    }
    const int cols = sqlite3_column_count(st);
    // The names are copied because SQLite may recompile the statement on its first step, which
    // invalidates the pointers it gave out.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const char* name = sqlite3_column_name(st, c);
        names.emplace_back(name ? name : "");
    }
    const DbCursor cursor(st, names);
    for (;;) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Copied before the reset, which may replace the connection's message.
            std::string msg = sqlite3_errmsg(_db);
            sqlite3_reset(st);
            fail("Database.querySync", msg, rc, r);
            return r;
        }
        onRow(cursor);
    }
    // A statement left unreset would keep its read lock while it waits in _statements for its next
    // use.
    sqlite3_reset(st);
    r.ok = true;
    return r;
}

namespace {
// The verdict of SQLite's quick integrity check on an open database.
enum class Check { Sound, Damaged, Busy, Failed };
// Keeps "damage was found" apart from "the check could not run", since inspect calls a file broken
// only for the first.
Check quickCheckOf(Database& db) {
    auto r = db.querySync("PRAGMA quick_check");
    if (!r.ok) {
        if (r.fault == DbFault::Damaged) return Check::Damaged;
        return r.busy() ? Check::Busy : Check::Failed;
    }
    if (r.rows.size() != 1) return Check::Damaged;  // one row per problem found
    const auto& cols = r.rows.front().columns();
    const std::string* verdict = cols.empty() ? nullptr : std::get_if<std::string>(&cols.front().second);
    // A single row is not enough: one lone problem also gives one row, with its description in
    // place of "ok".
    return verdict && *verdict == "ok" ? Check::Sound : Check::Damaged;
}
}  // namespace

bool Database::quickCheck() { return quickCheckOf(*this) == Check::Sound; }

QueryResult Database::columnsOf(std::string_view table) {
    return querySync("SELECT name FROM pragma_table_info(?)", {std::string(table)});
}

// A failed or empty columns result lists nothing, so the first wanted name comes back. The pointer
// returned is the caller's own entry from `wanted`.
const char* Database::missingColumn(const QueryResult& columns, const std::vector<const char*>& wanted) {
    for (const char* column : wanted) {
        const bool listed = std::any_of(columns.rows.begin(), columns.rows.end(), [&](const DbRow& row) {
            const DbValue* name = row.get("name");
            const auto* text = name ? std::get_if<std::string>(name) : nullptr;
            return text && *text == column;
        });
        if (!listed) return column;
    }
    return nullptr;
}

Database::FileState Database::inspect(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Must come before the open below, which is in ReadWrite mode and would create the missing
    // file.
    if (!fs::exists(status)) return FileState::Missing;
    const std::string name = file.filename().string();
    if (!fs::is_regular_file(status)) {
        ZT_TRACE("Database.inspect", name, " is no file");
        return FileState::Broken;
    }
    Database check(file);
    if (!check.openSync()) {
        ZT_TRACE("Database.inspect", name, " could not be opened; it is left as it is");
        return FileState::Unchecked;
    }
    const Check verdict = quickCheckOf(check);
    check.dispose();
    switch (verdict) {
        case Check::Sound: return FileState::Sound;
        case Check::Damaged: ZT_TRACE("Database.inspect", name, " fails the integrity check"); return FileState::Broken;
        case Check::Busy:
            ZT_TRACE("Database.inspect", name, " is held by another connection; it is left as it is");
            return FileState::Busy;
        case Check::Failed: break;
    }
    ZT_TRACE("Database.inspect", name, " could not be checked; it is left as it is");
    return FileState::Unchecked;
}

bool Database::usable(const std::filesystem::path& file) { return inspect(file) != FileState::Broken; }

// Has a side effect: the open creates a missing file and its folder.
bool Database::writable(const std::filesystem::path& file) {
    Database db(file);
    if (!db.openSync()) return false;
    const std::string name = file.filename().string();
    // SQLite quietly falls back to a read-only connection when the system denies writing, so a
    // successful open proves nothing yet.
    bool ok = sqlite3_db_readonly(db.connection(), "main") == 0;
    if (!ok) ZT_TRACE("Database.writable", name, " opens read-only");
    // A write needs the file and, for its journal, the folder: one is made
    // and undone. The table name is this program's own.
    if (ok) {
        auto begin = db.querySync("BEGIN IMMEDIATE");
        if (begin.ok) {
            auto write = db.querySync("CREATE TABLE zt_write_check (x)");
            db.exec("ROLLBACK");
            // Busy counts as success: a lock held by someone else says nothing against the file's
            // permissions.
            ok = write.ok || write.busy();
        } else {
            ok = begin.busy();
        }
        if (!ok) ZT_TRACE("Database.writable", name, " does not take a write");
    }
    db.dispose();
    return ok;
}

namespace {
// Whether a connection, in this process or another, holds a write lock on
// the file (then its journal is in use). Asked through SQLite's own file
// layer, which knows its lock protocol.
bool heldForWriting(const std::filesystem::path& file) {
    // Any step that fails leaves the answer at false, so only a lock that was actually seen holds
    // a file in place.
    sqlite3* db = nullptr;
    bool held = false;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_file* f = nullptr;
        int reserved = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods &&
            f->pMethods->xCheckReservedLock(f, &reserved) == SQLITE_OK)
            held = reserved != 0;
    }
    if (db) sqlite3_close_v2(db);
    return held;
}
}  // namespace

// The stamp is in UTC and is added after the full name. A file "a.db" becomes
// "a.db.broken-20300102-030405", and a second one within that second gets "-1" at the end.
std::optional<std::filesystem::path> Database::moveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const auto now = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<std::int64_t>(zt::clocks().wallMs())));
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::error_code ec;
    fs::path target;
    for (int n = 0; n < 1000; ++n) {
        target = file;
        target += std::string(".broken-") + stamp + (n ? "-" + std::to_string(n) : "");
        if (!fs::exists(target, ec)) break;
    }
    // A file that a live connection writes through stays: its journal must
    // stay beside it, and a new file of the old name would take that journal
    // for its own and roll the other connection's pages into it.
    if (heldForWriting(file)) {
        ZT_TRACE("Database.moveAside", "a connection is writing to ", file.filename().string(), "; it stays where it is");
        return std::nullopt;
    }
    fs::rename(file, target, ec);
    if (ec) {
        ZT_TRACE("Database.moveAside", "could not move ", file.filename().string(), " aside: ", ec.message());
        return std::nullopt;
    }
    // A journal left beside the old file belongs to it: a new file of the old
    // name must never pick it up.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::path sideTarget = target;
        sideTarget += suffix;
        fs::rename(side, sideTarget, ec);
        if (ec) ZT_TRACE("Database.moveAside", "could not move ", side.filename().string(), " aside: ", ec.message());
    }
    ZT_TRACE("Database.moveAside", file.filename().string(), " kept as ", target.filename().string());
    return target;
}

void Database::fail(std::string_view where, const std::string& message, int code, QueryResult& r) {
    r.ok = false;
    r.error = message;
    r.fault = faultOf(code);
    ZT_TRACE(where, "failed: ", message);
    onError.emit(message);
}

// Statements are finalized first, because sqlite3_close_v2 keeps a connection alive in the
// background while any remain. Clearing the map and the pointer makes a repeated call harmless,
// which dispose and the destructor rely on.
void Database::closeConnection() {
    for (auto& [sql, st] : _statements) sqlite3_finalize(st);
    _statements.clear();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// The path is kept, so a later openSync in ReadWrite mode starts a new, empty file.
void Database::drop() {
    closeConnection();
    if (!_file) return;
    std::error_code ec;
    std::filesystem::remove(*_file, ec);
}

void Database::dispose(bool autoDrop) {
    // drop needs the path, so it runs before _file is reset; from then on openSync fails with "no
    // database file".
    if (autoDrop) drop();
    closeConnection();
    _file.reset();
}

// The write lock is taken at the start, where the busy time-out waits for it:
// a transaction that read first and asked for it later could be refused at
// once, since waiting then might deadlock with another writer.
Transaction::Transaction(Database& db) : _db(db) { _active = _db.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // When BEGIN failed, for example inside a transaction already open on this connection, _active
    // is false and the outer transaction is left alone.
    if (_active) _db.exec("ROLLBACK");
}

bool Transaction::commit() {
    if (!_active) return false;
    // Cleared before the attempt so that the destructor does not roll back a second time; a second
    // commit returns false.
    _active = false;
    if (_db.exec("COMMIT")) return true;
    // A COMMIT refused as busy leaves the transaction open, so it is ended here and the connection
    // can begin another.
    _db.exec("ROLLBACK");
    return false;
}

}  // namespace zt::game
