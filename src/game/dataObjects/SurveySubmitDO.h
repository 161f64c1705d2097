#pragma once
// One recorded survey answer as the upload reads it: the question's id, the
// chosen option's place and whether the server has accepted it.
#include <cstdint>

#include "quarn/utils/database/DbValue.h"

namespace zt::game {

class SurveySubmitDO {
public:
    SurveySubmitDO(std::int32_t questionID_ = 0, std::int32_t answerID_ = 0, std::int32_t submitted_ = 0)
        : questionID(questionID_), answerID(answerID_), submitted(submitted_) {}

    // From a `playedSurveyQuestions` row (id, answerID, submitted).
    static SurveySubmitDO fromObject(const DbRow& row);
    static SurveySubmitDO clone(const SurveySubmitDO& toClone) { return toClone; }

    bool operator==(const SurveySubmitDO&) const = default;

    std::int32_t questionID;
    std::int32_t answerID;
    std::int32_t submitted;
};

}  // namespace zt::game
