#pragma once
// A small SQLite connection for the development server. Values are always
// bound as parameters; a failure is traced and reported as false / no rows.
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zt::dev {

using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;
using SqlRow = std::vector<std::pair<std::string, SqlValue>>;

class SqliteDb {
public:
    enum class Mode { ReadOnly, ReadWriteCreate };
    // How long a statement waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 10000;

    SqliteDb(const std::string& path, Mode mode);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool ok() const { return _db != nullptr; }
    // Runs a statement with bound parameters; false when it failed.
    bool exec(const std::string& sql, const std::vector<SqlValue>& params = {});
    // The rows of a query (column name, value), or nothing when it failed.
    std::optional<std::vector<SqlRow>> query(const std::string& sql, const std::vector<SqlValue>& params = {});

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<SqlValue>& params);
    sqlite3* _db = nullptr;
};

}  // namespace zt::dev
