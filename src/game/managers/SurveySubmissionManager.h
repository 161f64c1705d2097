#pragma once
// The survey clock and the answer upload.
//
// The clock: the moment of the player's last completed survey, kept
// scrambled in the player database (table `surveyTakenDate`, row 1). A survey
// opens SURVEY_TIME_IN_MINUTES after the last one; before the first it is open.
//
// The upload: a pass reads the unsent answers (`playedSurveyQuestions` rows
// with `submitted` 0) and posts them one at a time; only a reply that names
// the posted question's id, a positive number, marks that answer sent. One request is in flight at
// most; each has a time limit after which it is closed and the pass ends.
// A pass asked for while one runs follows it, so nothing asked is dropped.
#include <cstdint>
#include <optional>
#include <vector>

#include "dataObjects/SurveySubmitDO.h"

namespace zt::game {

class Database;

class SurveySubmissionManager {
public:
    SurveySubmissionManager() = delete;

    // The time limit of one answer request.
    static constexpr double ANSWER_TIMEOUT_SECONDS = 10;

    // Start-up: creates `surveyTakenDate` when missing, with 99 (ms after the
    // epoch) as the first-run time, so the first survey is open at once.
    static void init();
    // The last survey time in ms since the epoch; an unreadable stored value
    // reads as the first-run time (with a trace line), which leaves the survey
    // open rather than locking it for ever.
    static double getLastSurveyDate();
    // Stores the moment (ms since the epoch) of a completed survey.
    static void changeLastSurveyDate(double epoch);
    // The same on a connection the caller holds open (inside its transaction
    // with the survey's reward); returns whether it was stored.
    static bool changeLastSurveyDate(Database& db, double epoch);
    // Whether a survey is open at the wall clock's present time: 180 whole
    // minutes or more since the last one, or a last time ahead of the clock.
    static bool isSurveyAvailable();

    // Starts an upload pass and returns at once (see above).
    static void submitSurveyAnswersToDB();

    // The unsent answers in stored order.
    static std::vector<SurveySubmitDO> unsentAnswers();
    // The question id a reply body names: a decimal number, blanks around it
    // allowed, a fraction dropped; 0 when it is no number or out of range.
    static std::int32_t repliedQuestionID(const std::string& body);

    // For tests and the start-up: whether a pass runs, the answer in flight.
    static bool passRunning();
    static std::optional<SurveySubmitDO> inFlight();
    // Ends a running pass without any request left open.
    static void resetForTests();
};

}  // namespace zt::game
