/*
 * Turns a turn's answers into one line of text and back, and looks up what an answer is worth in a
 * top-five list. Both text formats are cut by the same splitter and their numbers go through the
 * same strict reader, so malformed input ends as empty fields, missing ids or zeros instead of an
 * error. The functions share no state and can be called in any order. The pieces made while
 * splitting are views into the caller's text, while parsed entries own their answers.
 */
#include "utils/AnswersText.h"

#include <charconv>

namespace zt::game::answersText {
namespace {
// Empty pieces are kept, so the result has at least one element: an empty text gives one empty
// piece and "a,,b" gives three. parse relies on this when it takes the first field without a
// check.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A strict decimal whole number in the 32-bit range (an optional minus sign,
// digits only).
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflow is reported in ec, while "12x" converts to 12 but stops before the x, so the end
    // position has to be checked as well.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct TopEntry {
    std::string_view text;
    std::int32_t points;
};

// The first five non-empty entries of a top-five list, as the answer grid
// reads it.
std::vector<TopEntry> topEntries(std::string_view topFive) {
    std::vector<TopEntry> out;
    if (topFive.empty()) return out;
    for (auto entry : split(topFive, ',')) {
        if (entry.empty()) continue;
        // Tested after the skip above, so empty entries do not use up one of the five places.
        if (out.size() == 5) break;
        auto bar = entry.find('|');
        std::string_view text = entry.substr(0, bar);
        std::int32_t points = 0;
        if (bar != std::string_view::npos) points = wholeNumber(entry.substr(bar + 1)).value_or(0);
        out.push_back({text, points});
    }
    return out;
}
}  // namespace

std::string format(const std::vector<Entry>& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        if (entries[i].questionID) out += std::to_string(*entries[i].questionID);
        out += '|';
        out += entries[i].answer;
        out += '|';
        out += std::to_string(entries[i].score);
    }
    return out;
}

std::vector<Entry> parse(std::string_view text) {
    std::vector<Entry> out;
    if (text.empty()) return out;
    for (auto raw : split(text, ',')) {
        auto fields = split(raw, '|');
        Entry e;
        e.questionID = wholeNumber(fields.front());
        if (fields.size() == 2) {
            e.answer = std::string(fields[1]);
        } else if (fields.size() >= 3) {
            // Joins the fields between the first and the last: "7|a|b|30" has four fields, so
            // fields 1 and 2 become the answer "a|b" and 30 is the score.
            for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
                if (i > 1) e.answer += '|';
                e.answer += fields[i];
            }
            e.score = wholeNumber(fields.back()).value_or(0);
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::optional<std::int32_t>> questionIDs(std::string_view text) {
    std::vector<std::optional<std::int32_t>> ids;
    for (const auto& e : parse(text)) ids.push_back(e.questionID);
    return ids;
}

std::int32_t topFiveScore(std::string_view topFive, std::string_view answer) {
    if (answer.empty()) return 0;
    for (const auto& t : topEntries(topFive))
        if (t.text == answer) return t.points;
    return 0;
}

std::int32_t topFiveRank(std::string_view topFive, std::string_view answer) {
    if (answer.empty()) return 0;
    auto entries = topEntries(topFive);
    // The first match wins when a text is listed twice, and skipped empty entries do not count: in
    // ",a|5,b|3" the answer "b" has rank 2.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == answer) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

}  // namespace zt::game::answersText
