#pragma once
// The survey questions the player has not answered yet and the answers the
// player gave, in two tables of the player database: `remainingSurveyQuestions`
// (id, question, otherAnswers, enabled, timestamp; texts percent-encoded) and
// `playedSurveyQuestions` (id, answerID, submitted). A question id stands in
// at most one of them: an answer moves it from the first to the second for
// good. At start-up the server's full list is merged in.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dataObjects/QuestionDO.h"
#include "utils/RandomDraw.h"

namespace zt::game {

class SurveyQuestionManager {
public:
    SurveyQuestionManager() = delete;

    static constexpr double TIMEOUT_SECONDS = 6;

    // Start-up (after the survey tables are seeded): fetches the server's
    // survey questions and merges them; returns at once.
    static void init();
    static void checkServerForNewSurveyQuestions();

    // `amount` enabled questions with different texts, in the order drawn;
    // the empty list when there are not that many different texts.
    static std::vector<QuestionDO> getRandomQuestions(std::int32_t amount);
    // Records the answer (option place `answerID`) and withdraws the question for good.
    static void submitAnswer(std::int32_t questionID, std::int32_t answerID);
    // Marks every answer to `questionID` as accepted by the server.
    static void answerSubmittedToDB(std::int32_t questionID);
    // Every survey answer the player has ever given.
    static std::int32_t numPlayedQuestions();
    static std::unordered_set<std::int32_t> getAllPlayedQuestionIDs();

    struct MergeCounts {
        int inserted = 0;
        int updated = 0;
        int skipped = 0;
        int failed = 0;
    };
    // Merges the records of a reply: an unknown id is inserted (also when
    // withdrawn), a remaining row whose timestamp text differs takes the
    // server's values, an answered id is left alone, nothing is deleted.
    static MergeCounts mergeRecords(const std::vector<nlohmann::json>& records);

    // The random source of the draws: a whole number in [0, n). Tests set
    // one; an empty function restores the default.
    using RandomIndex = RandomDraw::Index;
    static void setRandomIndex(RandomIndex fn);
};

}  // namespace zt::game
