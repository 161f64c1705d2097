#pragma once
// One option of a survey question: an answer record (rank 0, score 0) that
// also keeps the option's 0-based place in the stored option list, which is
// what the server is sent.
#include <cstdint>
#include <string>

#include "dataObjects/AnswerDO.h"

namespace zt::game {

class SurveyAnswerDO : public AnswerDO {
public:
    SurveyAnswerDO(std::int32_t id_, std::int32_t rank_, std::string answer_, std::int32_t score_)
        : AnswerDO(rank_, std::move(answer_), score_), id(id_) {}

    std::int32_t id;
};

}  // namespace zt::game
