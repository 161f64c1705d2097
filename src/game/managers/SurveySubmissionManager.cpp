#include "managers/SurveySubmissionManager.h"

#include <cmath>

#include "G.h"
#include "dataObjects/CountdownDO.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& surveyTakenDate() {
    static const OneRowValue v("surveyTakenDate", "date", "STRING", "99");
    return v;
}
}  // namespace

void SurveySubmissionManager::init() { surveyTakenDate().ensure(); }

double SurveySubmissionManager::getLastSurveyDate() { return surveyTakenDate().numberOrDefault(); }

void SurveySubmissionManager::changeLastSurveyDate(double epoch) {
    surveyTakenDate().writeNumber(std::floor(epoch));
}

bool SurveySubmissionManager::isSurveyAvailable() {
    const double last = getLastSurveyDate();
    if (!std::isfinite(last)) return true;
    return CountdownDO::timePassed(last).toMinutes() >= G::SURVEY_TIME_IN_MINUTES;
}

}  // namespace zt::game
