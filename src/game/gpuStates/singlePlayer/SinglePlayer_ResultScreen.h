#pragma once
// The result of a single-player game, stored when the game ended (the play,
// its coins and experience, the next question's unlock); the screen shows
// it: the five top answers under "Our survey said...", the found ones
// counted up into the total, the missed ones revealable (free, or for
// coins on iOS). "next" plays the category's next question; "completed"
// (after its last question) returns to the question list.
#include <memory>
#include <optional>
#include <vector>

#include "components/bars/S_ResultBar.h"
#include "components/bars/TotalBar.h"
#include "components/bars/UserBar.h"
#include "components/btns/CurvedButton1.h"
#include "dataObjects/QuestionDO.h"
#include "gpuStates/ScreenExit.h"
#include "gpuStates/singlePlayer/SinglePlayerResult.h"
#include "quarn/core/StateGpu.h"
#include "quarn/text/TextField.h"

namespace zt::game {

class SinglePlayer_ResultScreen : public quarn::StateGpu {
public:
    static constexpr double T = 2.0;
    // Set by the game screen when its game ends; never cleared.
    static inline std::shared_ptr<AnswerList> correctAnswers = std::make_shared<AnswerList>();
    static inline std::optional<QuestionDO> questionDO;

    SinglePlayer_ResultScreen();

    const SinglePlayerResult& result() const { return *_result; }
    const std::optional<QuestionDO>& nextQuestion() const { return _next; }
    const std::vector<std::shared_ptr<S_ResultBar>>& bars() const { return _bars; }
    TotalBar* totalBar() const { return _totalBar.get(); }
    CurvedButton1* nextButton() const { return _nextBtn.get(); }
    UserBar* userBar() const { return _userBar.get(); }
    bool revealsEnabled() const { return _revealsEnabled; }
    // The play's coins that this screen shows coming in (0 when built again
    // for a play an earlier screen showed).
    std::int32_t coinsCredited() const { return _earned.coins; }
    // The coin flying into the top bar's counter while it flies.
    zt::Image* coin() const { return _coin.get(); }

    void purge(zt::Event* e) override;

protected:
    void onReady() override;

private:
    void countUp();
    void flyStar(const S_ResultBar& bar, double delay);
    void flyCoin();
    void enableReveals();
    void showCategoryComplete();
    void onReveal(const AnswerPtr& answer);
    void leaveTo(const std::string& screen);
    int foundPoints() const;

    std::unique_ptr<SinglePlayerResult> _result;
    std::optional<QuestionDO> _next;
    std::shared_ptr<UserBar> _userBar;
    std::shared_ptr<quarn::TextField> _title;
    std::vector<std::shared_ptr<S_ResultBar>> _bars;
    std::shared_ptr<TotalBar> _totalBar;
    std::shared_ptr<CurvedButton1> _nextBtn;
    std::shared_ptr<zt::Image> _coin;
    zt::Texture::Ptr _foundSkin, _missedSkin;
    float _userBarY = 0, _titleY = 0, _barX = 0, _totalX = 0, _nextY = 0;
    SinglePlayerResult::Earned _earned;
    bool _revealsEnabled = false;
    bool _overlayShown = false;
    ScreenExit _exit{*this};
    zt::ListenerId _levelListener = 0;
};

}  // namespace zt::game
