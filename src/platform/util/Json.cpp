/*
 * Turns loosely typed server data into plain C++ values in two steps: member() finds the entry,
 * then toText() or toInt() converts it, and a failure in either step gives the fallback. getBool()
 * does its own conversion. Decimal texts and floating-point numbers share fromDouble(), so both
 * are cut and range-checked alike.
 */
#include "platform/util/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/util/Log.h"

namespace zt::json {

std::optional<Value> parse(std::string_view text, std::string_view where) {
    // With exceptions off, a syntax error yields a discarded value; the text "null" is valid and
    // gives a null Value.
    Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        ZT_TRACE(where, "reply is not JSON (", text.size(), " bytes)");
        return std::nullopt;
    }
    return v;
}

const Value* member(const Value& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    // Points into value, so it is usable only while value lives and is not modified.
    return it == value.end() ? nullptr : &*it;
}

std::optional<std::string> toText(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned() || v.is_number_float() || v.is_boolean())
        return v.dump();
    return std::nullopt;
}

std::string getString(const Value& value, std::string_view key, std::string_view fallback) {
    const Value* m = member(value, key);
    if (!m) return std::string(fallback);
    auto t = toText(*m);
    return t ? *t : std::string(fallback);
}

static std::optional<std::int32_t> fromDouble(double d) {
    // NaN would pass both range comparisons below, and converting it to an integer is undefined.
    if (!std::isfinite(d)) return std::nullopt;
    // Cut toward zero before the range test: -3.9 gives -3, and 2147483647.9 still fits.
    d = std::trunc(d);
    if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus.
    if (text.front() == '+') text.remove_prefix(1);
    double d = 0;
    // Fixed format reads no exponent, so "1e3" stops at "e" and, like "12px", fails the
    // full-length test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d,
                                     std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return fromDouble(d);
}

std::optional<std::int32_t> toInt(const Value& v) {
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (v.is_number_float()) return fromDouble(v.get<double>());
    if (v.is_string()) return parseInt(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::int32_t getInt(const Value& value, std::string_view key, std::int32_t fallback) {
    const Value* m = member(value, key);
    if (!m) return fallback;
    return toInt(*m).value_or(fallback);
}

bool getBool(const Value& value, std::string_view key, bool fallback) {
    const Value* m = member(value, key);
    if (!m) return fallback;
    if (m->is_boolean()) return m->get<bool>();
    if (m->is_string()) {
        const auto& s = m->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
        // Other texts, "1" included, give the fallback, although the number 1 counts as true.
        return fallback;
    }
    if (m->is_number()) return m->get<double>() != 0.0;
    return fallback;
}

}  // namespace zt::json
