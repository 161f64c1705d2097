#pragma once
// One value of a database row or a bound statement parameter.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace zt::game {

using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;
// A value read in place: a text points into the row it was read from.
using DbValueView = std::variant<std::monostate, std::int64_t, double, std::string_view>;

// One row of a result: column names with their values, in column order.
class DbRow {
public:
    void add(std::string name, DbValue value) { _cols.emplace_back(std::move(name), std::move(value)); }
    void reserve(std::size_t columns) { _cols.reserve(columns); }
    // The value of a column, or nullptr when the row has no such column.
    const DbValue* get(std::string_view name) const {
        for (auto& c : _cols)
            if (c.first == name) return &c.second;
        return nullptr;
    }
    const std::vector<std::pair<std::string, DbValue>>& columns() const { return _cols; }

private:
    std::vector<std::pair<std::string, DbValue>> _cols;
};

class Database;

// The row a statement stands on while `Database::queryEach` hands it over,
// read in place: its texts are valid only during that call.
class DbCursor {
public:
    bool has(std::string_view name) const { return column(name) >= 0; }
    // The value of a column; nothing when the row has no such column.
    DbValueView get(std::string_view name) const;
    // The whole row, copied.
    DbRow row() const;

private:
    friend class Database;
    DbCursor(sqlite3_stmt* st, const std::vector<std::string>& names) : _st(st), _names(names) {}
    int column(std::string_view name) const;
    DbValueView value(int column) const;

    sqlite3_stmt* _st;
    const std::vector<std::string>& _names;
};

// Why a statement failed. `Busy`: another connection held a lock for longer
// than the busy time-out; the file is fine and a later try may pass.
// `Damaged`: SQLite found the file corrupt or not a database at all.
enum class DbFault { None, Busy, Damaged, Other };

// What a statement gave: whether it ran, and its rows. A failed statement is
// told apart from one that found nothing, so that no caller overwrites a
// stored value after a read that failed.
struct QueryResult {
    bool ok = false;
    std::vector<DbRow> rows;
    std::string error;  // the database's message when it failed
    DbFault fault = DbFault::None;

    bool empty() const { return rows.empty(); }
    bool busy() const { return fault == DbFault::Busy; }
};

}  // namespace zt::game
