#pragma once
// One side of an online turn: the questions, the answers in question order
// and their total. A clone shares the two lists.
#include "dataObjects/MultiplayerDO.h"

namespace zt::game {

class OnlineMultiplayerDO : public MultiplayerDO {
public:
    OnlineMultiplayerDO() : MultiplayerDO(0, "", nullptr) {}
    explicit OnlineMultiplayerDO(Questions questions_, Answers answers_ = nullptr)
        : MultiplayerDO(0, "", std::move(questions_), std::move(answers_)) {}
    static OnlineMultiplayerDO clone(const OnlineMultiplayerDO& toClone) { return toClone; }
};

}  // namespace zt::game
