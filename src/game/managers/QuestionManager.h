#pragma once
// Reads the questions of the writable content database. Every query opens
// the database, runs and closes it; nothing is cached.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "dataObjects/QuestionDO.h"
#include "utils/RandomDraw.h"

namespace zt::game {

class QuestionManager {
public:
    QuestionManager() = delete;

    // Every stored question id, withdrawn ones included.
    static std::vector<std::int32_t> getAllQuestionIDs();
    // The category's enabled questions in ascending `pos`.
    static std::vector<QuestionDO> getAllThemeQuestions(std::int32_t themeID);
    // The same questions with only what a row of their list shows: `id`,
    // `themeID`, `pos`, `question`, `locked` and `enabled`. The answers are
    // read (getQuestionByID) when one is played: a category may hold
    // thousands.
    static std::vector<QuestionDO> getThemeQuestionRows(std::int32_t themeID);
    // The enabled question of the same category with the smallest `pos`
    // above, its `locked` replaced by the player's own flag when there is one.
    static std::optional<QuestionDO> getNextQuestion(const QuestionDO& currentQuestion);
    // The enabled question with that id.
    static std::optional<QuestionDO> getQuestionByID(std::int32_t id);
    // Up to `amount` enabled questions, drawn at random, no two with the same
    // text; it stops at the number of different texts there are.
    static std::vector<QuestionDO> getRandomQuestions(std::int32_t amount);
    static std::optional<QuestionDO> getRandomQuestion();
    // The stored question (withdrawn ones included) with the greatest
    // timestamp text; only `id` and `timestamp` are read.
    static std::optional<QuestionDO> getNewestQuestion();

    // The random source of the draw: a whole number in [0, n). Tests set one.
    using RandomIndex = RandomDraw::Index;
    static void setRandomIndex(RandomIndex fn);
};

}  // namespace zt::game
