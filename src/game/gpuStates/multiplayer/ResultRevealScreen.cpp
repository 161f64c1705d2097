/*
 * Replays finished answers one question at a time, driven by delayed calls on the main juggler.
 * build() lays the parts out and onReady() slides most of them in. startQuestion() then schedules
 * the answers, the scores and either nextQuestion(), which moves the cursor and loops back to
 * startQuestion(), or finish(), which Skip also reaches. The screen owns these calls, so they end
 * with it, and the mode's cursor is the one record of which question is due.
 */
#include "gpuStates/multiplayer/ResultRevealScreen.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/ThinGlow.h"
#include "managers/AnalyticsManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"

namespace zt::game {

// The question methods are still pure virtual while this constructor runs, so nothing here may ask
// for a question; the layout that needs them waits for build().
ResultRevealScreen::ResultRevealScreen(const std::string& page) {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, page);
    SoundManager::playMenuLoop();
    // Before the layout: it is measured from the bottom of the top bar.
    TopBar::changeButtons();
    BackgroundUnderlay::showBackground(1);
}

std::string ResultRevealScreen::titleText() const {
    return "RESULTS " + std::to_string(currentQuestionID()) + "/" + std::to_string(numQuestions());
}

std::shared_ptr<ResultCarousel> ResultRevealScreen::makeCarousel(float w, float h, std::vector<MultiplayerDO> players) {
    return std::make_shared<ResultCarousel>(w, h, std::move(players));
}

// Must run once the mode's model is ready, because it reads the current question and the question
// count. Moving parts are placed at their off-stage start, and their resting x is kept in _titleX,
// _panelX, _carouselX and _orbX for the tweens to aim at.
void ResultRevealScreen::build(std::vector<MultiplayerDO> players, SkipRule rule) {
    _rule = rule;
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float top = TopBar::bounds().bottom();
    const float maxW = 0.9f * W, x0 = std::round(0.05f * W);

    // The bottom row: "Skip", half the row, right of the centre.
    const float skipH = 60 * u, rowY = H - skipH - 5 * u;
    _skip = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"), ui::assetTexture("curvedButton1_mid"),
                                            maxW / 2, skipH, "Skip");
    _skip->setPosition(std::round(W / 2), std::round(rowY));
    _skip->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { finish(); });

    // The title line and the question panel in the upper part.
    _titleBox = std::make_shared<zt::Sprite>();
    _titleBox->setTouchable(false);
    _title = std::make_shared<quarn::TextField>(maxW, 34 * u, titleText(), "BitmapFont2", 34 * u, 0xFFFFFF, true,
                                                false);
    _title->setAutoScale(true);
    _title->setHAlign(zt::HAlign::CENTER);
    _title->setVAlign(zt::VAlign::CENTER);
    _titleBox->addChild(_title);
    zt::Glow::addBeneath(_title, ui::thinGlow());
    _titleX = x0;
    _titleBox->setPosition(W, top + 2 * u);
    addChild(_titleBox);

    const float panelY = top + 38 * u, panelH = std::max(1.f, std::round(0.25f * H));
    _panel = std::make_shared<Panel1>(maxW, panelH);
    _panel->setTouchable(false);
    _panelX = x0;
    _panel->setPosition(W, panelY);
    addChild(_panel);
    const zt::Rect content = _panel->contentBounds();
    _panelContent = std::make_shared<zt::Sprite>();
    _panelContent->setTouchable(false);
    // Two fades are nested: this layer brings the stars in during the entry, while the question
    // text has an alpha of its own that stays 0 until startQuestion().
    _panelContent->setAlpha(0);
    _panel->addChild(_panelContent);
    // Two star pictures 45 units high, 6 apart, hanging mostly below the content area.
    const float starH = 45 * u;
    for (bool mirrored : {false, true}) {
        auto stars = ui::makeImage(ui::assetTexture("stars"), mirrored);
        // The ratio is read before the resize, and a picture without height counts as square
        // rather than dividing by zero.
        const float aspect = stars->height() > 0 ? stars->width() / stars->height() : 1;
        stars->setHeight(starH);
        stars->setWidth(starH * aspect);
        const float cx = content.x + content.width / 2;
        // With u = 1 there are 3 units on each side of the centre, and 11.25 of the 45 units of
        // height overlap the content area while 33.75 hang below it.
        stars->setPosition(mirrored ? cx + 3 * u : cx - 3 * u - stars->width(), content.bottom() - starH / 4);
        stars->setTouchable(false);
        _panelContent->addChild(stars);
    }
    _questionText = std::make_shared<quarn::TextField>(0.9f * content.width, 0.9f * content.height,
                                                       currentQuestion().question, "BitmapFont1", 50 * u, 0xFFFFFF,
                                                       false, true);
    _questionText->setAutoScale(true);
    _questionText->setTouchable(false);
    _questionText->setPosition(content.x + 0.05f * content.width, content.y + 0.05f * content.height);
    _questionText->setAlpha(0);
    _panelContent->addChild(_questionText);

    // The middle row: the orbs at the sides, the carousel and the dots between them.
    // The stars hang below the panel: the row starts under them.
    const float rowTop = std::max(panelY + panelH, panelY + content.bottom() + 0.75f * starH) + 4 * u;
    const float rowBottom = rowY - 5 * u;
    const float rowH = std::max(1.f, rowBottom - rowTop);
    const float orbW = 0.2f * W;
    const float dotSize = 10 * u, dotsH = dotSize + 6 * u;
    // One player: the bar across the row's top with the dots under it, the
    // one orb under them in the middle. Two: the orbs at the sides.
    const bool single = players.size() == 1;
    // One player with u = 1 and rowH = 200: the bar is 60 high and the carousel 140, so the
    // carousel starts 40 above the row. The dots then stand at rowTop + 63 and the orb's space
    // starts at rowTop + 79.
    const float singleBarH = std::floor(0.3f * rowH);
    const float carouselW = std::max(1.f, single ? maxW : maxW - 2 * orbW - 10 * u);
    const float carouselH = std::max(1.f, single ? 2 * singleBarH + 20 * u : rowH - dotsH);
    // The one bar stands in the carousel's middle: its top meets the row's.
    const float carouselY = single ? rowTop - std::round((carouselH - singleBarH) / 2) : rowTop;
    const float dotsY = single ? rowTop + singleBarH + 3 * u : rowTop + carouselH + 3 * u;
    _carouselX = std::round((W - carouselW) / 2);
    _carousel = makeCarousel(carouselW, carouselH, players);
    _carousel->setPosition(W, std::round(carouselY));
    addChild(_carousel);

    _dots = std::make_shared<CarouselIndicator>(numQuestions(), dotSize);
    _dots->setPosition(std::round((W - _dots->rowWidth()) / 2), std::round(dotsY));
    addChild(_dots);

    const char* skins[] = {"p1_Orb", "p2_Orb"};
    const float orbTop = single ? dotsY + dotsH : rowTop;
    const float orbRowH = std::max(1.f, rowBottom - orbTop);
    // Players past the second get no orb, which also keeps k inside skins. _orbs and _orbX grow
    // together, so one index serves both.
    for (std::size_t k = 0; k < players.size() && k < 2; ++k) {
        auto orb = std::make_shared<PlayerOrb>(orbW, orbRowH, ui::assetTexture(skins[k]), players[k]);
        const float x = single ? (W - orb->width()) / 2 : k == 0 ? x0 : W - x0 - orb->width();
        _orbX.push_back(std::round(x));
        orb->setPosition(k == 0 ? -orb->width() : W, std::round(orbTop + (orbRowH - orb->height()) / 2));
        addChild(orb);
        _orbs.push_back(orb);
    }
    addChild(_skip);
}

void ResultRevealScreen::onReady() {
    quarn::StateGpu::onReady();
    auto& j = zt::Juggler::main();
    j.tween(_titleBox, ENTRY_SECONDS, {{zt::TweenProp::X, _titleX}}, zt::Transitions::EASE_OUT);
    j.tween(_panel, ENTRY_SECONDS, {{zt::TweenProp::X, _panelX}}, zt::Transitions::EASE_OUT);
    j.tween(_panelContent, ENTRY_SECONDS, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    for (std::size_t k = 0; k < _orbs.size(); ++k)
        j.tween(_orbs[k], ENTRY_SECONDS, {{zt::TweenProp::X, _orbX[k]}}, zt::Transitions::EASE_OUT);
    // Timed to the end of the slide-in. The call is owned through sharedFromThis(), which needs a
    // shared_ptr to the screen to exist, so it could not be made in the constructor.
    j.delayedCall([this] { startQuestion(); }, ENTRY_SECONDS, sharedFromThis());
}

// Sets one question's whole timetable in one go, counted from now. It reads the cursor, so
// advance() must have run before it; n is captured so that each step stays with this question.
void ResultRevealScreen::startQuestion() {
    const int n = currentQuestionID();
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    _title->setText(titleText());
    _questionText->setText(currentQuestion().question);
    _dots->turnOn(n);
    j.tween(_titleBox, 0.3, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.delayedCall([this, n] { showAnswers(n); }, ANSWERS_AT, self);
    j.delayedCall([this, n] { score(1, n); }, FIRST_SCORE_AT, self);
    if (_orbs.size() > 1) j.delayedCall([this, n] { score(2, n); }, SECOND_SCORE_AT, self);
    // With five questions, 1 to 4 go on to the next one and 5 leaves the screen.
    if (n < numQuestions())
        j.delayedCall([this] { nextQuestion(); }, ADVANCE_AT, self);
    else
        j.delayedCall([this] { finish(); }, ADVANCE_AT, self);
}

void ResultRevealScreen::showAnswers(int n) {
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    // A tween still running would pull against the new x. After a question the carousel stands off
    // to the left, so it is put back at the right edge before the new picks slide in.
    j.removeTweens(_carousel.get());
    _carousel->setX(W);
    _carousel->changeAnswers(n);
    j.tween(_carousel, 0.3, {{zt::TweenProp::X, _carouselX}}, zt::Transitions::EASE_OUT);
}

// Both arguments count from 1: score(2, 3) reads the third answer of the second player. A missing
// player or answer is worth 0 points, yet the sound and showScore() still run.
void ResultRevealScreen::score(int player, int n) {
    const auto& players = _carousel->players();
    const std::size_t k = static_cast<std::size_t>(player - 1);
    int points = 0;
    if (k < players.size() && n >= 1 && static_cast<std::size_t>(n) <= players[k].answers->size())
        points = (*players[k].answers)[n - 1].score;
    SoundManager::playSFX(points != 0 ? "Correct_Answer_Correct_Answer" : "Wrong_Answer_Wrong_Answer");
    _carousel->showScore(player);
    // The orb itself holds the running total: 40 on it and 25 points give 65.
    if (k < _orbs.size()) _orbs[k]->setScore(_orbs[k]->score() + points);
}

void ResultRevealScreen::nextQuestion() {
    const float W = static_cast<float>(G::stageWidth);
    // The cursor moves first, but the old texts stay up while they fade; startQuestion() reads the
    // new ones 0.8 s later, well after the 0.3 s fade.
    advance();
    auto& j = zt::Juggler::main();
    j.tween(_titleBox, 0.3, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
    j.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
    j.removeTweens(_carousel.get());
    j.tween(_carousel, 0.3, {{zt::TweenProp::X, -_carousel->width() - W * 0.05f}}, zt::Transitions::EASE_OUT);
    j.delayedCall([this] { startQuestion(); }, NEXT_QUESTION_AFTER, sharedFromThis());
}

// Called by Skip and by the last question's timetable. A refused target returns before anything is
// cancelled, so the reveal goes on as scheduled.
void ResultRevealScreen::finish() {
    // Skip may come again during the slide-out (the rules above); the first
    // finish asks whether the screen that follows can be entered at all.
    if (!_exit.leaving() && !_exit.begin(target())) return;
    auto& j = zt::Juggler::main();
    // The two-player replay: nothing scheduled runs after the press, and the
    // last press decides when the switch comes.
    if (_rule == SkipRule::CancelSteps) j.removeDelayedCalls(this);
    slideOut();
    // Each press schedules a switch of its own. For presses at 10.0 s and 10.4 s, StepsRunOn
    // switches at 10.6 s, as the first call is still pending; CancelSteps has dropped that call
    // and switches at 11.0 s.
    _exit.switchAfter(EXIT_SECONDS);
}

// May run again while already under way: the old tweens are dropped first, and the new ones start
// from wherever the parts are.
void ResultRevealScreen::slideOut() {
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    for (zt::DisplayObject* o :
         {static_cast<zt::DisplayObject*>(_panel.get()), static_cast<zt::DisplayObject*>(_titleBox.get()),
          static_cast<zt::DisplayObject*>(_questionText.get()), static_cast<zt::DisplayObject*>(_carousel.get())})
        j.removeTweens(o);
    j.tween(_panel, EXIT_SECONDS, {{zt::TweenProp::X, -_panel->width() - W * 0.05f}}, zt::Transitions::EASE_OUT);
    j.tween(_titleBox, EXIT_SECONDS, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
    j.tween(_questionText, EXIT_SECONDS, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
    j.tween(_carousel, EXIT_SECONDS, {{zt::TweenProp::X, -_carousel->width() - W * 0.05f}},
            zt::Transitions::EASE_OUT);
    _dots->animOut();
    for (std::size_t k = 0; k < _orbs.size(); ++k) {
        j.removeTweens(_orbs[k].get());
        j.tween(_orbs[k], EXIT_SECONDS, {{zt::TweenProp::X, k == 0 ? -_orbs[k]->width() : W}},
                zt::Transitions::EASE_OUT);
    }
}

void ResultRevealScreen::purge(zt::Event* e) {
    // The platform drops the tweens and delayed calls of the screen and its
    // parts as it leaves the stage; Skip's listeners go with the button.
    removeChildren(0, -1, true);
    // These references would keep the removed parts alive as long as the screen object. From here
    // on carousel(), dots() and skipButton() return null and orbs() is empty.
    _carousel.reset();
    _dots.reset();
    _orbs.clear();
    _skip.reset();
    _panel.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
