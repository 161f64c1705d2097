/*
 * Runs a survey question by question on one screen. The constructor lays out title, question panel
 * and option grid off stage, and onReady slides them in and later makes the grid live. Each
 * accepted pick goes through onPick, which submits the answer, advances the run held by
 * SurveyGameManager and then either leaves for the result screen or has showNextQuestion refill
 * the same title and panel and build a new grid. The grid's live flag is the gate: picks count
 * only while it is set.
 */
#include "gpuStates/survey/Survey_GameScreen.h"

#include <algorithm>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/ThinGlow.h"
#include "components/panels/PanelOrnament.h"
#include "dataObjects/SurveyAnswerDO.h"
#include "gpuStates/survey/SurveyOptions.h"
#include "managers/AnalyticsManager.h"
#include "managers/MainStateManager.h"
#include "managers/SurveyGameManager.h"
#include "managers/SurveyQuestionManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"
#include "platform/util/Log.h"

namespace zt::game {
namespace {
float unit() { return static_cast<float>(G::scaleFactor); }
}  // namespace

Survey_GameScreen::Survey_GameScreen() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Survey_GameScreen");
    // The question is copied, so the screen keeps its own while the manager moves on. Without a
    // run an empty question keeps the layout code working, and onPick then refuses picks.
    if (const QuestionDO* q = SurveyGameManager::currentQuestion()) {
        _question = *q;
    } else {
        ZT_TRACE("Survey_GameScreen", "no survey run; an empty question shows");
        _question = QuestionDO();
    }
    // No way back: the run ends only by answering.
    TopBar::changeButtons();
    BackgroundUnderlay::showBackground(2);

    const float u = unit();
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float colW = 0.9f * W, x0 = 0.05f * W;
    // Example with u = 1 and H = 480: half is 230, the title takes min(40, 64.4) = 40 from y = 10,
    // the panel runs from 54 to 240, and the grid from 240 to 470.
    const float top = 10 * u, half = (H - 20 * u) / 2;

    // The upper half: the title line, then the question panel.
    const float titleH = std::min(40 * u, 0.28f * half);
    // The box holds the title and the glow beneath it, so that one tween moves or fades both.
    _titleBox = std::make_shared<zt::Sprite>();
    _titleBox->setTouchable(false);
    _title = std::make_shared<quarn::TextField>(colW, titleH, titleText(), "BitmapFont2", 34 * u, 0xFFFFFF, true,
                                                false);
    _title->setAutoScale(true);
    _title->setTouchable(false);
    _title->setPosition(0, top);
    _titleBox->addChild(_title);
    zt::Glow::addBeneath(_title, ui::thinGlow());
    _titleX = x0;
    _titleBox->setX(-W);
    addChild(_titleBox);

    _panel = std::make_shared<Panel1>(colW, std::max(1.f, half - titleH - 4 * u));
    _panelX = x0;
    _panel->setPosition(-W, top + titleH + 4 * u);
    _panel->setAlpha(0);
    const zt::Rect content = _panel->contentBounds();
    ui::addStarsOrnament(*_panel, content, 0.22f);
    _questionText = std::make_shared<quarn::TextField>(
        0.9f * content.width, 0.78f * content.height, _question->question, "BitmapFont1", 50 * u, 0xFFFFFF, false,
        true);
    _questionText->setAutoScale(true);
    _questionText->setHAlign(zt::HAlign::CENTER);
    _questionText->setVAlign(zt::VAlign::CENTER);
    _questionText->setTouchable(false);
    _questionText->setPosition(content.x + 0.05f * content.width, content.y);
    _panel->addChild(_questionText);
    addChild(_panel);

    // The lower half: the option grid.
    _gridW = colW;
    _gridH = std::max(1.f, half);
    _gridX = x0;
    _gridY = top + half;
    // Made once for the grid's width and passed to each grid, so a new question does not render
    // the tiles' skins again.
    _skins = AnswerTileGrid::Skins::multiplayer(_gridW);
    buildGrid();
    _grid->setX(-W);
}

// Reads the manager's current position at the time of the call, so after a pick it has to be
// called once nextQuestion has run.
std::string Survey_GameScreen::titleText() const {
    return "QUESTION " + std::to_string(SurveyGameManager::currentQuestionID()) + "/" +
           std::to_string(SurveyGameManager::numQuestions());
}

void Survey_GameScreen::buildGrid() {
    // Replaces a previous grid. Its tweens are removed first, as its slide out may still be
    // running when the next question is due.
    if (_grid) {
        zt::Juggler::main().removeTweens(_grid.get());
        removeChild(_grid.get(), true);
    }
    _grid = std::make_shared<AnswerTileGrid>(SurveyOptions::options(_question->otherAnswers), _gridW, _gridH, _gridX,
                                             _gridY, _skins,
                                             AnswerTileGrid::Options{AnswerTileGrid::TileKind::Multiplayer, 10});
    _grid->setOnPick([this](const AnswerPtr& answer) { onPick(answer); });
    addChild(_grid);
}

void Survey_GameScreen::onReady() {
    quarn::StateGpu::onReady();
    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    j.tween(_titleBox, 0.6, {{zt::TweenProp::X, _titleX}}, zt::Transitions::EASE_OUT);
    j.tween(_panel, 0.6, {{zt::TweenProp::X, _panelX}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_grid, 0.6, {{zt::TweenProp::X, _gridX}}, zt::Transitions::EASE_OUT);
    // The scroll hint shows that the list scrolls.
    _grid->jumpToEnd();
    j.delayedCall([this] { _grid->scrollToTop(1.0f); }, 0.55, self);
    j.delayedCall([this] { _grid->setLive(true); }, LIVE_AFTER, self);
}

void Survey_GameScreen::onPick(const AnswerPtr& answer) {
    auto option = std::dynamic_pointer_cast<SurveyAnswerDO>(answer);
    // Picks are dropped when the answer is no survey option, when the grid is not live or when
    // there is no run.
    if (!option || !_grid->live() || SurveyGameManager::questions().empty()) return;
    // Switched off before anything is submitted, so a quick second tap cannot answer the same
    // question twice or skip the next one.
    _grid->setLive(false);
    // Must come before _question is replaced below, or the answer would be stored under the
    // following question's id.
    SurveyQuestionManager::submitAnswer(_question->id, option->id);
    _grid->changeSkin(answer);
    SurveyGameManager::nextQuestion();
    // After the last question there may be no current one; the old question then stays for the
    // slide out.
    if (const QuestionDO* q = SurveyGameManager::currentQuestion()) _question = *q;

    auto& j = zt::Juggler::main();
    auto self = sharedFromThis();
    const float W = static_cast<float>(G::stageWidth);
    if (SurveyGameManager::endOfGame()) {
        j.tween(_titleBox, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.25);
        j.tween(_panel, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.25);
        j.tween(_grid, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.25);
        // 0.85 s is the 0.25 s pause, in which the picked tile can be seen, plus the 0.6 s slide.
        j.delayedCall([] { MainStateManager::state("Survey_ResultScreen"); }, 0.85, self);
        return;
    }
    j.tween(_titleBox, 0.3, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::LINEAR, {}, 0.25);
    j.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::LINEAR, {}, 0.25);
    j.tween(_grid, 0.3, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT, {}, 0.25);
    // Waits for the fades and the old grid's slide, 0.25 + 0.3 = 0.55 s, so the texts change while
    // they are invisible. The panel itself stays in place.
    j.delayedCall([this] { showNextQuestion(); }, 0.55, self);
}

void Survey_GameScreen::showNextQuestion() {
    auto& j = zt::Juggler::main();
    const float W = static_cast<float>(G::stageWidth);
    _title->setText(titleText());
    _questionText->setText(_question ? _question->question : "");
    buildGrid();  // a new shuffle on the same skins, at the top, no hint
    // The old grid left to the left and the new one enters from the right, which reads as moving
    // forward.
    _grid->setX(W);
    j.tween(_titleBox, 0.3, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::LINEAR);
    j.tween(_questionText, 0.3, {{zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::LINEAR);
    j.tween(_grid, 0.3, {{zt::TweenProp::X, _gridX}}, zt::Transitions::EASE_OUT);
    // Live only once the 0.3 s slide has ended, so a moving tile cannot be picked.
    j.delayedCall([this] { _grid->setLive(true); }, 0.3, sharedFromThis());
}

void Survey_GameScreen::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves the stage.
    removeChildren(0, -1, true);
    _grid.reset();
    _titleBox.reset();
    _title.reset();
    _panel.reset();
    _questionText.reset();
    // Releases the screen's own hold on the shared skins, after the grid that used them is gone.
    _skins = {};
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
