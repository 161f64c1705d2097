#pragma once
// One answer of a question: a top-five answer (rank 1 to 5, its survey count)
// or another answer (rank 0, score 0).
#include <cstdint>
#include <string>

namespace zt::game {

class AnswerDO {
public:
    AnswerDO(std::int32_t rank_, std::string answer_, std::int32_t score_)
        : rank(rank_), answer(std::move(answer_)), score(score_) {}
    virtual ~AnswerDO() = default;
    bool operator==(const AnswerDO&) const = default;

    std::int32_t rank;
    std::string answer;
    std::int32_t score;
};

}  // namespace zt::game
