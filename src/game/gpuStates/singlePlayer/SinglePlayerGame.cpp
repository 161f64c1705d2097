/*
 * Sorts picks into right and wrong by the record's rank and closes the game on the first end
 * reached. Both pick and timeOut test for an end before calling finish, which keeps the first
 * reason from being overwritten.
 */
#include "gpuStates/singlePlayer/SinglePlayerGame.h"

#include <algorithm>

#include "components/other/PlayScore.h"

namespace zt::game {

SinglePlayerGame::SinglePlayerGame(AnswerList answers, std::string savedStars)
    : _answers(std::move(answers)), _savedStars(std::move(savedStars)) {
    // Null entries are skipped and rank 0 marks an answer outside the top ones. With no top answer
    // the count stays 0, and only wrong picks or the time-out can end the game.
    for (const auto& a : _answers)
        if (a && a->rank != 0) ++_topCount;
}

SinglePlayerGame::Pick SinglePlayerGame::pick(const AnswerPtr& answer) {
    if (!_playing || ended() || !answer) return Pick::Ignored;
    // Records, not texts, decide: an other answer that reads like a top answer is wrong.
    if (std::find(_answers.begin(), _answers.end(), answer) == _answers.end()) return Pick::Ignored;
    if (std::find(_picked.begin(), _picked.end(), answer) != _picked.end()) return Pick::Ignored;
    _picked.push_back(answer);
    if (answer->rank != 0) {
        _correct->push_back(answer);
        if (_correct->size() >= _topCount) finish(End::AllFound);
        return Pick::Correct;
    }
    _wrong.push_back(answer);
    // The third wrong pick ends the game but is still reported as Wrong, so callers must ask
    // ended() as well.
    if (_wrong.size() >= static_cast<std::size_t>(MAX_WRONG)) finish(End::ThirdWrong);
    return Pick::Wrong;
}

bool SinglePlayerGame::timeOut() {
    if (ended()) return false;
    finish(End::TimeOut);
    return true;
}

bool SinglePlayerGame::bonusDue() const {
    return _end == End::AllFound && PlayScore::bonusDue(_correct->size(), _savedStars);
}

void SinglePlayerGame::finish(End why) {
    _end = why;
    _playing = false;
}

}  // namespace zt::game
