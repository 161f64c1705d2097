#pragma once
// The bookkeeping of the single-player result screen, apart from its
// drawing: the next question and its unlock, the saved play, the coins and
// experience of a play, and the reveal of a missed answer.
#include <cstdint>
#include <memory>
#include <optional>

#include "dataObjects/QuestionDO.h"
#include "gpuStates/singlePlayer/AnswerGrid.h"

namespace zt::game {

class SinglePlayerResult {
public:
    // `question`: the question just played, its `stars` the text saved before
    // the play; `correct`: the answers found (the list reveals are added to).
    SinglePlayerResult(QuestionDO question, std::shared_ptr<AnswerList> correct);

    // The next question of the category with its saved score and stars, or
    // none after the last one; a locked one is unlocked and the unlock stored.
    std::optional<QuestionDO> unlockNextQuestion();
    // Stores the play (score and stars text of the whole list so far).
    void save() const;
    // Stores the play with what it earns, in one transaction: the coins of
    // the answers found in the game (reveals earn none) and one experience
    // per answer found. Once per screen; returns the coins credited (0 when
    // nothing could be stored: then nothing of it is).
    std::int32_t recordPlay();
    // The end of a game that found all five while the saved stars held
    // fewer: the play and the all-five bonus are stored in one transaction,
    // so an end of the app in between neither loses the play nor pays the
    // bonus again on the replay. Returns whether they were stored.
    static bool recordAllFive(const QuestionDO& question, const AnswerList& found);

    enum class Reveal { Refused, NotEnoughCoins, Revealed };
    struct RevealOutcome {
        Reveal result = Reveal::Refused;
        bool bonusPaid = false;    // the reveal completed all five
        std::int32_t price = 0;    // coins paid
    };
    // Reveals a missed top answer: on iOS it costs REVEAL_ANSWER_MAX_COST
    // (refused without enough coins); one experience; the play saved again;
    // the all-five bonus when this completes five answers for a question
    // whose saved stars held fewer. All of it is stored in one transaction
    // (refused when that fails). An answer already held is refused.
    RevealOutcome reveal(const AnswerPtr& answer, bool paid);

    const QuestionDO& question() const { return _question; }
    const std::shared_ptr<AnswerList>& correctAnswers() const { return _correct; }
    // The points of the answers found in the game (before any reveal).
    std::int32_t playPoints() const { return _playPoints; }
    std::size_t playFound() const { return _playFound; }

private:
    QuestionDO _question;
    std::shared_ptr<AnswerList> _correct;
    std::int32_t _playPoints = 0;
    std::size_t _playFound = 0;
    bool _playRecorded = false;
};

}  // namespace zt::game
