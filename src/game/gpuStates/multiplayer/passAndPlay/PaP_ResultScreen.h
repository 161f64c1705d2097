#pragma once
// The pass-and-play reveal once both players have had their turns: question
// by question, both picks and then each player's score, added to the orbs;
// then the winner screen. "Skip" leaves at once; steps already due within
// the slide-out still run, and the earliest switch wins.
#include "dataObjects/QuestionDO.h"
#include "gpuStates/multiplayer/ResultRevealScreen.h"

namespace zt::game {

class PaP_ResultScreen : public ResultRevealScreen {
public:
    PaP_ResultScreen();

protected:
    const QuestionDO& currentQuestion() const override;
    int currentQuestionID() const override;
    int numQuestions() const override;
    void advance() override;
    std::string target() const override { return "PaP_WinnerScreen"; }
    std::shared_ptr<ResultCarousel> makeCarousel(float w, float h, std::vector<MultiplayerDO> players) override;
};

}  // namespace zt::game
