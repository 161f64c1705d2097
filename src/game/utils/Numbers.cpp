/*
 * Converts between doubles, decimal texts and 32-bit integers without throwing on bad input: a
 * failed parse gives nothing, which the integer conversion turns into 0.
 */
#include "utils/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zt::game {

std::int32_t Numbers::toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    double t = std::trunc(value);
    // Reduces modulo 2^32 before the cast, which would be undefined for larger values. fmod keeps
    // the sign, so negatives are shifted up: -1 becomes 4294967295 and ends as -1 again, while
    // 3000000000 ends as -1294967296.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

std::optional<double> Numbers::parse(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0.0;
    std::string_view digits = text;
    // from_chars does not accept a leading plus sign.
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v,
                                     std::chars_format::general);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::int32_t Numbers::textToInt32(std::string_view text) {
    auto v = parse(text);
    return v ? toInt32(*v) : 0;
}

std::string Numbers::text(double value) {
    if (std::isnan(value)) return "NaN";
    // The bound keeps the cast within long long; infinity fails it and is left to snprintf.
    if (value == std::trunc(value) && std::fabs(value) < 1e18) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

}  // namespace zt::game
