#pragma once
// The bookkeeping of a single-player play, apart from the screens: the play
// stored with what it earns and the next question's unlock when the game
// ends, the next question, and the reveal of a missed answer on the result
// screen.
#include <cstdint>
#include <memory>
#include <optional>

#include "dataObjects/QuestionDO.h"
#include "components/other/AnswerGrid.h"

namespace zt::game {

class SinglePlayerResult {
public:
    // `question`: the question just played, its `stars` the text saved before
    // the play; `correct`: the answers found (the list reveals are added to).
    SinglePlayerResult(QuestionDO question, std::shared_ptr<AnswerList> correct);

    // What a play earns: the coins of the answers found in the game (reveals
    // earn none) and one experience per answer found.
    struct Earned {
        std::int32_t coins = 0;
        std::int32_t xp = 0;
    };

    // The end of a game: the play (score and stars text), what it earns, the
    // all-five bonus when `allFiveBonus`, and the unlock of the category's
    // next question are stored in one transaction, so that an end of the app
    // at any moment after it loses none of them and a replay pays no bonus
    // again. The play is known by its list `found` (the very list the result
    // screen is handed): it is stored once, however often a screen shows it.
    // Returns whether it was stored.
    static bool recordGameEnd(const QuestionDO& question, const std::shared_ptr<AnswerList>& found,
                              bool allFiveBonus);
    // The result screen's side of the play it was handed: stored now, in the
    // same one transaction, only when it was not stored yet (the store at
    // the game's end failed, or the play came without a game: then without
    // a bonus). Returns what the screen shows as newly earned: the play's
    // coins and experience for the first screen that shows the play; nothing
    // for a screen built again for the same play, nor when nothing could be
    // stored.
    Earned recordPlay();

    // The next question of the category with its saved score and stars, or
    // none after the last one (its unlock is stored with the play).
    std::optional<QuestionDO> nextQuestion() const;
    // Stores the play (score and stars text of the whole list so far).
    void save() const;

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
};

}  // namespace zt::game
