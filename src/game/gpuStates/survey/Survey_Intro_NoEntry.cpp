#include "gpuStates/survey/Survey_Intro_NoEntry.h"

#include "G.h"
#include "managers/AnalyticsManager.h"
#include "managers/SurveySubmissionManager.h"

namespace zt::game {

Survey_Intro_NoEntry::Survey_Intro_NoEntry() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Survey_Intro_NoEntry");
    buildCountdownPanel("Survey", SurveySubmissionManager::getLastSurveyDate() + G::SURVEY_TIME_MS, "Back");
}

}  // namespace zt::game
