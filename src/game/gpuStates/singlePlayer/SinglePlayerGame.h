#pragma once
// The rules of one timed single-player game, apart from its screen: which
// picks count, when the game ends (all top answers found, the third wrong
// answer, the time-out) and what the end pays. The game ends exactly once;
// after that nothing counts.
#include <cstddef>
#include <memory>
#include <string>

#include "components/other/AnswerGrid.h"

namespace zt::game {

class SinglePlayerGame {
public:
    static constexpr int MAX_WRONG = 3;
    static constexpr double GAME_TIME = 30;

    enum class Pick { Ignored, Correct, Wrong };
    enum class End { None, AllFound, ThirdWrong, TimeOut };

    // `answers`: the grid's records (top answers and others); `savedStars`:
    // the stars text saved before this play.
    SinglePlayerGame(AnswerList answers, std::string savedStars);

    // Taps count from here until the end.
    void startPlay() { _playing = !ended(); }
    bool playing() const { return _playing; }

    // A tile's record was tapped. Ignored before play, after the end, for a
    // record not on the grid, and for one already picked.
    Pick pick(const AnswerPtr& answer);
    // The timer ran out; true when this ended the game.
    bool timeOut();

    bool ended() const { return _end != End::None; }
    End endReason() const { return _end; }

    // The top answers found, in the order found: the list the result screen
    // is handed (and appends its reveals to).
    const std::shared_ptr<AnswerList>& correctAnswers() const { return _correct; }
    const AnswerList& wrongAnswers() const { return _wrong; }
    std::size_t topAnswerCount() const { return _topCount; }

    // All five found while the saved stars held fewer than five.
    bool bonusDue() const;
    // Seconds from the end to the exit: 3 with the bonus celebration, else 1.5.
    double endDelay() const { return bonusDue() ? 3.0 : 1.5; }

private:
    void finish(End why);

    AnswerList _answers;
    std::string _savedStars;
    std::shared_ptr<AnswerList> _correct = std::make_shared<AnswerList>();
    AnswerList _wrong;
    AnswerList _picked;
    std::size_t _topCount = 0;
    bool _playing = false;
    End _end = End::None;
};

}  // namespace zt::game
