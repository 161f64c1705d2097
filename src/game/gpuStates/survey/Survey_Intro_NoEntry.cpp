/*
 * Shows when the next survey opens, computed once while the screen is built.
 */
#include "gpuStates/survey/Survey_Intro_NoEntry.h"

#include "G.h"
#include "managers/AnalyticsManager.h"
#include "managers/SurveySubmissionManager.h"
#include "platform/util/Log.h"

namespace zt::game {

Survey_Intro_NoEntry::Survey_Intro_NoEntry() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Survey_Intro_NoEntry");
    // The date is in milliseconds; a survey finished one hour into a three-hour wait leaves two
    // hours.
    const double target = SurveySubmissionManager::getLastSurveyDate() + G::SURVEY_TIME_MS;
    buildCountdownPanel("Survey", target, "Back");
    ZT_TRACE("Survey_Intro_NoEntry", "the next survey opens in ", CountdownLabel::textAt(target));
}

}  // namespace zt::game
