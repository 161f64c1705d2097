#pragma once
// One player value kept in a one-row table of the player database: columns
// `id` INTEGER and the value column; row 1 holds the scrambled text of the
// value. Its owner creates the row with the default at start-up; an existing
// row is never reset.
//
// A read that fails (the statement failed, the row is missing) gives the
// default, and from then on, for the rest of the run, every write of that
// value is refused with a trace line (a read that only met another
// connection's lock, tried twice, is not such a failure: nothing follows it): a stored value is never replaced by a
// write based on a read that failed (a credit on top of an unread balance
// would store the credit alone). A failed write leaves the old value. An
// unreadable stored value (bad Base64, not UTF-8, not a number) is no error:
// it reads as the default, with a trace line, and may be written again.
//
// Every operation opens the player database by itself, or works on a
// connection the caller holds open, so that a credit and the record it
// belongs to go into one transaction (see `together`).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zt::game {

class Database;

class OneRowValue {
public:
    OneRowValue(std::string table, std::string column, std::string declaredType, std::string defaultText);

    enum class Ensure { Existing, Created, Failed };
    // Creates the table when missing and row 1 with the default when the
    // table has no row (then a read that failed before, with nothing stored,
    // no longer stops writes).
    Ensure ensure() const;
    Ensure ensure(Database& db) const;

    // The plain stored text: nothing when the statement failed or row 1 is
    // missing; the default (with a trace line) when the stored text is
    // unreadable.
    std::optional<std::string> readText() const;
    std::optional<std::string> readText(Database& db) const;
    // The stored number, with the same rules.
    std::optional<std::int32_t> readInt() const;
    std::optional<std::int32_t> readInt(Database& db) const;
    std::string textOrDefault() const;
    std::int32_t intOrDefault() const;
    double numberOrDefault() const;
    bool boolOrDefault() const;

    // Stores the text of a value in row 1; returns whether it was stored.
    // Refused after a failed read of this value in this run.
    bool writeText(const std::string& plain) const;
    bool writeText(Database& db, const std::string& plain) const;
    bool writeInt(std::int32_t v) const;
    bool writeNumber(double v) const;
    bool writeBool(bool v) const;

    // Adds `amount` (negative removes) to a counter, never below 0 and never
    // past the 32-bit range; stores and returns the new value. When the read
    // or the write fails nothing is stored and nothing comes back.
    std::optional<std::int32_t> add(Database& db, std::int32_t amount) const;
    // The same on its own connection; the default comes back on a failure.
    std::int32_t addClamped(std::int32_t amount) const;

    // Whether a read of this value failed in this run (its writes are refused).
    bool unreadable() const;

    const std::string& table() const { return _table; }

    // Runs `writes` on the open player database inside one transaction: all
    // of them are stored, or none (a false result, a failed statement or a
    // failed commit undoes them). Returns whether they were stored.
    static bool together(const char* where, const std::function<bool(Database&)>& writes);

private:
    void markUnreadable(const std::filesystem::path& file) const;
    bool refusedWrite(const std::filesystem::path& file) const;

    std::string _table;
    std::string _column;
    std::string _declaredType;
    std::string _default;
};

}  // namespace zt::game
