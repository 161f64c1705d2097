#pragma once
// One value of a database row or a bound statement parameter.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zt::game {

using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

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
