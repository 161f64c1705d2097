#pragma once
// Reading named members of a record source (a database row or a server JSON
// object) the way the records convert them: numbers or decimal texts as
// 32-bit integers (missing or non-numeric: 0), texts as they stand (missing:
// the empty text).
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "quarn/utils/database/DbValue.h"

namespace zt::game {

class ObjectMembers {
public:
    static bool has(const DbRow& row, std::string_view name) { return row.get(name) != nullptr; }
    static std::int32_t toInt(const DbRow& row, std::string_view name);
    static std::string toText(const DbRow& row, std::string_view name);
    // The same for a row read in place.
    static bool has(const DbCursor& row, std::string_view name) { return row.has(name); }
    static std::int32_t toInt(const DbCursor& row, std::string_view name) { return toInt(row.get(name)); }
    static std::string toText(const DbCursor& row, std::string_view name) { return toText(row.get(name)); }
    // One column's value converted the same way (none: 0, the empty text).
    static std::int32_t toInt(const DbValueView& value);
    static std::string toText(const DbValueView& value);

    static bool has(const nlohmann::json& obj, std::string_view name);
    static std::int32_t toInt(const nlohmann::json& obj, std::string_view name);
    // One member's value converted the same way.
    static std::int32_t toInt(const nlohmann::json& value);
    static std::string toText(const nlohmann::json& obj, std::string_view name);
};

}  // namespace zt::game
