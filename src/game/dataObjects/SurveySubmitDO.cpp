/*
 * Maps a stored survey answer row to a record; the column \"id\" becomes questionID.
 */
#include "dataObjects/SurveySubmitDO.h"

#include "utils/ObjectMembers.h"

namespace zt::game {

SurveySubmitDO SurveySubmitDO::fromObject(const DbRow& row) {
    using M = ObjectMembers;
    return SurveySubmitDO(M::toInt(row, "id"), M::toInt(row, "answerID"), M::toInt(row, "submitted"));
}

}  // namespace zt::game
