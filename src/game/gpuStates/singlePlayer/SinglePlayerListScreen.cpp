/*
 * Builds the shared frame of a scroll-list screen, moves it on and off the stage, and hands over
 * to the next screen. The pieces are laid out top down, each from the one above: the constructor
 * places the player bar, buildTitle measures from it, and buildList measures from the title, so
 * they must run in that order. Each piece starts off stage with its resting place kept in a
 * member, which onReady tweens to. Leaving goes through leaveTo, which closes the tap gate and
 * starts the exit.
 */
#include "gpuStates/singlePlayer/SinglePlayerListScreen.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/PreRender.h"
#include "components/other/ThinGlow.h"
#include "components/overlays/LevelUpScreen.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"

namespace zt::game {

SinglePlayerListScreen::SinglePlayerListScreen(std::string backScreen) : _backScreen(std::move(backScreen)) {
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [this] { leaveTo(_backScreen); })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);
    _userBar = std::make_shared<UserBar>(true);
    _userBarY = TopBar::bounds().bottom();
    // Just above the stage's top edge; onReady brings it down to _userBarY.
    _userBar->setY(-_userBar->height());
    addChild(_userBar);
}

void SinglePlayerListScreen::buildTitle(const std::string& text, bool wrap) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    _title = std::make_shared<quarn::TextField>(0.9f * W, 50 * u, text, "BitmapFont2", 34 * u, 0xFFFFFF, true, wrap);
    _title->setHAlign(zt::HAlign::LEFT);
    // A wrapped title grows downwards, so its height follows the text; an unwrapped one keeps its
    // box and shrinks the text to fit.
    if (wrap) {
        _title->setAutoSize(zt::TextAutoSize::VERTICAL);
    } else {
        _title->setAutoScale(true);
    }
    _title->setTouchable(false);
    // Worked out from the bar's resting place, not its present y, which is still above the stage.
    _titleY = _userBarY + _userBar->height() + 20 * u;
    _title->setPosition(0.05f * W, -_title->height() - 10 * u);
    addChild(_title);
    zt::Glow::addBeneath(_title, ui::thinGlow());
}

void SinglePlayerListScreen::buildList(float gapTop, float gapBottom) {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float top = _titleY + _title->height() + gapTop * u;
    // At least 1, so a low title on a short stage cannot give a zero or negative height. With u =
    // 1, H = 480, top = 150 and gapBottom = 10 the list is 320 high.
    const float height = std::max(1.f, H - gapBottom * u - top);
    _list = std::make_shared<zt::ScrollContainer>(0.9f * W, height);
    _list->setHorizontalPolicy(zt::ScrollContainer::Policy::OFF);
    _listX = 0.05f * W;
    _list->setPosition(W, top);
    addChild(_list);
    // Scroll start and end drive the tap gate, which rowsTakeTaps reads.
    _list->addEventListener(zt::ScrollContainer::SCROLL, [this](zt::Event&) { updateStrips(); });
    _list->addEventListener(zt::ScrollContainer::SCROLL_START, [this](zt::Event&) { _gate.scrollStarted(); });
    _list->addEventListener(zt::ScrollContainer::SCROLL_COMPLETE, [this](zt::Event&) { _gate.scrollEnded(); });
    _strips = FadeStrips::ofBackground(zt::Rect{0, top, W, height}, 15 * u);
    _strips.addTo(*this);
}

void SinglePlayerListScreen::updateStrips() {
    _strips.update(*_list);
    onListScrolled();
}

void SinglePlayerListScreen::onReady() {
    auto& j = zt::Juggler::main();
    j.tween(_userBar, 0.4, {{zt::TweenProp::Y, _userBarY}}, zt::Transitions::EASE_OUT);
    if (_title) j.tween(_title, 0.4, {{zt::TweenProp::Y, _titleY}}, zt::Transitions::EASE_OUT, {}, 0.2);
    if (_list) j.tween(_list, 0.6, {{zt::TweenProp::X, _listX}}, zt::Transitions::EASE_OUT);
}

void SinglePlayerListScreen::leaveTo(const std::string& screen) {
    // A second tap during the exit stops here, so it neither restarts the tweens nor changes the
    // target.
    if (!_exit.begin(screen)) return;
    _gate.closeForGood();
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    // An entry tween may still be running and would pull the same property the other way.
    stopTweens();
    if (_title) j.tween(_title, 0.6, {{zt::TweenProp::Y, -_title->height() - 20}}, zt::Transitions::EASE_OUT);
    if (_list) j.tween(_list, 0.6, {{zt::TweenProp::X, -W}}, zt::Transitions::EASE_OUT);
    // Starts 0.1 s late and lasts 0.5 s, so it ends with the others at 0.6 s, when the switch
    // comes.
    j.tween(_userBar, 0.5, {{zt::TweenProp::Y, -_userBar->height()}}, zt::Transitions::EASE_OUT, {}, 0.1);
    _exit.switchAfter(0.6, [] { LevelUpScreen::hide(); });
}

void SinglePlayerListScreen::stopTweens() {
    auto& j = zt::Juggler::main();
    if (_title) j.removeTweens(_title.get());
    if (_list) j.removeTweens(_list.get());
    if (_userBar) j.removeTweens(_userBar.get());
}

void SinglePlayerListScreen::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves
    // the stage; the list's listeners go with the list.
    removeChildren(0, -1, true);
    _list.reset();
    _title.reset();
    _userBar.reset();
    _strips.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
