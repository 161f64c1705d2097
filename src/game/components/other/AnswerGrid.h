#pragma once
// The answer grid of a question: the answer records a question's texts give,
// their shuffle and the two-column places of their tiles. The single-player
// game, pass-and-play and online questions all lay their tiles out this way.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataObjects/AnswerDO.h"
#include "dataObjects/QuestionDO.h"
#include "utils/RandomDraw.h"

namespace zt::game {

using AnswerPtr = std::shared_ptr<AnswerDO>;
using AnswerList = std::vector<AnswerPtr>;

class AnswerGrid {
public:
    AnswerGrid() = delete;

    static constexpr int TOP_ANSWERS = 5;
    static constexpr std::int32_t MAX_POINTS = 100;

    // The top answers of a "text|points" list: entry i has rank i + 1; points
    // that are no number count 0. Points are the share of the 100 people
    // asked, so they read as 0 to 100: anything outside is brought into that
    // range. Empty entries are skipped and at most five are kept, each oddity
    // with a trace line, so a damaged text shows what it holds.
    static AnswerList topFiveAnswers(const std::string& topFive);
    // The other answers (rank 0): the first MAX_OTHER_ANSWERS non-empty
    // entries of the ","-joined list. An empty text gives none.
    static AnswerList otherAnswers(const std::string& otherAnswers);
    // The top answers, then the other answers.
    static AnswerList buildAnswers(const QuestionDO& question);

    // A whole number in [0, n).
    using RandomIndex = RandomDraw::Index;
    // The game's shuffle draw.
    static RandomIndex defaultRandom();
    // A uniform shuffle (Fisher-Yates): every order equally likely.
    static void shuffle(AnswerList& answers, const RandomIndex& random = defaultRandom());

    // Where tile `index` goes: row index / 2, left column first. Measures in
    // units (times the scale factor); the grid is `gridWidth` pixels wide.
    struct Cell {
        std::size_t row;
        std::size_t column;
        float x;
        float y;
        float width;   // the tile's skin width
        float height;  // the tile's skin height
    };
    static Cell cell(std::size_t index, float gridWidth, float scale);
    // The tile skin: half the grid less 2.5 units wide, 60 units high.
    static float tileWidth(float gridWidth, float scale) { return gridWidth / 2 - 2.5f * scale; }
    static float tileHeight(float scale) { return 60 * scale; }
    static float rowStep(float scale) { return 65 * scale; }
};

}  // namespace zt::game
