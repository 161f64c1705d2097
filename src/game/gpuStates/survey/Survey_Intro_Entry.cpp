/*
 * Offers a survey and starts it on the button. The question count in the text and the count asked
 * of SurveyGameManager come from the same constant, so the promise and the run agree.
 */
#include "gpuStates/survey/Survey_Intro_Entry.h"

#include "G.h"
#include "components/overlays/ErrorScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/SurveyGameManager.h"

namespace zt::game {

std::string Survey_Intro_Entry::introText() {
    // The reward is paid for a finished survey, not per answer.
    const std::string n = std::to_string(SURVEY_QUESTIONS);
    return "There are " + n + " questions.\nAnswer all " + n + " for " + std::to_string(G::SURVEY_REWARD_COINS) +
           " coins.";
}

Survey_Intro_Entry::Survey_Intro_Entry() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Survey_Intro_Entry");
    buildSurveyPanel("Survey", introText(), "Start");
}

void Survey_Intro_Entry::onButton() {
    // The question screen reads the run init() sets up, so it is entered only on success;
    // otherwise this screen stays, with the error shown.
    if (SurveyGameManager::init(SURVEY_QUESTIONS)) {
        leaveTo("Survey_GameScreen");
        return;
    }
    ErrorScreen::show("Error", "There are no survey questions remaining, please come back later");
}

}  // namespace zt::game
