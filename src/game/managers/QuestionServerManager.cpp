/*
 * Starts a download of either the full question list or the new questions, and hands
 * ContentDownload two callbacks: mergeRecords for the received records and `end`, which dispatches
 * "complete". The dispatcher is one static object shared by all calls, so a listener also hears
 * the end of a download that another caller started.
 */
#include "managers/QuestionServerManager.h"

#include <nlohmann/json.hpp>

#include "G.h"
#include "managers/ContentDownload.h"
#include "managers/ContentMerge.h"
#include "managers/QuestionManager.h"

namespace zt::game {

zt::EventDispatcher& QuestionServerManager::dispatcher() {
    static zt::EventDispatcher d;
    return d;
}

void QuestionServerManager::mergeRecords(const std::vector<nlohmann::json>& records) {
    // The stored IDs are read when the merge runs, not when the download starts, so rows added in
    // between are counted.
    ContentMerge::mergeReply<QuestionDO>(records, QuestionManager::getAllQuestionIDs());
}

void QuestionServerManager::checkServerForQuestions(bool justNew) {
    const char* where = "QuestionServerManager.checkServerForQuestions";
    auto end = [] { dispatcher().dispatchEventWith("complete"); };
    if (!justNew) {
        ContentDownload::start(where, G::GET_ALL_QUESTIONS_URL, nullptr, mergeRecords, end);
        return;
    }
    // With no question stored, 0 asks for every question.
    auto newest = QuestionManager::getNewestQuestion();
    ManagerServices::Form form{{"usersNewestQuestionID", std::to_string(newest ? newest->id : 0)}};
    ContentDownload::start(where, G::GET_ALL_NEW_QUESTIONS_URL, &form, mergeRecords, end);
}

}  // namespace zt::game
