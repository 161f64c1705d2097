#include "gpuStates/multiplayer/passAndPlay/PaP_GameScreen.h"

#include "managers/PassAndPlayManager.h"

namespace zt::game {

namespace {
TimedTurnScreen::Colours playerColours() {
    if (PassAndPlayManager::currentPlayerIndex() == 0) return {"timerBlue", "answerBtn_Blue"};
    return {"timerOrange", "answerBtn_Orange"};
}
}  // namespace

PaP_GameScreen::PaP_GameScreen() : TimedTurnScreen("PaP_GameScreen") { build(playerColours()); }

const QuestionDO& PaP_GameScreen::currentQuestion() const { return PassAndPlayManager::currentQuestion(); }

int PaP_GameScreen::currentQuestionID() const { return PassAndPlayManager::currentQuestionID(); }

int PaP_GameScreen::numQuestions() const { return PassAndPlayManager::numQuestions(); }

bool PaP_GameScreen::recordPick(const AnswerDO& pick) {
    PassAndPlayManager::currentPlayer().addAnswer(pick);
    PassAndPlayManager::nextQuestion();
    return PassAndPlayManager::currentPlayerFinished();
}

void PaP_GameScreen::timedOut() { PassAndPlayManager::fillEmptyAnswers(PassAndPlayManager::currentPlayer()); }

std::string PaP_GameScreen::endTurn() {
    PassAndPlayManager::nextPlayer();
    return PassAndPlayManager::endOfGame() ? "PaP_ResultScreen" : "PaP_PromptScreen";
}

}  // namespace zt::game
