#pragma once
// The answers text in which one online turn's picks travel: one entry per
// question in play order, "id|answer|score", the entries joined by ",". An
// unanswered question gives "id||0". Nothing is escaped.
//
// The reader is a free function over bytes: it never fails and never throws,
// whatever it is given (the opponent's text comes from the network).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::game::answersText {

struct Entry {
    std::optional<std::int32_t> questionID;  // none when the id is not a whole number
    std::string answer;
    std::int32_t score = 0;
    bool operator==(const Entry&) const = default;
};

// Joins the entries in the wire form.
std::string format(const std::vector<Entry>& entries);

// Reads a text entry by entry, by position: the empty text gives none; an
// entry without a readable id keeps its place with no id; a missing answer is
// empty; a missing or unreadable score is 0. An entry with more than three
// fields keeps the first as id, the last as score and the rest, joined by
// "|", as the answer.
std::vector<Entry> parse(std::string_view text);

// The question ids of a text in order (none for an unreadable one).
std::vector<std::optional<std::int32_t>> questionIDs(std::string_view text);

// The points an answer text earns in a "text|points" top-five list: the
// points of the entry with exactly that text, 0 for any other answer.
std::int32_t topFiveScore(std::string_view topFive, std::string_view answer);
// The rank (1 to 5) of that answer in the list, 0 when it is not there.
std::int32_t topFiveRank(std::string_view topFive, std::string_view answer);

}  // namespace zt::game::answersText
