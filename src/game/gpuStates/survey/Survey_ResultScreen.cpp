/*
 * Runs the end of a survey from the constructor: the answers are handed over for upload, the run
 * is rewarded, and the count-down panel is built. The result of the reward call decides the rest.
 * When it is false the player gets only the panel; when it is true the top bar is refreshed, the
 * coin overlay opens and the reminder is set.
 */
#include "gpuStates/survey/Survey_ResultScreen.h"

#include "G.h"
#include "Platform.h"
#include "components/bars/TopBar.h"
#include "components/overlays/GiftCoinsScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/LocalNotificationManager.h"
#include "managers/SurveyGameManager.h"
#include "managers/SurveyQuestionManager.h"
#include "managers/SurveySubmissionManager.h"
#include "platform/app/Clock.h"
#include "platform/app/Settings.h"
#include "platform/util/Log.h"

namespace zt::game {

// Uses the same constant as the reward overlay and the notification payload, so the amounts agree.
std::string Survey_ResultScreen::reminderText() {
    return "Survey time! Take part and grab your " + std::to_string(G::SURVEY_REWARD_COINS) + " coin bonus now!";
}

Survey_ResultScreen::Survey_ResultScreen() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Survey_ResultScreen");
    AnalyticsManager::trackEvent(AnalyticsManager::USER, "Survey_QuestionsAnswered",
                                 SurveyQuestionManager::numPlayedQuestions());
    // The answers just given, and any older unsent ones.
    SurveySubmissionManager::submitSurveyAnswersToDB();
    // Only a survey that reached its end with its answers stored moves the
    // clock and pays, once: the stamp and the coins in one transaction.
    const bool paid = SurveyGameManager::rewardRun(zt::clocks().wallMs());
    if (!paid) ZT_TRACE("Survey_ResultScreen", "no completed survey to reward; the clock and the coins stay");
    // Must follow the reward call, so that the count-down starts from the stamp it has just set.
    // An unpaid visit counts from the date already stored.
    buildCountdownPanel("Thank You!", SurveySubmissionManager::getLastSurveyDate() + G::SURVEY_TIME_MS, "Finish");
    if (!paid) return;
    TopBar::refresh();
    GiftCoinsScreen::show("Completed Survey!", "Reward:", G::SURVEY_REWARD_COINS);
    scheduleReminder();
}

void Survey_ResultScreen::scheduleReminder() {
    zt::DeviceServices* device = Platform::device();
    if (!device || !device->notificationsAvailable() || !LocalNotificationManager::isNotificationsEnabled()) return;
    // Clears a reminder still pending under this id before the new one is scheduled.
    device->cancelNotification(LocalNotificationManager::SURVEY_NOTIFICATION_ID);
    zt::LocalNotification n;
    n.id = LocalNotificationManager::SURVEY_NOTIFICATION_ID;
    // Minutes to seconds: 180 minutes would give 10,800, both for the first reminder and between
    // repeats.
    n.firstDueSeconds = G::SURVEY_TIME_IN_MINUTES * 60.0;
    n.intervalSeconds = G::SURVEY_TIME_IN_MINUTES * 60.0;
    n.tickerText = n.title = n.message = reminderText();
    n.payload = {{"coins", G::SURVEY_REWARD_COINS},
                 {"name", zt::Settings::global().get("notificationDisplayName")},
                 {"type", "ONE_DAY"}};
    device->scheduleRepeating(n);
}

}  // namespace zt::game
