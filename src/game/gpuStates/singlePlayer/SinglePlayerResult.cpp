#include "gpuStates/singlePlayer/SinglePlayerResult.h"

#include <algorithm>
#include <vector>

#include "G.h"
#include "gpuStates/singlePlayer/PlayScore.h"
#include "managers/CoinsManager.h"
#include "managers/GameManager.h"
#include "managers/QuestionManager.h"
#include "managers/XPManager.h"
#include "platform/util/Log.h"

namespace zt::game {

SinglePlayerResult::SinglePlayerResult(QuestionDO question, std::shared_ptr<AnswerList> correct)
    : _question(std::move(question)), _correct(correct ? std::move(correct) : std::make_shared<AnswerList>()) {
    _playPoints = PlayScore::points(*_correct);
    _playFound = _correct->size();
}

std::optional<QuestionDO> SinglePlayerResult::unlockNextQuestion() {
    auto next = QuestionManager::getNextQuestion(_question);
    if (!next) return std::nullopt;
    std::vector<QuestionDO> one{*next};
    GameManager::getPlayedQuestionScores(one);
    next = one.front();
    if (next->locked != 0) {
        next->locked = 0;
        GameManager::updateUnlockedQuestion(*next);
    }
    return next;
}

void SinglePlayerResult::save() const {
    GameManager::updatePlayedQuestion(_question.id, PlayScore::points(*_correct), PlayScore::starsText(*_correct));
}

std::int32_t SinglePlayerResult::creditPlayCoins() {
    if (_coinsCredited) return 0;
    _coinsCredited = true;
    const std::int32_t coins = PlayScore::coinsFor(_playPoints);
    if (coins > 0) CoinsManager::addCoins(coins);
    return coins;
}

void SinglePlayerResult::creditPlayExperience() const {
    if (_playFound > 0) XPManager::addXP(static_cast<std::int32_t>(_playFound));
}

SinglePlayerResult::RevealOutcome SinglePlayerResult::reveal(const AnswerPtr& answer, bool paid) {
    RevealOutcome out;
    if (!answer || answer->rank < 1 || answer->rank > AnswerGrid::TOP_ANSWERS) return out;
    for (const auto& a : *_correct)
        if (a && a->rank == answer->rank) {
            ZT_TRACE("SinglePlayerResult.reveal", "rank ", answer->rank, " is already known");
            return out;
        }
    if (paid) {
        if (CoinsManager::numCoins() < G::REVEAL_ANSWER_MAX_COST) {
            out.result = Reveal::NotEnoughCoins;
            return out;
        }
        CoinsManager::removeCoins(G::REVEAL_ANSWER_MAX_COST);
        out.price = G::REVEAL_ANSWER_MAX_COST;
    }
    XPManager::addXP(1);
    _correct->push_back(answer);
    save();
    out.result = Reveal::Revealed;
    if (_correct->size() == static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS) &&
        PlayScore::bonusDue(_correct->size(), _question.stars)) {
        CoinsManager::addCoins(PlayScore::ALL_FIVE_BONUS_COINS);
        out.bonusPaid = true;
    }
    return out;
}

}  // namespace zt::game
