/*
 * Plugs the pass-and-play manager into the shared timed turn through a set of callbacks. They
 * capture nothing and ask the manager afresh at each call. The colours are chosen once, at
 * construction, so the manager must already stand on the player whose turn begins.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_GameScreen.h"

#include "managers/PassAndPlayManager.h"

namespace zt::game {

namespace {
using P = PassAndPlayManager;

TimedTurnScreen::Colours playerColours() {
    if (P::currentPlayerIndex() == 0) return {"timerBlue", "answerBtn_Blue"};
    return {"timerOrange", "answerBtn_Orange"};
}
}  // namespace

PaP_GameScreen::PaP_GameScreen() : TimedTurnScreen("PaP_GameScreen") {
    build(playerColours(), Turn{.currentQuestion = []() -> const QuestionDO& { return P::currentQuestion(); },
                                .currentQuestionID = [] { return P::currentQuestionID(); },
                                .numQuestions = [] { return P::numQuestions(); },
                                .recordPick =
                                    [](const AnswerDO& pick) {
                                        // The pick is stored before the question moves on, and the
                                        // finished test comes last so that it sees both changes.
                                        P::currentPlayer().addAnswer(pick);
                                        P::nextQuestion();
                                        return P::currentPlayerFinished();
                                    },
                                .timedOut = [] { P::fillEmptyAnswers(P::currentPlayer()); },
                                .endTurn = [] {
                                    // The player changes first, so the end-of-game test is made on
                                    // the state after the switch.
                                    P::nextPlayer();
                                    return std::string(P::endOfGame() ? "PaP_ResultScreen" : "PaP_PromptScreen");
                                }});
}

}  // namespace zt::game
