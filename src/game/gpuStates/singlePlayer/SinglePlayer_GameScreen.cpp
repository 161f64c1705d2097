/*
 * Runs one timed game from the question display to the switch to the result screen. The
 * constructor builds the whole board off stage or at scale 0 and keeps the resting places; onReady
 * shows the question, and endDisplay, reached by a touch or a delay, brings the board in on a
 * fixed timetable that ends in startPlay. From then on tile picks and the timer feed
 * SinglePlayerGame, which decides what counts and when the game is over. gameOver stores the play,
 * hands it to the result screen and schedules the exit.
 */
#include "gpuStates/singlePlayer/SinglePlayer_GameScreen.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/overlays/Top5AnsweredScreen.h"
#include "components/panels/PanelOrnament.h"
#include "components/other/PlayScore.h"
#include "gpuStates/singlePlayer/SinglePlayer_ResultScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/GiftManager.h"
#include "managers/MainStateManager.h"
#include "managers/QuestionManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Log.h"

namespace zt::game {

SinglePlayer_GameScreen::SinglePlayer_GameScreen() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "S_GameScreen");
    // Without a question handed over, the fallback is looked up; if that fails too, a bare record
    // with its ID lets the screen still be built.
    if (!questionDO) {
        questionDO = QuestionManager::getQuestionByID(FALLBACK_QUESTION_ID);
        if (!questionDO) {
            ZT_TRACE("SinglePlayer_GameScreen", "no question handed over and no fallback question");
            questionDO = QuestionDO(FALLBACK_QUESTION_ID);
        }
    }
    // The screen works on its own copy, so its texts, answers and saved stars stay the same if the
    // static is set again.
    _question = *questionDO;
    // No gift notice over the timed play: it comes at the next top-bar change after it.
    GiftManager::holdNotice(true);
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [] {
        MainStateManager::state("SinglePlayer_QuestionSelect");
    })});
    BackgroundUnderlay::showBackground(2);

    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float maxW = 0.9f * W, x0 = 0.05f * W;

    // The bars below rely on this order, with rank k + 1 at index k. buildGrid replaces the list
    // with the shuffled one, so it must come after them.
    _allAnswers = AnswerGrid::buildAnswers(_question);

    // The play area under everything: a touch that ends anywhere on the
    // screen's content ends the question display.
    auto area = std::make_shared<zt::Quad>(W, H, 0x000000);
    area->setAlpha(0);
    addChild(area);

    _questionLine = std::make_shared<quarn::TextField>(maxW, 32 * u, _question.question, "BitmapFont2", 22 * u,
                                                       0xFFFFFF, false, false);
    _questionLine->setAutoScale(true);
    _questionLine->setTouchable(false);
    _lineY = 4 * u;
    _questionLine->setPosition(x0, -_questionLine->height());
    addChild(_questionLine);

    _panel = std::make_shared<Panel1>(maxW, 0.6f * H);
    // Centred: the panel takes 0.6 H, leaving 0.2 H above and below. With H = 500 it rests at 100
    // and starts at -300, just out of sight.
    _panelY = (H - 0.6f * H) / 2;
    _panel->setPosition(x0, -0.6f * H);
    _panel->setAlpha(0);
    addChild(_panel);
    const zt::Rect content = _panel->contentBounds();
    ui::addStarsOrnament(*_panel, content);
    _bigQuestion = std::make_shared<quarn::TextField>(content.width, content.height, _question.question, "BitmapFont1",
                                                      30 * u, 0xFFFFFF, false, true);
    _bigQuestion->setAutoScale(true);
    _bigQuestion->setTouchable(false);
    // The text is a sibling of the panel, not its child. Start and resting place both add
    // content.y to the panel's, so the two travel the same distance and the text stays in its
    // frame during the entry.
    _questionY = _panelY + content.y;
    _bigQuestion->setPosition(x0 + content.x, -0.6f * H + content.y);
    _bigQuestion->setAlpha(0);
    addChild(_bigQuestion);

    // The play area under the question line: bars and crosses above, timer and grid below.
    const float areaTop = _lineY + 36 * u;
    // The upper half holds the bars and crosses, the lower half the timer and the tiles.
    const float half = (H - areaTop) / 2;
    const float crossSize = std::min(half / 3 - 2 * u, 34 * u);
    const float barW = maxW - crossSize - 8 * u;
    // Five bars and the four gaps of 2 units between them fill the half exactly. With u = 1 and
    // half = 208 a bar is 40 high, and the bars start at 0, 42, 84, 126 and 168 below areaTop.
    const float barH = (half - 4 * 2 * u) / 5;
    zt::Texture::Ptr skin;
    for (int k = 0; k < 5; ++k) {
        // Where the answer of the expected rank is not at this index, a stand-by record with an
        // empty text fills the bar. It belongs to no tile, so onTile never marks that bar.
        AnswerPtr answer = k < static_cast<int>(_allAnswers.size()) && _allAnswers[k]->rank == k + 1
                               ? _allAnswers[k]
                               : std::make_shared<AnswerDO>(k + 1, "", 0);
        auto bar = std::make_shared<TopFiveBar>(answer, barW, barH, ui::assetTexture("top5_MainCurve"),
                                                ui::assetTexture("top5_LeftCurve"), skin);
        // The first bar is given a null skin; the later ones reuse the texture it ends up with.
        skin = bar->getSkin();
        _barX.push_back(x0);
        bar->setPosition(-barW - 10 * u, areaTop + k * (barH + 2 * u));
        addChild(bar);
        _top5Btns.push_back(bar);
    }
    for (int k = 0; k < 3; ++k) {
        auto cross = std::make_shared<WrongCross>(ui::assetTexture("wrongCrossSlot"), ui::assetTexture("wrongCross"));
        // The width must be read before setScale(0) below. A cross without width falls back to
        // scale 1 instead of dividing by zero.
        const float s = cross->width() > 0 ? crossSize / cross->width() : 1;
        // With the pivot in the middle the cross grows from its centre, and the position set next
        // is that centre.
        cross->setPivot(cross->width() / 2, cross->height() / 2);
        cross->setPosition(x0 + maxW - crossSize / 2, areaTop + crossSize / 2 + k * (half / 3));
        cross->setScale(0);
        cross->setTouchable(false);
        _crossScale = s;
        addChild(cross);
        _crosses.push_back(cross);
    }
    _timer = std::make_shared<GameTimer>(maxW, GameTimer::HEIGHT * u, ui::assetTexture("timerOrange"));
    _timerX = x0;
    _timer->setPosition(-maxW - 10 * u, areaTop + half + 2 * u);
    addChild(_timer);

    // The grid starts 5 units under the timer and takes the rest of the stage.
    buildGrid(areaTop + half + 2 * u + GameTimer::HEIGHT * u + 5 * u);
    // Comes after buildGrid so that the game gets the grid's list. The records are shared
    // pointers, so those in the bars, the tiles and the game are the same objects.
    _game = std::make_unique<SinglePlayerGame>(_allAnswers, _question.stars);
}

void SinglePlayer_GameScreen::buildGrid(float top) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    // Kept at 1 or more, so a stage too short for the grid gives no negative height.
    const float gridW = 0.9f * W, gridH = std::max(1.f, H - top);
    _gridX = 0.05f * W;
    _skins = AnswerTileGrid::Skins::singlePlayer(gridW);
    _answerBtnScroller = std::make_shared<AnswerTileGrid>(_allAnswers, gridW, gridH, _gridX, top, _skins,
                                                          AnswerTileGrid::Options{});
    // The screen's records follow the grid's shuffled order.
    _allAnswers = _answerBtnScroller->answers();
    _answerBtnScroller->setOnPick([this](const AnswerPtr& answer) { onTile(answer); });
    _answerBtnScroller->setX(W + 10 * u);
    addChild(_answerBtnScroller);
}

// Returns a reference, so an empty static list stands in once purge has released the grid.
const std::vector<std::shared_ptr<AnswerButtonBase>>& SinglePlayer_GameScreen::answerButtons() const {
    static const std::vector<std::shared_ptr<AnswerButtonBase>> none;
    return _answerBtnScroller ? _answerBtnScroller->tiles() : none;
}

void SinglePlayer_GameScreen::onReady() {
    auto& j = zt::Juggler::main();
    SoundManager::stopMainMusicBed();
    SoundManager::playSFX("question");
    j.tween(_panel, 0.6, {{zt::TweenProp::Y, _panelY}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_bigQuestion, 0.6, {{zt::TweenProp::Y, _questionY}, {zt::TweenProp::ALPHA, 1.f}},
            zt::Transitions::EASE_OUT);
    // The display ends by itself after 5.1 s; the id is kept so that an earlier touch can cancel
    // the call.
    _displayCall = j.delayedCall([this] { endDisplay(); }, 5.1, sharedFromThis());
    _touchListener = addEventListener(zt::Event::TOUCH, [this](zt::Event& e) {
        auto* te = dynamic_cast<zt::TouchEvent*>(&e);
        if (!te) return;
        // Only the end of a touch counts, not its start or a move.
        if (te->getTouch(this, zt::TouchPhase::ENDED)) endDisplay();
    });
}

void SinglePlayer_GameScreen::endDisplay() {
    // The touch and the delayed call both lead here; a second run would schedule the board's entry
    // and startPlay twice.
    if (_displayEnded) return;
    _displayEnded = true;
    auto& j = zt::Juggler::main();
    if (_displayCall) j.remove(_displayCall);
    _displayCall = 0;
    if (_touchListener) removeEventListener(_touchListener);
    _touchListener = 0;
    const float u = static_cast<float>(G::scaleFactor);
    const float H = static_cast<float>(G::stageHeight);
    auto self = sharedFromThis();
    // A touch within the first 0.6 s finds the entry tweens still running, and they would work
    // against the exit on the same y.
    j.removeTweens(_panel.get());
    j.removeTweens(_bigQuestion.get());
    j.tween(_panel, 0.4, {{zt::TweenProp::Y, -H}}, zt::Transitions::EASE_OUT_BACK);
    j.tween(_bigQuestion, 0.4, {{zt::TweenProp::Y, -H}}, zt::Transitions::EASE_OUT_BACK);
    j.delayedCall([] { TopBar::changeButtons(); }, 0.1, self);
    j.tween(_questionLine, 0.4, {{zt::TweenProp::Y, _lineY}}, zt::Transitions::EASE_OUT_BACK, {}, 0.4);
    // The bars follow each other 0.1 s apart: the first starts at 1.0 s, the fifth at 1.4 s and is
    // in place at 1.8 s.
    for (std::size_t k = 0; k < _top5Btns.size(); ++k)
        j.tween(_top5Btns[k], 0.4, {{zt::TweenProp::X, _barX[k]}}, zt::Transitions::EASE_OUT_BACK, {}, 1.0 + 0.1 * k);
    j.tween(_timer, 0.4, {{zt::TweenProp::X, _timerX}}, zt::Transitions::EASE_OUT_BACK, {}, 1.5);
    for (std::size_t k = 0; k < _crosses.size(); ++k) {
        j.tween(_crosses[k], 0.4, {{zt::TweenProp::SCALE, _crossScale}}, zt::Transitions::EASE_OUT_BACK, {}, 1.6 + 0.1 * k);
    }
    // Done just before the grid slides in at 1.8 s, so the jump happens off stage. The grid
    // arrives showing its end at 2.4 s, and then scrolls back to the top for 1 s so the player
    // sees the tiles pass.
    j.delayedCall([this] { _answerBtnScroller->jumpToEnd(); }, 1.75, self);
    j.tween(_answerBtnScroller, 0.6, {{zt::TweenProp::X, _gridX}}, zt::Transitions::EASE_OUT, {}, 1.8);
    j.delayedCall([this] { _answerBtnScroller->scrollToTop(1.0f); }, 2.4, self);
    // The scroll ends at 3.4 s; play starts 0.1 s later, with the board at rest.
    j.delayedCall([this] { startPlay(); }, 3.5, self);
    (void)u;
}

void SinglePlayer_GameScreen::startPlay() {
    // The listener is in place before the timer starts. gameOver runs only when timeOut() accepts
    // the end.
    _timer->addEventListener("complete", [this](zt::Event&) {
        if (_game->timeOut()) {
            SoundManager::playSFX("Time_Out_Time_Out_B");
            gameOver();
        }
    });
    _timer->start(GAME_TIME);
    // Tiles take picks from here on, not during the entry.
    _answerBtnScroller->setLive(true);
    _game->startPlay();
    SoundManager::playMainMusicBed("20second", 0, 0);
}

void SinglePlayer_GameScreen::onTile(const AnswerPtr& answer) {
    if (!answer) return;
    const auto pick = _game->pick(answer);
    // An ignored pick leaves the tile as it is, with no sound and no cross.
    if (pick == SinglePlayerGame::Pick::Ignored) return;
    _answerBtnScroller->disable(answer);
    _answerBtnScroller->changeSkin(answer);
    if (pick == SinglePlayerGame::Pick::Correct) {
        SoundManager::playSFX("Correct_Answer_Correct_Answer");
        // Matched by pointer, which works because bars and tiles share the records. A correct
        // answer outside the bars would mark nothing.
        for (auto& bar : _top5Btns)
            if (bar->answerDO == answer) bar->markAsCorrect();
    } else {
        SoundManager::playSFX("Wrong_Answer_Wrong_Answer");
        const std::size_t n = _game->wrongAnswers().size();
        // The first wrong answer changes cross 0 and the third cross 2; the range check guards the
        // index.
        if (n >= 1 && n <= _crosses.size()) _crosses[n - 1]->change();
    }
    // Checked after the tile, bar and cross have changed, so the deciding pick is still shown on
    // the board.
    if (_game->ended()) gameOver();
}

// Reached from the timer or from the deciding pick. The order matters: timer and picks are stopped
// first, so the result handed over and stored cannot change afterwards.
void SinglePlayer_GameScreen::gameOver() {
    GiftManager::holdNotice(false);
    _timer->pause();
    _answerBtnScroller->endPicks();
    // The list itself is handed on, not a copy: the stored play is recognised by this pointer, and
    // a copy would count as a new play on the result screen.
    SinglePlayer_ResultScreen::correctAnswers = _game->correctAnswers();
    SinglePlayer_ResultScreen::questionDO = questionDO;

    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    const double d = _game->endDelay();
    const std::size_t found = _game->correctAnswers()->size();
    // The play with all it earns (the bonus included) and the next
    // question's unlock, stored the moment the game ends: an end of the app
    // before the result screen keeps all of it. The result screen shows it.
    SinglePlayerResult::recordGameEnd(_question, _game->correctAnswers(), _game->bonusDue());
    // One reaction at most: the reward overlay for a bonus, the losing crowd for no answer, the
    // winning crowd for some but not all. All five found without a bonus due gets none of them
    // here.
    if (_game->bonusDue()) {
        Top5AnsweredScreen::show("Well Done!", "Reward:", PlayScore::ALL_FIVE_BONUS_COINS, 3);
    } else if (found == 0) {
        j.delayedCall([] { SoundManager::playCrowdLose(); }, 1.5, self);
    } else if (found < static_cast<std::size_t>(AnswerGrid::TOP_ANSWERS) &&
               _game->endReason() != SinglePlayerGame::End::AllFound) {
        j.delayedCall([] { SoundManager::playCrowdWin(); }, 1.5, self);
    }
    // The switch comes 0.9 s after the exit begins, and the slowest exit tween, the fifth bar's,
    // ends after 0.4 + 0.4 = 0.8 s. With d = 2 the board leaves at 2 s and the screen changes at
    // 2.9 s.
    j.delayedCall([this] { exit(); }, d, self);
    j.delayedCall([] { MainStateManager::state("SinglePlayer_ResultScreen"); }, d + 0.9, self);
}

// Only starts the tweens; the change of screen is scheduled separately in gameOver.
void SinglePlayer_GameScreen::exit() {
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    j.tween(_questionLine, 0.6, {{zt::TweenProp::Y, -_questionLine->height() - 10}}, zt::Transitions::EASE_OUT);
    for (std::size_t k = 0; k < _top5Btns.size(); ++k)
        j.tween(_top5Btns[k], 0.4, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.1 * k);
    for (std::size_t k = 0; k < _crosses.size(); ++k)
        j.tween(_crosses[k], 0.4, {{zt::TweenProp::SCALE, 0.f}}, zt::Transitions::EASE_IN_BACK, {}, 0.1 * k);
    j.tween(_timer, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT);
    j.tween(_answerBtnScroller, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT);
}

void SinglePlayer_GameScreen::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves the stage.
    GiftManager::holdNotice(false);
    // The id is cleared so that nothing later tries to remove a call that has gone with the stage.
    _displayCall = 0;
    removeChildren(0, -1, true);
    // The screen's own references go too, as removing the children does not release them. _game
    // stays, so game() can still be read after the purge.
    _top5Btns.clear();
    _crosses.clear();
    _answerBtnScroller.reset();
    _timer.reset();
    _panel.reset();
    _skins = {};
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
