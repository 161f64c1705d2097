/*
 * Gathers the turn model's answers into per-player lists and lets one screen class run both
 * replays, told apart by a single flag. The flag chooses the skip rule, the carousel and whether
 * the opponent is listed. The current question and its ID are read from the manager at each call,
 * so this class stores no position.
 */
#include "gpuStates/multiplayer/online/Online_ResultScreens.h"

#include "managers/OnlineMultiplayerManager.h"

namespace zt::game {
namespace {
using M = OnlineMultiplayerManager;
}  // namespace

std::vector<MultiplayerDO> onlineReplayPlayers(bool withOpponent) {
    auto questions = std::make_shared<std::vector<QuestionDO>>(M::questions());
    // The answers are copied into a new vector first, so filling in the blanks works on the copy
    // and not on the current player's list.
    OnlineMultiplayerDO mine(questions, std::make_shared<std::vector<AnswerDO>>(*M::currentPlayer.answers));
    M::fillEmptyAnswers(mine);
    std::vector<MultiplayerDO> players{MultiplayerDO(1, M::p1().first_name, questions, mine.answers)};
    if (withOpponent) players.emplace_back(2, M::p2().first_name, questions, M::opponentPlayer().answers);
    return players;
}

OnlineResultScreen::OnlineResultScreen(const std::string& page, bool withOpponent)
    : ResultRevealScreen(page), _withOpponent(withOpponent) {
    build(onlineReplayPlayers(withOpponent), withOpponent ? SkipRule::CancelSteps : SkipRule::StepsRunOn);
}

std::shared_ptr<ResultCarousel> OnlineResultScreen::makeCarousel(float w, float h, std::vector<MultiplayerDO>) {
    if (_withOpponent) return std::make_shared<Online_ResultCarousel_2PLAYER>(w, h);
    return std::make_shared<Online_ResultCarousel_1PLAYER>(w, h);
}

const QuestionDO& OnlineResultScreen::currentQuestion() const { return M::currentQuestionOrBlank(); }

int OnlineResultScreen::currentQuestionID() const { return M::currentQuestionID(); }

int OnlineResultScreen::numQuestions() const { return M::numQuestions; }

void OnlineResultScreen::advance() {
    // The last question is never passed: with 5 questions, ID 4 moves on and ID 5 stays.
    if (M::currentQuestionID() < M::numQuestions) M::nextQuestion();
}

}  // namespace zt::game
