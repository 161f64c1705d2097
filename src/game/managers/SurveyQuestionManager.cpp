#include "managers/SurveyQuestionManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "G.h"
#include "managers/ContentDownload.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ContentTextLimits.h"
#include "utils/ObjectMembers.h"
#include "utils/PercentEncoding.h"

namespace zt::game {
namespace {
using E = PercentEncoding;

std::int64_t n64(std::int32_t v) { return v; }

// No real survey question has more options than this.
constexpr std::size_t kMaxOptions = 100;

// Cuts a server question to what a real one holds: its first options, and
// texts no longer than a real text, each with a trace line.
void boundTexts(QuestionDO& q) {
    namespace limits = contentTextLimits;
    const char* where = "SurveyQuestionManager.surveyQuestionsLoaded";
    const auto options = static_cast<std::size_t>(std::count(q.otherAnswers.begin(), q.otherAnswers.end(), ',')) + 1;
    if (options > kMaxOptions) {
        limits::cutList(q.otherAnswers, std::numeric_limits<std::size_t>::max(), kMaxOptions);
        ZT_TRACE(where, "question ", q.id, " has ", options, " options; the first ", kMaxOptions, " are kept");
    }
    const bool questionCut = limits::cut(q.question);
    if (limits::cutList(q.otherAnswers) || questionCut)
        ZT_TRACE(where, "question ", q.id, ": a text past ", limits::MAX_CHARACTERS, " characters was cut there");
}
}  // namespace

void SurveyQuestionManager::setRandomIndex(RandomIndex fn) { RandomDraw::surveyQuestions().setIndex(std::move(fn)); }

void SurveyQuestionManager::init() { checkServerForNewSurveyQuestions(); }

void SurveyQuestionManager::checkServerForNewSurveyQuestions() {
    // The download ends once: with the merge, an I/O error, an unreadable
    // reply or the 6-second time-out (which closes the request); nothing is
    // shown and nothing retried before the next start.
    ContentDownload::start("SurveyQuestionManager.checkServerForNewSurveyQuestions", G::GET_ALL_SURVEY_QUESTIONS_URL,
                           nullptr, [](const std::vector<nlohmann::json>& records) { mergeRecords(records); }, [] {});
}

std::unordered_set<std::int32_t> SurveyQuestionManager::getAllPlayedQuestionIDs() {
    std::unordered_set<std::int32_t> ids;
    Database db(G::userDbPath());
    if (!db.openSync()) return ids;
    for (const auto& row : db.querySync("SELECT id FROM playedSurveyQuestions").rows)
        ids.insert(ObjectMembers::toInt(row, "id"));
    db.dispose();
    return ids;
}

SurveyQuestionManager::MergeCounts SurveyQuestionManager::mergeRecords(const std::vector<nlohmann::json>& records) {
    const char* where = "SurveyQuestionManager.surveyQuestionsLoaded";
    MergeCounts c;
    std::vector<QuestionDO> questions;
    questions.reserve(records.size());
    int notQuestions = 0, noId = 0;
    for (const auto& r : records) {
        if (!r.is_object()) {
            ++notQuestions;
            continue;
        }
        QuestionDO q = QuestionDO::fromObject(r);
        // Without an id of its own it would be stored (and drawn, and
        // answered) as question 0.
        if (q.id <= 0) {
            ++noId;
            continue;
        }
        boundTexts(q);
        questions.push_back(std::move(q));
    }
    if (notQuestions) ZT_TRACE(where, notQuestions, " entr(ies) of the reply are no question objects; skipped");
    if (noId) ZT_TRACE(where, noId, " question(s) of the reply have no positive id; skipped");

    Database db(G::userDbPath());
    if (!db.openSync()) return c;
    // The present ids: every remaining row (withdrawn ones too) and every answer.
    auto remaining = db.querySync("SELECT id FROM remainingSurveyQuestions");
    auto played = db.querySync("SELECT id FROM playedSurveyQuestions");
    if (!remaining.ok || !played.ok) {
        ZT_TRACE(where, "the stored survey ids could not be read; nothing merged");
        db.dispose();
        return c;
    }
    std::unordered_set<std::int32_t> present;
    for (const auto& row : remaining.rows) present.insert(ObjectMembers::toInt(row, "id"));
    for (const auto& row : played.rows) present.insert(ObjectMembers::toInt(row, "id"));

    Transaction tx(db);
    if (!tx.active()) {
        ZT_TRACE(where, "could not start the merge");
        db.dispose();
        return c;
    }
    for (const auto& q : questions) {
        const bool kept = tx.record([&] {
            if (!present.count(q.id)) {
                if (!db.exec("INSERT INTO remainingSurveyQuestions (id, question, otherAnswers, enabled, timestamp) "
                             "VALUES (?, ?, ?, ?, ?)",
                             {n64(q.id), E::escape(q.question), E::escape(q.otherAnswers), n64(q.enabled),
                              q.timestamp}))
                    return false;
                // A second entry of the same new id in this reply is then an update at most.
                present.insert(q.id);
                ++c.inserted;
                return true;
            }
            auto rows = db.querySync("SELECT timestamp FROM remainingSurveyQuestions WHERE id = ?", {n64(q.id)});
            if (!rows.ok) return false;
            // No remaining row: the question was answered and stays gone.
            if (rows.empty() || ObjectMembers::toText(rows.rows.front(), "timestamp") == q.timestamp) {
                ++c.skipped;
                return true;
            }
            if (!db.exec("UPDATE remainingSurveyQuestions SET question = ?, otherAnswers = ?, enabled = ?, "
                         "timestamp = ? WHERE id = ?",
                         {E::escape(q.question), E::escape(q.otherAnswers), n64(q.enabled), q.timestamp, n64(q.id)}))
                return false;
            ++c.updated;
            return true;
        });
        if (!kept) ++c.failed;
    }
    if (!tx.commit()) ZT_TRACE(where, "the merge did not commit");
    if (c.failed) ZT_TRACE(where, c.failed, " survey question(s) skipped after a failed statement");
    db.dispose();
    return c;
}

std::vector<QuestionDO> SurveyQuestionManager::getRandomQuestions(std::int32_t amount) {
    std::vector<QuestionDO> result;
    if (amount <= 0) return result;
    Database db(G::userDbPath());
    if (!db.openSync()) return result;
    auto r = db.querySync(
        "SELECT id, question, otherAnswers, enabled, timestamp FROM remainingSurveyQuestions WHERE enabled = 1 "
        "ORDER BY rowid");
    db.dispose();
    std::vector<QuestionDO> pool;
    pool.reserve(r.rows.size());
    std::unordered_set<std::string> texts;
    for (const auto& row : r.rows) {
        pool.push_back(QuestionDO::fromObject(row));
        texts.insert(pool.back().question);
    }
    if (static_cast<std::int32_t>(texts.size()) < amount) return result;
    // Drawing a row at random and drawing again on a text already held is
    // the same as drawing among the rows whose text is not held yet: those
    // leave the pool, so the pick always ends.
    texts.clear();
    while (static_cast<std::int32_t>(result.size()) < amount && !pool.empty()) {
        QuestionDO drawn = pool[RandomDraw::surveyQuestions()(pool.size())];
        texts.insert(drawn.question);
        std::erase_if(pool, [&](const QuestionDO& q) { return texts.count(q.question) != 0; });
        result.push_back(std::move(drawn));
    }
    return result;
}

void SurveyQuestionManager::submitAnswer(std::int32_t questionID, std::int32_t answerID) {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    // The insert comes first and the delete depends on it, so a failed store does not lose the
    // question. Should the delete fail, the id stands in both tables until
    // `ThemeManager::seedSurveyTables` runs again and clears it.
    if (db.exec("INSERT INTO playedSurveyQuestions (id, answerID, submitted) VALUES (?, ?, 0)",
                {n64(questionID), n64(answerID)}))
        db.exec("DELETE FROM remainingSurveyQuestions WHERE id = ?", {n64(questionID)});
    else
        ZT_TRACE("SurveyQuestionManager.submitAnswer", "the answer could not be stored; the question stays");
    db.dispose();
}

void SurveyQuestionManager::answerSubmittedToDB(std::int32_t questionID) {
    Database db(G::userDbPath());
    if (!db.openSync()) return;
    db.exec("UPDATE playedSurveyQuestions SET submitted = 1 WHERE id = ?", {n64(questionID)});
    db.dispose();
}

// 0 also stands for a database that could not be opened or read.
std::int32_t SurveyQuestionManager::numPlayedQuestions() {
    Database db(G::userDbPath());
    if (!db.openSync()) return 0;
    auto r = db.querySync("SELECT COUNT(*) AS n FROM playedSurveyQuestions");
    db.dispose();
    if (r.empty()) return 0;
    return ObjectMembers::toInt(r.rows.front(), "n");
}

}  // namespace zt::game
