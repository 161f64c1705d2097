#pragma once
// One question of the content, with the player's last play of it.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "quarn/utils/database/DbValue.h"

namespace zt::game {

class QuestionDO {
public:
    QuestionDO() = default;
    QuestionDO(std::int32_t id, std::int32_t themeID = 0, std::int32_t pos = 0, std::string question = "",
               std::string topFive = "", std::string otherAnswers = "", std::int32_t coinCost = 0,
               std::int32_t locked = 0, std::int32_t enabled = 0, std::string timestamp = "",
               std::int32_t score = -1, std::string stars = "");

    // From a database row or a server object: the texts are percent-decoded,
    // numbers may be numbers or decimal texts, `score` is -1 when absent.
    static QuestionDO fromObject(const DbRow& row);
    static QuestionDO fromObject(const DbCursor& row);
    static QuestionDO fromObject(const nlohmann::json& obj);
    static QuestionDO clone(const QuestionDO& toClone) { return toClone; }

    bool operator==(const QuestionDO&) const = default;

    std::int32_t id = 0;
    std::int32_t themeID = 0;
    std::int32_t pos = 0;
    std::string question;
    std::string topFive;       // "answer|score" entries joined by ","; entry i has rank i + 1
    std::string otherAnswers;  // the other answers joined by ","
    std::int32_t coinCost = 0;
    std::int32_t locked = 0;   // 1 locked, 0 open
    std::int32_t enabled = 0;  // 1 offered, 0 withdrawn
    std::string timestamp;     // "YYYY-MM-DD hh:mm:ss"
    std::int32_t score = -1;   // -1: never played
    std::string stars;         // ranks found in the last play, joined by ","
};

}  // namespace zt::game
