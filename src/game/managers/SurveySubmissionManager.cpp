#include "managers/SurveySubmissionManager.h"

#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include "G.h"
#include "dataObjects/CountdownDO.h"
#include "managers/SurveyQuestionManager.h"
#include "platform/util/Log.h"
#include "quarn/utils/database/Database.h"
#include "utils/ManagerServices.h"
#include "utils/Numbers.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& surveyTakenDate() {
    static const OneRowValue v("surveyTakenDate", "date", "STRING", "99");
    return v;
}

// The upload's state: the pass's queue, the answer in flight with its
// request and time limit, and whether another pass was asked for meanwhile.
struct Upload {
    bool running = false;
    bool again = false;
    std::deque<SurveySubmitDO> queue;
    std::optional<SurveySubmitDO> inFlight;
    ManagerServices::Cancel cancelRequest;
    ManagerServices::Cancel cancelTimeout;
    // Each request's number: a reply or time limit of an older one is ignored.
    unsigned long generation = 0;
};

Upload& upload() {
    static Upload u;
    return u;
}

void stopRequest() {
    auto& u = upload();
    // Raised before the cancels run, so a callback they might trigger already counts as old.
    // Example: request 5 is out, this makes the number 6, and a late reply carrying 5 is ignored.
    ++u.generation;
    if (u.cancelTimeout) u.cancelTimeout();
    if (u.cancelRequest) u.cancelRequest();
    u.cancelTimeout = nullptr;
    u.cancelRequest = nullptr;
    u.inFlight.reset();
}

void startPass();
void sendNext();

void endPass() {
    auto& u = upload();
    stopRequest();
    u.queue.clear();
    u.running = false;
    if (u.again) {
        // Cleared before the new pass starts, so a call arriving during that pass can set it
        // again.
        u.again = false;
        startPass();
    }
}

void startPass() {
    auto& u = upload();
    // Set before `sendNext`, which can run the pass to its end before returning, as with an empty
    // queue; set afterwards, it would stay true with nothing running.
    u.running = true;
    for (auto& a : SurveySubmissionManager::unsentAnswers()) u.queue.push_back(a);
    sendNext();
}

void onReply(unsigned long generation, const ManagerServices::Reply& reply) {
    auto& u = upload();
    if (generation != u.generation || !u.inFlight) return;  // closed already
    u.cancelRequest = nullptr;  // it has finished
    const SurveySubmitDO sent = *u.inFlight;
    if (!reply.ok) {
        // The rest waits for the next pass.
        ZT_TRACE("SurveySubmissionManager.jsonLoaded", "the answer upload failed: ", reply.error);
        endPass();
        return;
    }
    const std::int32_t named = SurveySubmissionManager::repliedQuestionID(reply.body);
    // A reply that names no question (0: an error text, an empty body) never
    // marks an answer, whatever id it was sent under.
    if (named > 0 && named == sent.questionID) {
        SurveyQuestionManager::answerSubmittedToDB(sent.questionID);
    } else {
        // Only the answer sent can be marked; this one goes again next pass.
        ZT_TRACE("SurveySubmissionManager.jsonLoaded", "the reply named question ", named, " instead of ",
                 sent.questionID, "; the answer stays unsent");
    }
    stopRequest();
    sendNext();
}

void sendNext() {
    auto& u = upload();
    if (u.queue.empty()) {
        endPass();
        return;
    }
    const SurveySubmitDO answer = u.queue.front();
    u.queue.pop_front();
    u.inFlight = answer;
    const unsigned long generation = ++u.generation;

    auto& request = ManagerServices::request();
    std::string error = "no HTTP service";
    ManagerServices::Cancel cancel;
    if (request) {
        ManagerServices::Form form{{"questionID", std::to_string(answer.questionID)},
                                   {"answerID", std::to_string(answer.answerID)}};
        cancel = request(G::SUBMIT_SURVEY_ANSWER_URL, &form,
                         [generation](const ManagerServices::Reply& reply) { onReply(generation, reply); }, error);
    }
    // A request that answers inside the call has already gone through `onReply`, so `u` has moved
    // on. This test must come before those on `cancel`: an empty one would end the newer request's
    // pass, a filled one would be stored as its handle.
    if (generation != u.generation) return;  // it answered at once
    if (!cancel) {
        ZT_TRACE("SurveySubmissionManager.startAnswerSubmit", "Cannot load : ", error);
        endPass();
        return;
    }
    u.cancelRequest = std::move(cancel);
    if (auto& delayed = ManagerServices::delayedCall()) {
        u.cancelTimeout = delayed(
            [generation] {
                auto& up = upload();
                if (generation != up.generation) return;
                up.cancelTimeout = nullptr;  // it has fired
                ZT_TRACE("SurveySubmissionManager.startAnswerSubmit", "no reply in time; the rest waits for the next pass");
                // Also cancels the open request through `stopRequest`; the answer keeps
                // `submitted` 0, so a later pass reads it again.
                endPass();
            },
            SurveySubmissionManager::ANSWER_TIMEOUT_SECONDS);
    }
}
}  // namespace

void SurveySubmissionManager::init() { surveyTakenDate().ensure(); }

double SurveySubmissionManager::getLastSurveyDate() { return surveyTakenDate().numberOrDefault(); }

void SurveySubmissionManager::changeLastSurveyDate(double epoch) {
    // Whole milliseconds are stored: 1234.9 becomes 1234.
    surveyTakenDate().writeNumber(std::floor(epoch));
}

bool SurveySubmissionManager::changeLastSurveyDate(Database& db, double epoch) {
    return surveyTakenDate().writeText(db, Numbers::text(std::floor(epoch)));
}

bool SurveySubmissionManager::isSurveyAvailable() {
    const double last = getLastSurveyDate();
    // A last time that is not finite opens the survey instead of going into the date arithmetic.
    if (!std::isfinite(last)) return true;
    return CountdownDO::timePassed(last).toMinutes() >= G::SURVEY_TIME_IN_MINUTES;
}

std::vector<SurveySubmitDO> SurveySubmissionManager::unsentAnswers() {
    std::vector<SurveySubmitDO> out;
    Database db(G::userDbPath());
    if (!db.openSync()) return out;
    auto r = db.querySync("SELECT id, answerID, submitted FROM playedSurveyQuestions WHERE submitted = 0 ORDER BY rowid");
    db.dispose();
    for (const auto& row : r.rows) out.push_back(SurveySubmitDO::fromObject(row));
    return out;
}

std::int32_t SurveySubmissionManager::repliedQuestionID(const std::string& body) {
    const auto v = Numbers::parse(body);
    if (!v) return 0;
    const double whole = std::trunc(*v);
    // The range is tested after the fraction is dropped and before the cast, which is undefined
    // for values that do not fit. So "12.9" gives 12, "2147483647.5" gives 2147483647 and
    // "3000000000" gives 0.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(whole);
}

void SurveySubmissionManager::submitSurveyAnswersToDB() {
    auto& u = upload();
    // The running pass read its queue at its start, so an answer stored since is not in it.
    // However many calls come meanwhile, they set one flag and lead to one further pass.
    if (u.running) {
        // Passes never overlap: this one follows the running one.
        u.again = true;
        return;
    }
    startPass();
}

bool SurveySubmissionManager::passRunning() { return upload().running; }

std::optional<SurveySubmitDO> SurveySubmissionManager::inFlight() { return upload().inFlight; }

void SurveySubmissionManager::resetForTests() {
    stopRequest();
    // A fresh `Upload` would count from 0 again: if an old request 3 were still to report, the
    // third request after the reset would share its number and take its reply.
    const unsigned long generation = upload().generation;
    upload() = Upload{};
    upload().generation = generation;  // a late call of the old pass still finds nothing to do
}

}  // namespace zt::game
