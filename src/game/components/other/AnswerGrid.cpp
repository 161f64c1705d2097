/*
 * Turns a question's comma-joined texts into answer records, shuffles them and works out each
 * tile's place in a two-column grid. Damaged text does not stop the parsing: unusable entries are
 * left out and the rest is kept. The shuffle moves only pointers, so a record keeps its rank
 * wherever its tile lands. Randomness comes in as a function, which lets a caller supply its own
 * draw.
 */
#include "components/other/AnswerGrid.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "platform/util/Log.h"
#include "utils/Numbers.h"

namespace zt::game {
namespace {
// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one empty part; the
// callers drop them.
std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

AnswerList AnswerGrid::topFiveAnswers(const std::string& topFive) {
    AnswerList out;
    int skipped = 0, clamped = 0;
    for (const auto& entry : splitAt(topFive, ',')) {
        if (entry.empty()) {
            ++skipped;
            continue;
        }
        // The loop goes on past the fifth answer instead of stopping, so that the trace can count
        // the surplus entries.
        if (out.size() == TOP_ANSWERS) {
            ++skipped;
            continue;
        }
        auto bar = entry.find('|');
        // Without a bar the position is npos, and substr then takes the whole entry as the text.
        std::string text = entry.substr(0, bar);
        std::int32_t points = 0;
        if (bar != std::string::npos) {
            // Read as a number first: a huge text must not wrap into range.
            const double n = Numbers::parse(entry.substr(bar + 1)).value_or(0);
            // NaN is caught before the clamp, which would let it through because every comparison
            // with it is false, and converting it to an integer is undefined. Points of 250 become
            // 100, -3 becomes 0, and 7.9 is cut to 7 by the cast below.
            const double inRange = std::isnan(n) ? 0 : std::clamp(n, 0.0, double(MAX_POINTS));
            if (inRange != n) ++clamped;
            points = static_cast<std::int32_t>(inRange);
        }
        // The rank counts kept entries, not positions in the text: in "a|40,,b|30" the second
        // answer has rank 2.
        out.push_back(std::make_shared<AnswerDO>(static_cast<std::int32_t>(out.size()) + 1, text, points));
    }
    if (clamped > 0)
        ZT_TRACE("AnswerGrid.topFiveAnswers", clamped, " answer points outside 0 to ", MAX_POINTS,
                 " were brought into that range");
    if (skipped > 0 || out.size() != TOP_ANSWERS)
        ZT_TRACE("AnswerGrid.topFiveAnswers", "a top-five text with ", out.size(), " usable entries (", skipped,
                 " skipped)");
    return out;
}

AnswerList AnswerGrid::otherAnswers(const std::string& otherAnswers) {
    AnswerList out;
    if (otherAnswers.empty()) return out;
    for (const auto& entry : splitAt(otherAnswers, ',')) {
        if (out.size() == static_cast<std::size_t>(G::MAX_OTHER_ANSWERS)) break;
        // An empty entry would be a blank tile that can only be wrong.
        if (entry.empty()) continue;
        out.push_back(std::make_shared<AnswerDO>(0, entry, 0));
    }
    return out;
}

AnswerList AnswerGrid::buildAnswers(const QuestionDO& question) {
    AnswerList all = topFiveAnswers(question.topFive);
    for (auto& a : otherAnswers(question.otherAnswers)) all.push_back(std::move(a));
    return all;
}

AnswerGrid::RandomIndex AnswerGrid::defaultRandom() {
    // The source is asked for at each draw instead of being captured once.
    return [](std::size_t n) { return RandomDraw::shuffles()(n); };
}

void AnswerGrid::shuffle(AnswerList& answers, const RandomIndex& random) {
    for (std::size_t i = answers.size(); i > 1; --i) {
        // Drawn from the i places still open, the current one included, so a record may stay where
        // it is; leaving that place out would make some orders impossible.
        std::size_t j = random(i);
        if (j >= i) j = i - 1;  // a source out of range never loses a record
        std::swap(answers[i - 1], answers[j]);
    }
}

AnswerGrid::Cell AnswerGrid::cell(std::size_t index, float gridWidth, float scale) {
    Cell c{};
    c.row = index / 2;
    c.column = index % 2;
    c.width = tileWidth(gridWidth, scale);
    c.height = tileHeight(scale);
    // Two tiles and the gap fill the grid exactly: at width 305 and scale 1 a tile is 150 wide and
    // the right column starts at 155. Index 3 is row 1, column 1, so its y is 65.
    c.x = c.column == 0 ? 0.f : c.width + 5 * scale;
    c.y = static_cast<float>(c.row) * rowStep(scale);
    return c;
}

}  // namespace zt::game
