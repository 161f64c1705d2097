#pragma once
// One player's timed turn over a set of questions: one pick per question,
// 30 seconds for the whole turn, the clock standing still between questions.
// The upper half shows "QUESTION n/N" and the question in a panel; the lower
// half the timer bar and the shared answer grid in the player's colours.
//
// How a mode uses it (pass-and-play's turn, the online question screen):
// derive a screen; in its constructor call build() with the player's colours
// and the mode's Turn (the constructor of this base has already reported the
// page, held the daily-gift notice back, cleared the top bar and shown
// background 2). The Turn is the mode's model: it answers currentQuestion /
// currentQuestionID / numQuestions, takes every pick in recordPick (append
// the answer, move the cursor on, say whether that was the last question),
// pads the answers in timedOut, ends the turn in endTurn, which names the
// next screen. The base runs
// the timetable: entry at 0 (music stopped, "question", slide-in from the
// left, the scroll hint on the first question), the grid live and the timer
// started at 1.5 s, 0.85 s of paused clock from each pick to the next live
// grid, and the switch 0.85 s after the turn ended (the last pick or the
// time-out). The crowd groan 1 s after a time-out outlives the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "components/other/AnswerTileGrid.h"
#include "components/panels/Panel1.h"
#include "components/progressBars/GameTimer.h"
#include "dataObjects/QuestionDO.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class TimedTurnScreen : public quarn::StateGpu {
public:
    static constexpr int TURN_SECONDS = 30;
    static constexpr double START_AT = 1.5;
    static constexpr double HINT_AT = 0.55;
    static constexpr double PICK_PAUSE = 0.85;
    static constexpr double END_DELAY = 0.85;

    enum class Phase { Entering, Answering, Pausing, Ending };

    struct Colours {
        std::string timerStripes = "timerBlue";
        std::string tileCap = "answerBtn_Blue";
    };

    // What the mode's model answers and takes during the turn.
    struct Turn {
        std::function<const QuestionDO&()> currentQuestion;
        std::function<int()> currentQuestionID;
        std::function<int()> numQuestions;
        // Takes the pick and moves the cursor on; true when it answered the last question.
        std::function<bool(const AnswerDO&)> recordPick;
        // The time ran out on the question on screen: pad the answers.
        std::function<void()> timedOut;
        // The turn is over (either way); the screen to switch to.
        std::function<std::string()> endTurn;
    };

    Phase phase() const { return _phase; }
    const Colours& colours() const { return _colours; }
    AnswerTileGrid* grid() const { return _grid.get(); }
    GameTimer* timer() const { return _timer.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* questionText() const { return _questionText.get(); }
    Panel1* panel() const { return _panel.get(); }

    void purge(zt::Event* e) override;

protected:
    explicit TimedTurnScreen(const std::string& page);

    void build(const Colours& colours, Turn turn);

    void onReady() override;

private:
    void onPick(const AnswerPtr& answer);
    void onTimeOut();
    void nextQuestion();
    void finishTurn();
    std::shared_ptr<AnswerTileGrid> makeGrid();
    std::string titleText() const;

    Phase _phase = Phase::Entering;
    Colours _colours;
    Turn _turn;
    AnswerTileGrid::Skins _skins;
    std::shared_ptr<AnswerTileGrid> _grid;
    std::shared_ptr<GameTimer> _timer;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<quarn::TextField> _title, _questionText;
    float _gridX = 0, _gridY = 0, _gridW = 0, _gridH = 0;
    float _titleX = 0, _panelX = 0, _timerX = 0;
    bool _turnOver = false;
};

}  // namespace zt::game
