/*
 * Stores what a single-player play earned and makes sure the same play is not paid twice. A game
 * calls recordGameEnd with its list of found answers, and the result screen later calls recordPlay
 * with that same list; both meet in one static PlayMark that recognises the play by the identity
 * of the list. Whichever call first succeeds in storing sets the mark, and the other then skips
 * the store. Reveals are paid for and saved one by one, and join the shared list only after their
 * transaction succeeded.
 */
#include "gpuStates/singlePlayer/SinglePlayerResult.h"

#include <algorithm>
#include <vector>

#include "G.h"
#include "components/other/PlayScore.h"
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
    // Taken now because reveal() later appends to the same list, and revealed answers must not
    // count as found in the game.
    _playPoints = PlayScore::points(*_correct);
    _playFound = _correct->size();
}

std::optional<QuestionDO> SinglePlayerResult::nextQuestion() const {
    auto next = QuestionManager::getNextQuestion(_question);
    if (!next) return std::nullopt;
    // The score lookup fills in a vector in place, so the single question is wrapped in one and
    // taken out again.
    std::vector<QuestionDO> one{*next};
    GameManager::getPlayedQuestionScores(one);
    return one.front();
}

void SinglePlayerResult::save() const {
    GameManager::updatePlayedQuestion(_question.id, PlayScore::points(*_correct), PlayScore::starsText(*_correct));
}

namespace {
bool savePlay(Database& db, std::int32_t questionID, const AnswerList& found) {
    return GameManager::updatePlayedQuestion(db, questionID, PlayScore::points(found), PlayScore::starsText(found));
}

// The count is capped before the cast, as a size_t can exceed what an int32 holds.
SinglePlayerResult::Earned earnedBy(std::int32_t points, std::size_t found) {
    return {PlayScore::coinsFor(points), static_cast<std::int32_t>(std::min<std::size_t>(found, INT32_MAX))};
}

// The last play handed from a game to the result screen, known by its list
// of found answers: every game makes a new list, and the result screen adds
// its reveals to that same list.
struct PlayMark {
    // Weak, so the mark does not keep an old play alive. An expired list locks to null, so a new
    // list at a reused address is not mistaken for the old one.
    std::weak_ptr<AnswerList> play;
    bool allFiveBonus = false;
    bool stored = false;
    bool shown = false;  // a result screen has shown what it earned
    SinglePlayerResult::Earned earned;
};

PlayMark& lastPlay() {
    static PlayMark mark;
    return mark;
}

bool isLastPlay(const std::shared_ptr<AnswerList>& list) {
    auto held = lastPlay().play.lock();
    return held && held == list;
}

// The play saved as `saved`, what it earned, the bonus and the next
// question's unlock, in one transaction.
bool storePlay(const QuestionDO& question, const AnswerList& saved, const SinglePlayerResult::Earned& earned,
               bool allFiveBonus) {
    // Read before the transaction opens: the question to unlock with the play.
    auto next = QuestionManager::getNextQuestion(question);
    // Only a question that is still locked is written; after the last question, or with the next
    // one already open, this step is skipped.
    const bool unlock = next && next->locked != 0;
    if (unlock) next->locked = 0;
    return OneRowValue::together("SinglePlayerResult.storePlay", [&](Database& db) {
        // The chain stops at the first failed write and returns false. A step with nothing to do
        // counts as success: with 0 answers found, for example, no experience is written but the
        // play still is.
        return savePlay(db, question.id, saved) && (earned.coins <= 0 || CoinsManager::addCoins(db, earned.coins)) &&
               (earned.xp <= 0 || XPManager::addXP(db, earned.xp)) &&
               (!allFiveBonus || CoinsManager::addCoins(db, PlayScore::ALL_FIVE_BONUS_COINS)) &&
               (!unlock || GameManager::updateUnlockedQuestion(db, *next));
    });
}
}  // namespace

bool SinglePlayerResult::recordGameEnd(const QuestionDO& question, const std::shared_ptr<AnswerList>& found,
                                       bool allFiveBonus) {
    if (!found) return false;
    auto& mark = lastPlay();
    if (isLastPlay(found) && mark.stored) return true;
    // The mark is set before the store is tried, so that after a failure recordPlay still finds
    // the bonus flag and the earnings and can try again.
    mark = PlayMark{found, allFiveBonus, false, false, earnedBy(PlayScore::points(*found), found->size())};
    mark.stored = storePlay(question, *found, mark.earned, allFiveBonus);
    return mark.stored;
}

SinglePlayerResult::Earned SinglePlayerResult::recordPlay() {
    auto& mark = lastPlay();
    if (!isLastPlay(_correct)) mark = PlayMark{_correct, false, false, false, earnedBy(_playPoints, _playFound)};
    if (!mark.stored) mark.stored = storePlay(_question, *_correct, mark.earned, mark.allFiveBonus);
    // A failed store leaves `shown` false, so a later call can still store the play and report its
    // earnings.
    if (!mark.stored || mark.shown) return {};
    mark.shown = true;
    return mark.earned;
}

SinglePlayerResult::RevealOutcome SinglePlayerResult::reveal(const AnswerPtr& answer, bool paid) {
    RevealOutcome out;
    if (!answer || answer->rank < 1 || answer->rank > AnswerGrid::TOP_ANSWERS) return out;
    // Compared by rank, not by pointer, so a second record of the same answer is refused too.
    for (const auto& a : *_correct)
        if (a && a->rank == answer->rank) {
            ZT_TRACE("SinglePlayerResult.reveal", "rank ", answer->rank, " is already known");
            return out;
        }
    if (paid && CoinsManager::numCoins() < G::REVEAL_ANSWER_MAX_COST) {
        out.result = Reveal::NotEnoughCoins;
        return out;
    }
    // Worked out on a copy: if the transaction fails, the list shared with the screens is
    // unchanged.
    AnswerList after = *_correct;
    after.push_back(answer);
    // Four answers held plus this one make five, and bonusDue then checks the stars saved before
    // the play.
    const bool bonus = after.size() == static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS) &&
                       PlayScore::bonusDue(after.size(), _question.stars);
    // The price, the experience, the saved play and the bonus go together.
    bool stored = OneRowValue::together("SinglePlayerResult.reveal", [&](Database& db) {
        return (!paid || CoinsManager::addCoins(db, -G::REVEAL_ANSWER_MAX_COST)) && XPManager::addXP(db, 1) &&
               savePlay(db, _question.id, after) &&
               (!bonus || CoinsManager::addCoins(db, PlayScore::ALL_FIVE_BONUS_COINS));
    });
    if (!stored) return out;
    // Appended to the same list object, so the play keeps its identity and recordPlay does not
    // take it for a new one.
    _correct->push_back(answer);
    out.result = Reveal::Revealed;
    out.price = paid ? G::REVEAL_ANSWER_MAX_COST : 0;
    out.bonusPaid = bonus;
    return out;
}

}  // namespace zt::game
