/*
 * Runs a timed turn as a small state machine: a pick or a time-out counts only while _phase is
 * Answering. After build() and the entry in onReady(), each pick goes to the mode's Turn and then
 * on to nextQuestion(), which swaps the grid under a paused clock, or to finishTurn(). A time-out
 * goes straight to finishTurn(). The model's cursor decides what titleText() and makeGrid()
 * produce, so the order of calls around recordPick() matters.
 */
#include "gpuStates/multiplayer/TimedTurnScreen.h"

#include <algorithm>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/panels/PanelOrnament.h"
#include "managers/AnalyticsManager.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/util/Log.h"

namespace zt::game {

TimedTurnScreen::TimedTurnScreen(const std::string& page) {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, page);
    // No gift notice over a running turn: it comes at the next top-bar change.
    GiftManager::holdNotice(true);
    // This is itself a top-bar change, so the hold has to be in place before it.
    TopBar::changeButtons();
    BackgroundUnderlay::showBackground(2);
}

std::string TimedTurnScreen::titleText() const {
    return "QUESTION " + std::to_string(_turn.currentQuestionID()) + "/" + std::to_string(_turn.numQuestions());
}

void TimedTurnScreen::build(const Colours& colours, Turn turn) {
    _colours = colours;
    // Stored before the layout, because titleText() and makeGrid() read through it. All six
    // functions must be set: they are called without a test, and an empty std::function throws.
    _turn = std::move(turn);
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float maxW = 0.9f * W, x0 = 0.05f * W;
    const QuestionDO& q = _turn.currentQuestion();

    // Upper half: the title line and the panel with the question.
    _title = std::make_shared<quarn::TextField>(maxW, 32 * u, titleText(), "BitmapFont2", 26 * u, 0xFFFFFF, false,
                                                false);
    _title->setAutoScale(true);
    _title->setHAlign(zt::HAlign::CENTER);
    _title->setVAlign(zt::VAlign::CENTER);
    _title->setTouchable(false);
    _titleX = x0;
    // Start positions lie one stage width left of the resting ones: with W = 320 the title waits
    // at -304 and its 288 units end at -16.
    _title->setPosition(x0 - W, 4 * u);
    addChild(_title);

    // With H = 480 and u = 1 the panel is 198 high and ends at 238, 2 above the middle; the timer
    // starts 2 below it, at 242.
    const float panelY = 40 * u, panelH = std::max(1.f, H / 2 - panelY - 2 * u);
    _panel = std::make_shared<Panel1>(maxW, panelH);
    _panelX = x0;
    _panel->setPosition(x0 - W, panelY);
    _panel->setTouchable(false);
    const zt::Rect content = _panel->contentBounds();
    // The question keeps above the ornament: a long one shrinks rather than run over the stars.
    const float ornamentTop = ui::addStarsOrnament(*_panel, content, 0.3f);
    const float textH = std::max(1.f, ornamentTop - content.y);
    _questionText = std::make_shared<quarn::TextField>(content.width, textH, q.question, "BitmapFont1", 30 * u,
                                                       0xFFFFFF, false, true);
    _questionText->setAutoScale(true);
    _questionText->setTouchable(false);
    _questionText->setPosition(content.x, content.y);
    _panel->addChild(_questionText);
    addChild(_panel);

    // Lower half: the timer bar and, right under it, the grid to the bottom.
    _timer = std::make_shared<GameTimer>(maxW, GameTimer::HEIGHT * u, ui::assetTexture(colours.timerStripes));
    _timerX = x0;
    const float timerY = H / 2 + 2 * u;
    _timer->setPosition(x0 - W, timerY);
    addChild(_timer);
    _timer->addEventListener("complete", [this](zt::Event&) { onTimeOut(); }, this);

    // The grid's place and skins are kept in fields because makeGrid() builds a new grid from them
    // for every question.
    _gridX = x0;
    _gridY = timerY + GameTimer::HEIGHT * u + 5 * u;
    _gridW = maxW;
    _gridH = std::max(1.f, H - _gridY);
    _skins = AnswerTileGrid::Skins::multiplayer(_gridW, colours.tileCap);
    _grid = makeGrid();
    _grid->setX(_gridX - W);
    addChild(_grid);
}

std::shared_ptr<AnswerTileGrid> TimedTurnScreen::makeGrid() {
    auto grid = std::make_shared<AnswerTileGrid>(AnswerGrid::buildAnswers(_turn.currentQuestion()), _gridW, _gridH,
                                                 _gridX, _gridY, _skins,
                                                 AnswerTileGrid::Options{AnswerTileGrid::TileKind::Multiplayer, 10});
    grid->setOnPick([this](const AnswerPtr& a) { onPick(a); });
    return grid;
}

void TimedTurnScreen::onReady() {
    quarn::StateGpu::onReady();
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    SoundManager::stopMainMusicBed();
    SoundManager::playSFX("question");
    j.tween(_title, 0.6, {{zt::TweenProp::X, _titleX}}, zt::Transitions::EASE_OUT);
    j.tween(_panel, 0.6, {{zt::TweenProp::X, _panelX}}, zt::Transitions::EASE_OUT);
    j.tween(_timer, 0.6, {{zt::TweenProp::X, _timerX}}, zt::Transitions::EASE_OUT);
    j.tween(_grid, 0.6, {{zt::TweenProp::X, _gridX}}, zt::Transitions::EASE_OUT);
    // The scroll hint, on the first question only.
    _grid->jumpToEnd();
    j.delayedCall([this] { _grid->scrollToTop(1.0f); }, HINT_AT, self);
    // Phase, clock and grid open together, 0.9 s after the slide-in has ended; until then the
    // phase is Entering and onPick() drops any pick.
    j.delayedCall(
        [this] {
            _phase = Phase::Answering;
            _timer->start(TURN_SECONDS);
            _grid->setLive(true);
            SoundManager::playMainMusicBed("30second", 0, 0);
        },
        START_AT, self);
}

void TimedTurnScreen::onPick(const AnswerPtr& answer) {
    if (_phase != Phase::Answering || !answer) return;
    // The clock stops before its next frame: a pick and a time-out never both count.
    _timer->pause();
    _grid->setLive(false);
    _grid->changeSkin(answer);
    SoundManager::playSFX("Correct_Answer_Correct_Answer");
    // Logged before recordPick(), which moves the cursor and with it the number in titleText().
    ZT_TRACE("TimedTurnScreen.onPick", titleText(), ": \"", answer->answer, "\" scores ", answer->score);
    const bool last = _turn.recordPick(*answer);
    if (last)
        finishTurn();
    else
        nextQuestion();
}

// The steps fit end to end: the picked tile stays in view for 0.25 s, the old question leaves in
// 0.3 s, the swap comes at 0.55 s, the new one enters in 0.3 s and picks open at 0.85 s. Changing
// one time means moving the later ones too. The cursor is already on the new question, while the
// screen shows the old one until the swap.
void TimedTurnScreen::nextQuestion() {
    _phase = Phase::Pausing;
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    j.delayedCall(
        [this, W] {
            auto& jj = zt::Juggler::main();
            jj.tween(_title, 0.3, {{zt::TweenProp::ALPHA, 0.f}});
            jj.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 0.f}});
            jj.tween(_grid, 0.3, {{zt::TweenProp::X, _gridX - W}}, zt::Transitions::EASE_OUT);
        },
        0.25, self);
    j.delayedCall(
        [this, W] {
            auto& jj = zt::Juggler::main();
            // The old grid must be taken off while _grid still points to it; the assignment below
            // drops that reference.
            jj.removeTweens(_grid.get());
            removeChild(_grid.get(), true);
            _grid = makeGrid();
            _grid->setX(W);
            addChild(_grid);
            _title->setText(titleText());
            _questionText->setText(_turn.currentQuestion().question);
            jj.tween(_title, 0.3, {{zt::TweenProp::ALPHA, 1.f}});
            jj.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 1.f}});
            jj.tween(_grid, 0.3, {{zt::TweenProp::X, _gridX}}, zt::Transitions::EASE_OUT);
        },
        0.55, self);
    j.delayedCall(
        [this] {
            _phase = Phase::Answering;
            // Resumed, not restarted, as all questions share one allowance: a pick with 22 s left
            // leaves 22 s for the rest.
            _timer->resume();
            _grid->setLive(true);
        },
        PICK_PAUSE, self);
}

void TimedTurnScreen::onTimeOut() {
    if (_phase != Phase::Answering) return;
    ZT_TRACE("TimedTurnScreen.onTimeOut", "the time ran out on ", titleText());
    SoundManager::playSFX("Time_Out_Time_Out_B");
    // Sounds over the next screen: owned by the juggler, not by this screen.
    zt::Juggler::main().delayedCall([] { SoundManager::playCrowdLose(); }, 1.0);
    // Comes before finishTurn(), because that calls endTurn() and the padded answers must be in
    // the model by then.
    _turn.timedOut();
    finishTurn();
}

// Reached from the last pick or a time-out; _turnOver lets endTurn() run at most once per screen.
void TimedTurnScreen::finishTurn() {
    if (_turnOver) return;
    _turnOver = true;
    _phase = Phase::Ending;
    // Fetched now and copied into the switch call below, so the model is not read again when the
    // switch comes.
    const std::string target = _turn.endTurn();
    _timer->pause();
    _grid->endPicks();
    GiftManager::holdNotice(false);
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    // 0.25 s of stillness and 0.6 s of sliding add up to END_DELAY, so the switch comes as the
    // slide ends.
    j.delayedCall(
        [this, W] {
            auto& jj = zt::Juggler::main();
            for (zt::DisplayObject* o : {static_cast<zt::DisplayObject*>(_title.get()),
                                         static_cast<zt::DisplayObject*>(_panel.get()),
                                         static_cast<zt::DisplayObject*>(_timer.get()),
                                         static_cast<zt::DisplayObject*>(_grid.get())})
                jj.removeTweens(o);
            jj.tween(_title, 0.6, {{zt::TweenProp::X, _titleX - W}}, zt::Transitions::EASE_OUT);
            jj.tween(_panel, 0.6, {{zt::TweenProp::X, _panelX - W}}, zt::Transitions::EASE_OUT);
            jj.tween(_timer, 0.6, {{zt::TweenProp::X, _timerX - W}}, zt::Transitions::EASE_OUT);
            jj.tween(_grid, 0.6, {{zt::TweenProp::X, _gridX - W}}, zt::Transitions::EASE_OUT);
        },
        0.25, self);
    j.delayedCall([target] { MainStateManager::state(target); }, END_DELAY, self);
}

void TimedTurnScreen::purge(zt::Event* e) {
    // Needed besides the release in finishTurn(): a screen taken off in mid-turn never gets there
    // and would leave the notice held.
    GiftManager::holdNotice(false);
    // The platform drops the tweens and delayed calls of the screen and its
    // parts as it leaves the stage.
    removeChildren(0, -1, true);
    // After these resets grid(), timer() and panel() return null.
    _grid.reset();
    _timer.reset();
    _panel.reset();
    _skins = {};
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
