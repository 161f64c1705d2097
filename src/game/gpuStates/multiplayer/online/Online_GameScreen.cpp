/*
 * Plugs the online turn model into the shared timed-turn screen through a set of callbacks, so the
 * base runs the turn and the model holds its state. Picks and time-outs write to the current
 * player, and the end of the turn submits the score and names the next screen.
 */
#include "gpuStates/multiplayer/online/Online_GameScreen.h"

#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlinePlayedGamesManager.h"

namespace zt::game {
namespace {
using M = OnlineMultiplayerManager;
}  // namespace

Online_GameScreen::Online_GameScreen() : TimedTurnScreen("Online_GameScreen") {
    // Answering the opponent's set: the results it leads to are new again.
    if (M::gameObj())
        if (auto number = M::gameObj()->matchNumber()) OnlinePlayedGamesManager::setGameResultsSeen(*number, 0);
    build({"timerBlue", "answerBtn_Blue"},
          Turn{.currentQuestion = []() -> const QuestionDO& { return M::currentQuestionOrBlank(); },
               .currentQuestionID = [] { return M::currentQuestionID(); },
               .numQuestions = [] { return M::numQuestions; },
               .recordPick =
                   [](const AnswerDO& pick) {
                       // The answer is stored before the model advances, and playerFinished is
                       // read last so that it reflects this pick.
                       M::currentPlayer.addAnswer(pick);
                       M::nextQuestion();
                       return M::playerFinished;
                   },
               .timedOut =
                   [] {
                       M::fillEmptyAnswers(M::currentPlayer);
                       M::setCurrentQuestion(0);
                   },
               .endTurn = [] {
                   // A turn without a game record leads to the one-player results.
                   M::submitScore();
                   return std::string(M::gameObj() ? "Online_ResultScreen_2PLAYER" : "Online_ResultScreen_1PLAYER");
               }});
}

}  // namespace zt::game
