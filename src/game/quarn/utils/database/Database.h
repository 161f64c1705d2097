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

    // Runs a statement that gives no rows; returns whether it ran.
    bool exec(std::string_view sql, const std::vector<DbValue>& params = {}) {
        return querySync(sql, params).ok;
    }

    // Whether the open database passes SQLite's quick integrity check (a
    // malformed or truncated file opens, then fails here).
    bool quickCheck();

    // Whether a file can be opened and passes the quick check; a missing
    // file is fine (it is made on first use).
    static bool usable(const std::filesystem::path& file);
    // Moves a file (with its journal, if any) aside to a dated name in the
    // same folder ("<name>.broken-YYYYMMDD-HHMMSS", numbered when that is
    // taken); never deletes it. Returns the new name, or nothing when it
    // could not be moved.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

    // Deletes the database file when it exists (closing it first).
    void drop();
    // Closes the connection and forgets file and connection.
    void dispose(bool autoDrop = false);

    zt::Signal<> onOpen;
    zt::Signal<const QueryResult&> onResult;
    zt::Signal<const std::string&> onError;

private:
    void fail(std::string_view where, const std::string& message, QueryResult& r);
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
