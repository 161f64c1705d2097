#pragma once
// The survey clock: the moment of the player's last completed survey, kept
// scrambled in the player database (table `surveyTakenDate`, row 1). A survey
// opens SURVEY_TIME_IN_MINUTES after the last one; before the first it is open.
#include <cstdint>

namespace zt::game {

class SurveySubmissionManager {
public:
    SurveySubmissionManager() = delete;

    // Start-up: creates `surveyTakenDate` when missing, with 99 (ms after the
    // epoch) as the first-run time, so the first survey is open at once.
    static void init();
    // The last survey time in ms since the epoch; an unreadable stored value
    // reads as the first-run time (with a trace line), which leaves the survey
    // open rather than locking it for ever.
    static double getLastSurveyDate();
    // Stores the moment (ms since the epoch) of a completed survey.
    static void changeLastSurveyDate(double epoch);
    // Whether a survey is open at the wall clock's present time: 180 whole
    // minutes or more since the last one, or a last time ahead of the clock.
    static bool isSurveyAvailable();
};

}  // namespace zt::game
