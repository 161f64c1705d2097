/*
 * Runs a pass-and-play game on one shared state: init draws the questions and builds the players,
 * nextQuestion moves the cursor and marks a finished turn, and nextPlayer clears that mark and
 * hands over or ends the game. Questions come from QuestionManager, which may return fewer than
 * asked for.
 */
#include "managers/PassAndPlayManager.h"

#include <memory>

#include "managers/QuestionManager.h"
#include "platform/util/Log.h"

namespace zt::game {

bool PassAndPlayManager::init(int count, const std::vector<std::string>& names) {
    if (names.empty() || count <= 0) {
        ZT_TRACE("PassAndPlayManager.init", "a game needs players and questions (", names.size(), " names, ", count,
                 " questions)");
        return false;
    }
    std::vector<QuestionDO> drawn = QuestionManager::getRandomQuestions(count);
    if (static_cast<int>(drawn.size()) < count) {
        ZT_TRACE("PassAndPlayManager.init", "only ", drawn.size(), " different questions to draw; a game needs ",
                 count);
        return false;
    }
    // Built aside and moved into place last, so the refusals above leave a running game untouched;
    // the fresh defaults also clear the old cursor and end flags.
    State s;
    s.numQuestions = count;
    s.started = true;
    s.questions.start(std::move(drawn));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each player answers its own copies of the questions.
        auto copies = std::make_shared<std::vector<QuestionDO>>();
        for (const auto& q : s.questions.questions()) copies->push_back(QuestionDO::clone(q));
        s.players.emplace_back(static_cast<std::int32_t>(i), names[i], std::move(copies));
    }
    state() = std::move(s);
    return true;
}

void PassAndPlayManager::nextQuestion() {
    auto& s = state();
    if (s.questions.step()) s.playerFinished = true;
}

void PassAndPlayManager::nextPlayer() {
    auto& s = state();
    s.playerFinished = false;
    // With two players the first call moves index 0 to 1; the second finds 1 + 1 >= 2 and ends the
    // game.
    if (s.player + 1 >= s.players.size())
        s.endOfGame = true;
    else
        ++s.player;
    s.questions.moveTo(0);
}

void PassAndPlayManager::fillEmptyAnswers(MultiplayerDO& player) {
    while (player.answers->size() < player.questions->size()) player.addAnswer(AnswerDO(0, "", 0));
}

MultiplayerDO& PassAndPlayManager::currentPlayer() {
    auto& s = state();
    if (s.players.empty()) {
        // No game yet: a nameless stand-in, so a screen entered out of turn shows nothing wrong.
        static MultiplayerDO none(0, "", nullptr);
        none = MultiplayerDO(0, "", nullptr);
        return none;
    }
    return s.players[s.player];
}

}  // namespace zt::game
