#pragma once
// The online replays, on the shared reveal timetable. The one-player replay
// shows the player's picks of a new set and leads to the waiting screen; its
// "Skip" lets the steps already due run on and the first switch wins. The
// two-player replay shows the player ("P1", left) against the opponent
// ("P2", right) and leads to the winner screen; its "Skip" cancels every
// pending step and the last press decides the switch.
#include "components/carousel/ResultCarousel.h"
#include "dataObjects/QuestionDO.h"
#include "gpuStates/multiplayer/ResultRevealScreen.h"

namespace zt::game {

// The player's answers ("P1") and, with the opponent, the opponent's ("P2")
// of the turn model, one per question (blanks for what a side lacks).
std::vector<MultiplayerDO> onlineReplayPlayers(bool withOpponent);

// The carousels read the turn model once, when built.
class Online_ResultCarousel_1PLAYER : public ResultCarousel {
public:
    Online_ResultCarousel_1PLAYER(float maxWidth, float maxHeight)
        : ResultCarousel(maxWidth, maxHeight, onlineReplayPlayers(false)) {}
    void showScore() { ResultCarousel::showScore(1); }
};

class Online_ResultCarousel_2PLAYER : public ResultCarousel {
public:
    Online_ResultCarousel_2PLAYER(float maxWidth, float maxHeight)
        : ResultCarousel(maxWidth, maxHeight, onlineReplayPlayers(true)) {}
};

class OnlineResultScreen : public ResultRevealScreen {
public:
protected:
    OnlineResultScreen(const std::string& page, bool withOpponent);
    const QuestionDO& currentQuestion() const override;
    int currentQuestionID() const override;
    int numQuestions() const override;
    void advance() override;
    std::shared_ptr<ResultCarousel> makeCarousel(float w, float h, std::vector<MultiplayerDO> players) override;

private:
    bool _withOpponent;
};

class Online_ResultScreen_1PLAYER : public OnlineResultScreen {
public:
    Online_ResultScreen_1PLAYER() : OnlineResultScreen("Online_ResultScreen_1PLAYER", false) {}

protected:
    std::string target() const override { return "Online_GameWaiting"; }
};

class Online_ResultScreen_2PLAYER : public OnlineResultScreen {
public:
    Online_ResultScreen_2PLAYER() : OnlineResultScreen("Online_ResultScreen_2PLAYER", true) {}

protected:
    std::string target() const override { return "Online_GameWinner"; }
};

}  // namespace zt::game
