/*
 * Settles what a play earns and stores it. The points and the number found are fixed at
 * construction, while the shared answer list grows with each reveal: recordPlay therefore pays for
 * the game alone, but saves the whole list. Writes that belong together run inside
 * OneRowValue::together, and memory changes for a reveal only once they are stored. The question's
 * stars stay as they were before the play, which is what the bonus test needs.
 */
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
#include "quarn/utils/database/Database.h"
#include "utils/OneRowValue.h"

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
    // The score lookup fills in a list, so the question goes through a list of one and is read
    // back from it.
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

namespace {
// Takes the caller's database so that the save joins the transaction in progress.
bool savePlay(Database& db, std::int32_t questionID, const AnswerList& found) {
    return GameManager::updatePlayedQuestion(db, questionID, PlayScore::points(found), PlayScore::starsText(found));
}
}  // namespace

std::int32_t SinglePlayerResult::recordPlay() {
    if (_playRecorded) return 0;
    // Set before the attempt, so a failed store is not tried again by a second call.
    _playRecorded = true;
    const std::int32_t coins = PlayScore::coinsFor(_playPoints);
    const auto xp = static_cast<std::int32_t>(std::min<std::size_t>(_playFound, INT32_MAX));
    bool stored = OneRowValue::together("SinglePlayerResult.recordPlay", [&](Database& db) {
        // The first failing step skips the rest and fails the whole. Nothing to credit counts as
        // success: no answers found still saves the play. Answers worth 40, 25 and 10 make 75
        // points, so 8 coins and 3 experience.
        return savePlay(db, _question.id, *_correct) && (coins <= 0 || CoinsManager::addCoins(db, coins)) &&
               (xp <= 0 || XPManager::addXP(db, xp));
    });
    return stored ? coins : 0;
}

bool SinglePlayerResult::recordAllFive(const QuestionDO& question, const AnswerList& found) {
    return OneRowValue::together("SinglePlayerResult.recordAllFive", [&](Database& db) {
        return savePlay(db, question.id, found) &&
               CoinsManager::addCoins(db, PlayScore::ALL_FIVE_BONUS_COINS).has_value();
    });
}

SinglePlayerResult::RevealOutcome SinglePlayerResult::reveal(const AnswerPtr& answer, bool paid) {
    RevealOutcome out;
    if (!answer || answer->rank < 1 || answer->rank > AnswerGrid::TOP_ANSWERS) return out;
    // Compared by rank and not by record, so a different record of a rank already held is refused
    // too.
    for (const auto& a : *_correct)
        if (a && a->rank == answer->rank) {
            ZT_TRACE("SinglePlayerResult.reveal", "rank ", answer->rank, " is already known");
            return out;
        }
    if (paid && CoinsManager::numCoins() < G::REVEAL_ANSWER_MAX_COST) {
        out.result = Reveal::NotEnoughCoins;
        return out;
    }
    // Works on a copy, because the list is shared and must stay unchanged if the transaction
    // fails.
    AnswerList after = *_correct;
    after.push_back(answer);
    // Exactly five: four held plus this one, with saved stars "1,2", pays the bonus; with saved
    // stars "1,2,3,4,5" it does not.
    const bool bonus = after.size() == static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS) &&
                       PlayScore::bonusDue(after.size(), _question.stars);
    // The price, the experience, the saved play and the bonus go together.
    bool stored = OneRowValue::together("SinglePlayerResult.reveal", [&](Database& db) {
        return (!paid || CoinsManager::addCoins(db, -G::REVEAL_ANSWER_MAX_COST)) && XPManager::addXP(db, 1) &&
               savePlay(db, _question.id, after) &&
               (!bonus || CoinsManager::addCoins(db, PlayScore::ALL_FIVE_BONUS_COINS));
    });
    if (!stored) return out;
    _correct->push_back(answer);
    out.result = Reveal::Revealed;
    out.price = paid ? G::REVEAL_ANSWER_MAX_COST : 0;
    out.bonusPaid = bonus;
    return out;
}

}  // namespace zt::game
