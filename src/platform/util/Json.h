#pragma once
// JSON for game code: a parse that never throws, and typed member getters that
// fall back to a default when a member is missing or of another kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zt::json {

using Value = nlohmann::json;

// The parsed value, or nothing (with a trace line naming `where`) when the
// text is not JSON.
std::optional<Value> parse(std::string_view text, std::string_view where = "json.parse");

// A member of an object, or nullptr when `value` is no object or lacks it.
const Value* member(const Value& value, std::string_view key);

// Text of a member: a string as it stands, a number or Boolean as its JSON
// text; `fallback` for anything else.
std::string getString(const Value& value, std::string_view key, std::string_view fallback = "");

// A whole number the way the game reads server numbers: a JSON number (any
// fraction cut off) or a decimal text ("12", " 7", "3.9"); `fallback` when
// missing, non-numeric or outside the 32-bit range.
std::int32_t getInt(const Value& value, std::string_view key, std::int32_t fallback = 0);

// A Boolean member, or the texts "true"/"false", or a number (non-zero is true).
bool getBool(const Value& value, std::string_view key, bool fallback = false);

// The same conversions for a value on its own (an array element, say).
std::optional<std::int32_t> toInt(const Value& value);
std::optional<std::string> toText(const Value& value);

// Reads a decimal text as a 32-bit whole number (leading/trailing blanks
// allowed, a fraction cut off); nothing when it is not a number.
std::optional<std::int32_t> parseInt(std::string_view text);

}  // namespace zt::json
