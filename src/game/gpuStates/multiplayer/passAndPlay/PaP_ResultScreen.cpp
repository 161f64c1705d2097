/*
 * Feeds the shared reveal from the pass-and-play manager, which supplies the players and keeps the
 * question position.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_ResultScreen.h"

#include "gpuStates/multiplayer/passAndPlay/PaP_ResultCarousel.h"
#include "managers/PassAndPlayManager.h"

namespace zt::game {

PaP_ResultScreen::PaP_ResultScreen() : ResultRevealScreen("PaP_ResultScreen") {
    build(PassAndPlayManager::players(), SkipRule::StepsRunOn);
}

const QuestionDO& PaP_ResultScreen::currentQuestion() const { return PassAndPlayManager::currentQuestion(); }

int PaP_ResultScreen::currentQuestionID() const { return PassAndPlayManager::currentQuestionID(); }

int PaP_ResultScreen::numQuestions() const { return PassAndPlayManager::numQuestions(); }

void PaP_ResultScreen::advance() {
    // Stops at the last question: of five, an ID of 4 still moves on, while 5 stays put.
    if (PassAndPlayManager::currentQuestionID() < PassAndPlayManager::numQuestions()) PassAndPlayManager::nextQuestion();
}

// The player list passed in is left unused, since PaP_ResultCarousel reads the players from the
// manager itself.
std::shared_ptr<ResultCarousel> PaP_ResultScreen::makeCarousel(float w, float h, std::vector<MultiplayerDO>) {
    return std::make_shared<PaP_ResultCarousel>(w, h);
}

}  // namespace zt::game
