/*
 * Stateless arithmetic on the answers found in a play and on the stars text saved from it.
 * starsText writes the text; starEntries only counts its separators, while litStars checks each
 * entry's value.
 */
#include "components/other/PlayScore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace zt::game {

namespace {
std::int32_t saturated(std::int64_t v) {
    // Clamped while still 64 bits wide, since narrowing first would wrap.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

std::int32_t PlayScore::points(const AnswerList& found) {
    // A list holds a handful of answers: the 64-bit sum cannot overflow.
    std::int64_t sum = 0;
    for (const auto& a : found)
        if (a) sum += a->score;
    return saturated(sum);
}

std::int32_t PlayScore::add(std::int32_t a, std::int32_t b) {
    return saturated(static_cast<std::int64_t>(a) + b);
}

std::int32_t PlayScore::coinsFor(std::int32_t points) {
    if (points <= 0) return 0;
    // Adding 9 makes the integer division round up: 1 point gives 10 / 10 = 1. The sum is widened
    // because 9 more could overflow near the 32-bit maximum.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(points) + 9) / 10);
}

std::string PlayScore::starsText(const AnswerList& found) {
    std::string out;
    for (const auto& a : found) {
        if (!a) continue;
        // Tests the output, not the position, so a null first answer leaves no leading comma.
        if (!out.empty()) out += ',';
        out += std::to_string(a->rank);
    }
    return out;
}

std::size_t PlayScore::starEntries(const std::string& stars) {
    if (stars.empty()) return 0;
    std::size_t n = 1;
    for (char c : stars)
        if (c == ',') ++n;
    return n;
}

std::array<bool, 5> PlayScore::litStars(const std::string& stars) {
    std::array<bool, 5> lit{};
    if (stars.empty()) return lit;
    std::size_t start = 0;
    // After a trailing comma start equals the size, which gives one last empty entry that lights
    // nothing.
    while (start <= stars.size()) {
        auto end = stars.find(',', start);
        if (end == std::string::npos) end = stars.size();
        std::string_view entry(stars.data() + start, end - start);
        int k = 0;
        auto [p, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), k);
        // The whole entry must be read, so "3x" is refused; the range test also keeps the index
        // inside the array.
        if (ec == std::errc{} && p == entry.data() + entry.size() && k >= 1 && k <= 5) lit[k - 1] = true;
        start = end + 1;
    }
    return lit;
}

}  // namespace zt::game
