#pragma once
// The options of a survey question, from its option list (the entries
// joined by ","): every entry is an option, its text the part before the
// first "|", its id its 0-based place in the list, empty entries counted. An
// empty list is one option with an empty text. No cap: a survey shows every
// option.
#include <string>

#include "components/other/AnswerGrid.h"

namespace zt::game {

class SurveyOptions {
public:
    SurveyOptions() = delete;

    // SurveyAnswerDO records (rank 0, score 0), in list order.
    static AnswerList options(const std::string& optionList);
};

}  // namespace zt::game
