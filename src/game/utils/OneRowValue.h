#pragma once
// One player value kept in a one-row table of the player database: columns
// `id` INTEGER and the value column; row 1 holds the scrambled text of the
// value. Its owner creates the row with the default at start-up; an existing
// row is never reset.
//
// A read that fails (the statement failed, the row is missing) gives the
// default and a change after it writes nothing, so a stored value is never
// replaced on the strength of a failed read; a failed write leaves the old
// value. An unreadable stored value (bad Base64, not UTF-8, not a number)
// reads as the default, with a trace line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zt::game {

class OneRowValue {
public:
    OneRowValue(std::string table, std::string column, std::string declaredType, std::string defaultText);

    enum class Ensure { Existing, Created, Failed };
    // Creates the table when missing and row 1 with the default when the
    // table has no row.
    Ensure ensure() const;

    // The plain stored text: nothing when the statement failed or row 1 is
    // missing; the default (with a trace line) when the stored text is
    // unreadable.
    std::optional<std::string> readText() const;
    std::string textOrDefault() const;
    std::int32_t intOrDefault() const;
    double numberOrDefault() const;
    bool boolOrDefault() const;

    // Stores the text of a value in row 1; returns whether it was stored.
    bool writeText(const std::string& plain) const;
    bool writeInt(std::int32_t v) const;
    bool writeNumber(double v) const;
    bool writeBool(bool v) const;

    // Adds `amount` (negative removes) to a counter, never below 0 and never
    // past the 32-bit range; stores and returns the new value. When the read
    // fails nothing is written and the default comes back.
    std::int32_t addClamped(std::int32_t amount) const;

    const std::string& table() const { return _table; }

private:
    std::optional<std::int32_t> readInt() const;

    std::string _table;
    std::string _column;
    std::string _declaredType;
    std::string _default;
};

}  // namespace zt::game
