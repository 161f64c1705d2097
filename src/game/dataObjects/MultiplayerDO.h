#pragma once
// One player of a survey, pass-and-play or online game. Clones share the
// question and answer lists, so every clone sees the answers added to one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataObjects/AnswerDO.h"
#include "dataObjects/QuestionDO.h"

namespace zt::game {

class MultiplayerDO {
public:
    using Questions = std::shared_ptr<std::vector<QuestionDO>>;
    using Answers = std::shared_ptr<std::vector<AnswerDO>>;

    MultiplayerDO(std::int32_t id_, std::string name_, Questions questions_, Answers answers_ = nullptr)
        : id(id_),
          name(std::move(name_)),
          questions(questions_ ? std::move(questions_) : std::make_shared<std::vector<QuestionDO>>()),
          answers(answers_ ? std::move(answers_) : std::make_shared<std::vector<AnswerDO>>()) {}

    static MultiplayerDO clone(const MultiplayerDO& toClone) { return toClone; }

    void addAnswer(const AnswerDO& a) { answers->push_back(a); }
    // The sum of the answers' scores, computed at every read.
    std::int32_t totalScore() const {
        std::int32_t sum = 0;
        for (const auto& a : *answers) sum += a.score;
        return sum;
    }

    std::int32_t id;
    std::string name;
    Questions questions;
    Answers answers;
};

}  // namespace zt::game
