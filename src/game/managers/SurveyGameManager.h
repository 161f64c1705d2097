#pragma once
// One survey run: the drawn questions, the one asked now and whether the
// last has been answered. The survey screens read and advance it.
#include <cstdint>
#include <vector>

#include "dataObjects/QuestionDO.h"

namespace zt::game {

class SurveyGameManager {
public:
    SurveyGameManager() = delete;

    // Draws `count` questions; false (and no run) when none could be drawn.
    static bool init(std::int32_t count);
    // The next question; after the last, the first again with `endOfGame` set.
    static void nextQuestion();
    // The 1-based place of the current question (0 before a run).
    static std::int32_t currentQuestionID();

    // The reward of a run that reached its end, once: the survey clock is
    // stamped with `nowMs` and the reward credited in one transaction, and
    // only when every answer of the run is stored. Returns whether it was
    // paid; a run that was not paid may be tried again.
    static bool rewardRun(double nowMs);

    static std::int32_t numQuestions();
    static bool endOfGame();
    // The question asked now; none before a run.
    static const QuestionDO* currentQuestion();
    static const std::vector<QuestionDO>& questions();

    static void resetForTests();
};

}  // namespace zt::game
