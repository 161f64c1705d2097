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
    if (const QuestionDO* q = M::currentQuestion()) questionDO = *q;
    build({"timerBlue", "answerBtn_Blue"});
}

const QuestionDO& Online_GameScreen::currentQuestion() const { return M::currentQuestionOrBlank(); }

int Online_GameScreen::currentQuestionID() const { return M::currentQuestionID(); }

int Online_GameScreen::numQuestions() const { return M::numQuestions; }

bool Online_GameScreen::recordPick(const AnswerDO& pick) {
    M::currentPlayer.addAnswer(pick);
    M::nextQuestion();
    return M::playerFinished;
}

void Online_GameScreen::timedOut() {
    M::fillEmptyAnswers(M::currentPlayer);
    M::setCurrentQuestion(0);
}

std::string Online_GameScreen::endTurn() {
    M::submitScore();
    return M::gameObj() ? "Online_ResultScreen_2PLAYER" : "Online_ResultScreen_1PLAYER";
}

}  // namespace zt::game
