/*
 * Keeps one survey run in a single shared record: init clears its flags and loads the drawn
 * questions, nextQuestion steps through them until the end flag is set, and rewardRun then pays
 * out at most once. The answers themselves are not held here; rewardRun looks up their stored ids
 * through SurveyQuestionManager.
 */
#include "managers/SurveyGameManager.h"

#include "G.h"
#include "managers/CoinsManager.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/SurveySubmissionManager.h"
#include "platform/util/Log.h"
#include "utils/OneRowValue.h"
#include "utils/QuestionCursor.h"

namespace zt::game {
namespace {
struct Run {
    std::int32_t numQuestions = 0;
    QuestionCursor questions;
    bool endOfGame = false;
    bool rewarded = false;
};
Run& run() {
    static Run r;
    return r;
}
}  // namespace

bool SurveyGameManager::init(std::int32_t count) {
    auto& r = run();
    r.numQuestions = count;
    r.endOfGame = false;
    r.rewarded = false;
    auto drawn = SurveyQuestionManager::getRandomQuestions(count);
    if (drawn.empty()) return false;
    r.questions.start(std::move(drawn));
    return true;
}

void SurveyGameManager::nextQuestion() {
    auto& r = run();
    // With three questions, two calls reach places 2 and 3; the third returns to 1 and sets the
    // flag, which stays set until the next init or reset.
    if (r.questions.step()) r.endOfGame = true;
}

std::int32_t SurveyGameManager::currentQuestionID() { return run().questions.place(); }
bool SurveyGameManager::rewardRun(double nowMs) {
    auto& r = run();
    if (!r.endOfGame || r.rewarded) return false;
    const auto stored = SurveyQuestionManager::getAllPlayedQuestionIDs();
    for (const auto& q : r.questions.questions()) {
        if (stored.count(q.id) == 0) {
            ZT_TRACE("SurveyGameManager.rewardRun", "the answer to survey question ", q.id,
                     " is not stored; the run earns no reward and the clock stays");
            return false;
        }
    }
    // Coins are added only if the date change succeeded, and both use the same `db`. A failure
    // leaves `rewarded` false, so a later call goes through the checks again.
    r.rewarded = OneRowValue::together("SurveyGameManager.rewardRun", [&](Database& db) {
        return SurveySubmissionManager::changeLastSurveyDate(db, nowMs) &&
               CoinsManager::addCoins(db, G::SURVEY_REWARD_COINS).has_value();
    });
    return r.rewarded;
}

std::int32_t SurveyGameManager::numQuestions() { return run().numQuestions; }
bool SurveyGameManager::endOfGame() { return run().endOfGame; }
const QuestionDO* SurveyGameManager::currentQuestion() { return run().questions.current(); }
const std::vector<QuestionDO>& SurveyGameManager::questions() { return run().questions.questions(); }
void SurveyGameManager::resetForTests() { run() = Run{}; }

}  // namespace zt::game
