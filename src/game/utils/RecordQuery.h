#pragma once
// Reads the rows of one statement as records (`Record::fromObject` of each
// row), opening and closing the database around it. A record that can be
// built from a row read in place is, without a copy of the row.
#include <filesystem>
#include <string>
#include <vector>

#include "quarn/utils/database/Database.h"

namespace zt::game {

template <typename Record>
std::vector<Record> readRecords(const std::filesystem::path& file, const std::string& sql,
                                const std::vector<DbValue>& values = {},
                                Database::Mode mode = Database::Mode::ReadWrite) {
    std::vector<Record> out;
    Database db(file, mode);
    if (!db.openSync()) return out;
    if constexpr (requires(const DbCursor& row) { Record::fromObject(row); }) {
        auto r = db.queryEach(sql, values, [&](const DbCursor& row) { out.push_back(Record::fromObject(row)); });
        db.dispose();
        if (!r.ok) out.clear();
    } else {
        auto r = db.querySync(sql, values);
        db.dispose();
        out.reserve(r.rows.size());
        for (const auto& row : r.rows) out.push_back(Record::fromObject(row));
    }
    return out;
}

}  // namespace zt::game
