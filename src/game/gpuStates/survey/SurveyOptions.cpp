/*
 * Splits a comma-joined list into answer records by walking from one comma to the next.
 */
#include "gpuStates/survey/SurveyOptions.h"

#include <memory>

#include "dataObjects/SurveyAnswerDO.h"

namespace zt::game {

AnswerList SurveyOptions::options(const std::string& optionList) {
    AnswerList out;
    std::size_t start = 0;
    for (std::int32_t place = 0;; ++place) {
        const auto comma = optionList.find(',', start);
        const std::string entry =
            optionList.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // "a|3,,b" gives "a", "" and "b" with ids 0, 1 and 2; an entry without "|" is kept whole.
        out.push_back(std::make_shared<SurveyAnswerDO>(place, 0, entry.substr(0, entry.find('|')), 0));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace zt::game
