#pragma once
// The question-by-question reveal of a two-player (or one-player) result:
// for every question its text, the players' picks on the result carousel,
// then each player's score popped in and added to that player's orb, on one
// timetable: entry 0.6 s, then per question 7.8 s (the picks at +2 s, the
// first score at +3 s, the second at +4 s, the advance at +7 s, the next
// question 0.8 s later), then a 0.6-s slide-out and the switch: 39.4 s for
// five questions. "Skip" starts the slide-out at once.
//
// How a mode uses it (pass-and-play's reveal, the online replays): derive a
// screen and call build() from its constructor with the players in "P1",
// "P2" order (one or two, their answers in question order) and the Skip
// rule: StepsRunOn (steps already due still run within the slide-out and the
// earliest switch wins: pass-and-play and the one-player replay) or
// CancelSteps (every pending step is cancelled first and the last press
// decides: the two-player replay). The mode's model answers currentQuestion,
// currentQuestionID and numQuestions, moves its cursor in advance, and names
// the screen that follows in target. Override makeCarousel to show answers
// from elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "components/btns/CurvedButton1.h"
#include "components/carousel/CarouselIndicator.h"
#include "components/carousel/ResultCarousel.h"
#include "components/other/PlayerOrb.h"
#include "components/panels/Panel1.h"
#include "dataObjects/MultiplayerDO.h"
#include "dataObjects/QuestionDO.h"
#include "gpuStates/ScreenExit.h"
#include "platform/display/Sprite.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class ResultRevealScreen : public quarn::StateGpu {
public:
    enum class SkipRule { StepsRunOn, CancelSteps };

    static constexpr double ENTRY_SECONDS = 0.6;
    static constexpr double ANSWERS_AT = 2, FIRST_SCORE_AT = 3, SECOND_SCORE_AT = 4, ADVANCE_AT = 7;
    static constexpr double NEXT_QUESTION_AFTER = 0.8;
    static constexpr double EXIT_SECONDS = 0.6;

    ResultCarousel* carousel() const { return _carousel.get(); }
    CarouselIndicator* dots() const { return _dots.get(); }
    const std::vector<std::shared_ptr<PlayerOrb>>& orbs() const { return _orbs; }
    CurvedButton1* skipButton() const { return _skip.get(); }
    quarn::TextField* title() const { return _title.get(); }
    quarn::TextField* questionText() const { return _questionText.get(); }
    bool leaving() const { return _exit.leaving(); }

    void purge(zt::Event* e) override;

protected:
    explicit ResultRevealScreen(const std::string& page);

    void build(std::vector<MultiplayerDO> players, SkipRule rule);

    virtual const QuestionDO& currentQuestion() const = 0;
    virtual int currentQuestionID() const = 0;
    virtual int numQuestions() const = 0;
    // Moves the cursor to the next question (never past the last).
    virtual void advance() = 0;
    // The screen after the reveal.
    virtual std::string target() const = 0;
    virtual std::shared_ptr<ResultCarousel> makeCarousel(float w, float h, std::vector<MultiplayerDO> players);

    void onReady() override;

private:
    void startQuestion();
    void showAnswers(int n);
    void score(int player, int n);
    void nextQuestion();
    void finish();
    void slideOut();
    std::string titleText() const;

    SkipRule _rule = SkipRule::StepsRunOn;
    std::shared_ptr<quarn::TextField> _title, _questionText;
    std::shared_ptr<zt::Sprite> _titleBox;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<zt::Sprite> _panelContent;
    std::shared_ptr<ResultCarousel> _carousel;
    std::shared_ptr<CarouselIndicator> _dots;
    std::vector<std::shared_ptr<PlayerOrb>> _orbs;
    std::vector<float> _orbX;
    std::shared_ptr<CurvedButton1> _skip;
    float _titleX = 0, _panelX = 0, _carouselX = 0;
    ScreenExit _exit{*this};
};

}  // namespace zt::game
