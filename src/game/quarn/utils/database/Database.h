#pragma once
// The synchronous SQLite wrapper every manager reaches its file through.
// Statement values are always bound parameters; nothing is spliced into SQL.
// A failing open or statement never throws: it reports `onError` and gives a
// result whose `ok` is false.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/util/Signal.h"
#include "quarn/utils/database/DbValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zt::game {

class Database {
public:
    enum class Mode {
        ReadWrite,  // opened for writing; a missing file is created
        ReadOnly,   // opened read-only; a missing file is an error, never created
    };

    explicit Database(std::optional<std::filesystem::path> file = std::nullopt, Mode mode = Mode::ReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file the wrapper works on; none after dispose.
    const std::optional<std::filesystem::path>& dbFile() const { return _file; }
    // The open connection, or nullptr.
    sqlite3* connection() const { return _db; }
    bool isOpen() const { return _db != nullptr; }

    // Opens the connection unless it is open already; creates a missing file
    // (with its folder) in ReadWrite mode. Sends onOpen or onError; returns
    // whether the connection is open.
    bool openSync();

    // Runs one statement with its bound values on the open connection.
    QueryResult querySync(std::string_view sql, const std::vector<DbValue>& params = {});

    // The same, handing each row to `onRow` as it is read instead of keeping
    // it: a list of thousands of rows is read straight into its records. A
    // statement that fails partway has handed rows over already: the caller
    // drops them when the result is not `ok`. Sends no onResult.
    QueryResult queryEach(std::string_view sql, const std::vector<DbValue>& params,
                          const std::function<void(const DbCursor&)>& onRow);

    // Runs a statement that gives no rows; returns whether it ran.
    bool exec(std::string_view sql, const std::vector<DbValue>& params = {}) {
        return querySync(sql, params).ok;
    }

    // Whether the open database passes SQLite's quick integrity check (a
    // malformed or truncated file opens, then fails here).
    bool quickCheck();

    // The column names of a table of the open database (no rows: no such
    // table).
    QueryResult columnsOf(std::string_view table);
    // The first of `wanted` that a columnsOf result does not list; none
    // when it lists them all.
    static const char* missingColumn(const QueryResult& columns, const std::vector<const char*>& wanted);

    // What start-up finds of a database file. `Busy`: another connection held
    // it for longer than the busy time-out, so it could not be checked;
    // `Unchecked`: it could not be opened or checked for another reason (no
    // permission, an I/O error). Neither is a fault of the file.
    enum class FileState { Missing, Sound, Busy, Unchecked, Broken };
    static FileState inspect(const std::filesystem::path& file);
    // Whether a file can be used: anything but a file SQLite reports as
    // corrupt or not a database, or whose quick check ran and found damage
    // (or a folder in its place). A missing file is fine (it is made on
    // first use), and so is a busy one.
    static bool usable(const std::filesystem::path& file);
    // Whether a write to the file can be stored: its folder can be made, and
    // file and folder take a write (tried, then rolled back). A file held by
    // another connection counts as writable.
    static bool writable(const std::filesystem::path& file);
    // Moves a file (with its journal, if any) aside to a dated name in the
    // same folder ("<name>.broken-YYYYMMDD-HHMMSS", numbered when that is
    // taken); never deletes it. A journal that a live connection is writing
    // through (another process's) stays where it is. Returns the new name,
    // or nothing when it could not be moved.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

    // How long every connection waits for a lock that another one holds
    // before a statement fails as busy. Tests shorten it.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 5000;
    static void setBusyTimeoutMs(int ms);
    static int busyTimeoutMs();

    // Deletes the database file when it exists (closing it first).
    void drop();
    // Closes the connection and forgets file and connection.
    void dispose(bool autoDrop = false);

    zt::Signal<> onOpen;
    zt::Signal<const QueryResult&> onResult;
    zt::Signal<const std::string&> onError;

private:
    void fail(std::string_view where, const std::string& message, int code, QueryResult& r);
    sqlite3_stmt* prepared(std::string_view sql, std::string& error);
    void closeConnection();

    std::optional<std::filesystem::path> _file;
    Mode _mode;
    sqlite3* _db = nullptr;
    // Statements are prepared once per connection and reused: merges run the
    // same few statements thousands of times.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> _statements;
};

// Runs a block of writes in one transaction with a savepoint per record: a
// record whose statements fail is rolled back alone and the rest commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();  // rolls back when not committed
    bool active() const { return _active; }
    // Runs `record` inside its own savepoint; a false result or a failed
    // statement undoes only that record. Returns whether it was kept.
    template <typename Fn>
    bool record(Fn&& fn) {
        if (!_db.exec("SAVEPOINT zt_record")) return false;
        bool kept = fn();
        if (kept) {
            _db.exec("RELEASE zt_record");
        } else {
            _db.exec("ROLLBACK TO zt_record");
            _db.exec("RELEASE zt_record");
        }
        return kept;
    }
    // The same for a record that writes with at most one statement (reads
    // aside): SQLite undoes a failed statement by itself, so the record
    // needs no savepoint of its own.
    template <typename Fn>
    bool singleStatementRecord(Fn&& fn) {
        return fn();
    }
    bool commit();

private:
    Database& _db;
    bool _active = false;
};

}  // namespace zt::game
