/*
 * Wraps one SQLite connection, opened by the constructor and closed by the destructor. Both exec
 * and query get a compiled, bound statement from prepare, step it to its end and finalize it
 * before returning, so no statement outlives a call. After a failed open the handle is null, and
 * later calls fail in prepare without touching SQLite.
 */
#include "SqliteDb.h"

#include "platform/util/Log.h"

namespace zt::dev {

SqliteDb::SqliteDb(const std::string& path, Mode mode) {
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &_db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        ZT_TRACE("SqliteDb.open", "cannot open \"", path, "\": ", _db ? sqlite3_errmsg(_db) : "out of memory");
        // A failed open usually still leaves a handle that must be released; closing null does
        // nothing. Clearing `_db` makes ok() false and keeps the destructor from closing it again.
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    // Every connection waits for a lock rather than failing "locked": the
    // server answers many clients at once, each request on a connection of
    // its own.
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Written files keep a write-ahead log, so readers and the one writer
    // do not wait for each other (the mode stays with the file).
    if (mode == Mode::ReadWriteCreate) {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
    }
}

SqliteDb::~SqliteDb() { sqlite3_close(_db); }

// The caller owns the returned statement and must finalize it. Only the first statement in `sql`
// is compiled.
sqlite3_stmt* SqliteDb::prepare(const std::string& sql, const std::vector<SqlValue>& params) {
    if (!_db) return nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ZT_TRACE("SqliteDb.prepare", sqlite3_errmsg(_db));
        return nullptr;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to parameter 1.
        int k = int(i) + 1;
        const auto& p = params[i];
        if (std::holds_alternative<long long>(p)) sqlite3_bind_int64(st, k, std::get<long long>(p));
        else if (std::holds_alternative<double>(p)) sqlite3_bind_double(st, k, std::get<double>(p));
        else if (std::holds_alternative<std::string>(p)) {
            const auto& s = std::get<std::string>(p);
            sqlite3_bind_text(st, k, s.data(), int(s.size()), SQLITE_TRANSIENT);
        } else sqlite3_bind_null(st, k);
    }
    return st;
}

bool SqliteDb::exec(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) ZT_TRACE("SqliteDb.exec", sqlite3_errmsg(_db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::optional<std::vector<SqlRow>> SqliteDb::query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* st = prepare(sql, params);
    if (!st) return std::nullopt;
    std::vector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        SqlRow row;
        int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            SqlValue v = nullptr;
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: v = static_cast<long long>(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
                case SQLITE_NULL: break;
                default: {
                    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    // Blobs land here too and come back as strings. The byte count keeps embedded
                    // zero bytes, and an empty blob gives a null pointer, hence "".
                    v = std::string(t ? t : "", std::size_t(sqlite3_column_bytes(st, i)));
                }
            }
            row.emplace_back(sqlite3_column_name(st, i), std::move(v));
        }
        rows.push_back(std::move(row));
    }
    // An error midway drops the rows already read; an empty list means success with no matches.
    bool ok = rc == SQLITE_DONE;
    if (!ok) ZT_TRACE("SqliteDb.query", sqlite3_errmsg(_db));
    sqlite3_finalize(st);
    if (!ok) return std::nullopt;
    return rows;
}

}  // namespace zt::dev
