#pragma once
// The timed single-player game: the question shows large in a panel, then
// the board comes in (five hidden top-five bars, three wrong crosses, the
// 30-second timer and the shuffled answer tiles). Play ends at all five found,
// the third wrong answer or the time-out; the found answers go on to the
// result screen.
#include <memory>
#include <optional>
#include <vector>

#include "components/bars/TopFiveBar.h"
#include "components/btns/AnswerButton.h"
#include "components/other/AnswerTileGrid.h"
#include "components/other/WrongCross.h"
#include "components/panels/Panel1.h"
#include "components/progressBars/GameTimer.h"
#include "dataObjects/QuestionDO.h"
#include "gpuStates/singlePlayer/SinglePlayerGame.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SinglePlayer_GameScreen : public quarn::StateGpu {
public:
    static constexpr int FALLBACK_QUESTION_ID = 30;
    static constexpr int GAME_TIME = 30;
    // The question to play, set by the caller before the switch; never cleared.
    static inline std::optional<QuestionDO> questionDO;

    SinglePlayer_GameScreen();

    const SinglePlayerGame& game() const { return *_game; }
    const AnswerList& allAnswers() const { return _allAnswers; }
    const std::vector<std::shared_ptr<AnswerButtonBase>>& answerButtons() const;
    const std::vector<std::shared_ptr<TopFiveBar>>& top5Btns() const { return _top5Btns; }
    const std::vector<std::shared_ptr<WrongCross>>& crosses() const { return _crosses; }
    GameTimer* timer() const { return _timer.get(); }
    AnswerTileGrid* grid() const { return _answerBtnScroller.get(); }
    bool displayEnded() const { return _displayEnded; }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void endDisplay();
    void startPlay();
    void onTile(const AnswerPtr& answer);
    void gameOver();
    void exit();
    void buildGrid(float top);

    QuestionDO _question;
    AnswerList _allAnswers;
    std::unique_ptr<SinglePlayerGame> _game;
    std::vector<std::shared_ptr<TopFiveBar>> _top5Btns;
    std::vector<std::shared_ptr<WrongCross>> _crosses;
    std::shared_ptr<AnswerTileGrid> _answerBtnScroller;
    std::shared_ptr<GameTimer> _timer;
    std::shared_ptr<Panel1> _panel;
    std::shared_ptr<quarn::TextField> _bigQuestion;
    std::shared_ptr<quarn::TextField> _questionLine;
    AnswerTileGrid::Skins _skins;
    zt::AnimationId _displayCall = 0;
    zt::ListenerId _touchListener = 0;
    bool _displayEnded = false;
    float _lineY = 0, _panelY = 0, _questionY = 0, _gridX = 0, _timerX = 0;
    std::vector<float> _barX;
    float _crossScale = 1;
};

}  // namespace zt::game
