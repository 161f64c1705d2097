/*
 * Lays out the name entry from the stage size, slides its parts in, and hands over to one other
 * screen. The constructor places the buttons out of sight and stores their resting heights, which
 * the delayed entrance then tweens to. Every way out ends in leaveTo, where the exit object
 * accepts the departure, old tweens are cleared and the parts leave before the switch. The same
 * exit object tells the entrance and the button handlers that leaving has begun, so they do
 * nothing from then on.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_NameEntry.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/other/ThinGlow.h"
#include "gpuStates/multiplayer/CurrentScreen.h"
#include "gpuStates/multiplayer/passAndPlay/PaPGameStart.h"
#include "managers/AnalyticsManager.h"
#include "managers/MainStateManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/util/Log.h"

namespace zt::game {

PaP_NameEntry::PaP_NameEntry() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "PaP_NameEntry");
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN,
                                          [] {
                                              // The handler looks up the current screen instead of
                                              // capturing this one, so a press that finds another
                                              // screen on show does nothing.
                                              if (auto* s = currentScreen<PaP_NameEntry>()) s->leaveTo("MainMenu");
                                          })},
                          {TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);

    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float barBottom = TopBar::bounds().bottom();
    const float top = barBottom + 25 * u, areaH = std::max(0.f, H - top);
    // The area under the bar is split 40 percent to the titles, then 60 and 40 percent of the rest
    // to the fields and "Begin". An area of 400 gives 160, 144 and 96; the lower part is the
    // remainder, so the three always fill the area.
    const float upperH = 0.4f * areaH, middleH = 0.6f * (areaH - upperH), lowerH = areaH - upperH - middleH;
    const float middleTop = top + upperH, lowerTop = middleTop + middleH;
    float fieldH = 60 * u;
    // Two fields and three gaps of 10 units must fit the middle part. At scale 1 they need 150;
    // with only 144 to hand each field shrinks to (144 - 30) / 2 = 57. The outer max keeps a very
    // low stage from giving a negative height.
    if (2 * fieldH + 3 * 10 * u > middleH) fieldH = std::floor(std::max(0.f, middleH - 30 * u) / 2);

    _toggle = std::make_shared<OnlineOfflineToggle>(0.95f * W, 60 * u, false);
    _toggle->setPosition(std::round(0.025f * W), std::round(barBottom + 10 * u));
    _toggle->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { onToggle(); });
    addChild(_toggle);

    // The titles share the room left under the toggle in the upper part.
    const float titlesTop = _toggle->y() + 60 * u + 5 * u;
    // On a low stage the toggle can use up the whole upper part; the titles then still get a
    // height of at least 1.
    const float titlesH = std::max(1.f, middleTop - titlesTop);
    _title = std::make_shared<quarn::TextField>(0.9f * W, 0.6f * titlesH, "PLAYER NAMES", "BitmapFont2", 45 * u,
                                                0xFFFFFF, true, false);
    _subtitle = std::make_shared<quarn::TextField>(0.9f * W, 0.4f * titlesH, "Tap button to change the name",
                                                   G::MyriadProBold, 28 * u, 0xFFFFFF, true, false);
    float y = titlesTop;
    for (auto* t : {&_title, &_subtitle}) {
        (*t)->setAutoScale(true);
        (*t)->setHAlign(zt::HAlign::CENTER);
        (*t)->setVAlign(zt::VAlign::CENTER);
        (*t)->setTouchable(false);
        (*t)->setPosition(0.05f * W, y);
        (*t)->setAlpha(0);
        y += (*t)->height();
        addChild(*t);
    }
    _titleGlow = zt::Glow::addBeneath(_title, ui::thinGlow());
    _subtitleGlow = zt::Glow::addBeneath(_subtitle, ui::thinGlow());

    const float fieldW = 0.8f * W, fieldX = std::round(0.1f * W);
    // The screen keeps its own reference to each skin beside the button that uses it, and gives it
    // up in purge once the children are gone.
    _p1Skin = NameEntryButton::skinMaker(fieldW, fieldH, ui::assetTexture("p1Name_left"), ui::assetTexture("p1Name_mid"));
    _p2Skin = NameEntryButton::skinMaker(fieldW, fieldH, ui::assetTexture("p2Name_left"), ui::assetTexture("p2Name_mid"));
    _p1 = std::make_shared<NameEntryButton>("Player 1", fieldW, fieldH, _p1Skin);
    _p2 = std::make_shared<NameEntryButton>("Player 2", fieldW, fieldH, _p2Skin);
    // Centres the pair with its one inner gap. In the example of 144 with fields of 57, 10 units
    // stay free above, between and below.
    _p1Y = std::round(middleTop + (middleH - 2 * fieldH - 10 * u) / 2);
    _p2Y = _p1Y + fieldH + std::round(10 * u);
    _begin = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"), ui::assetTexture("curvedButton1_mid"),
                                             fieldW, fieldH, "Begin");
    _beginY = std::round(lowerTop + (lowerH - _begin->height()) / 2);
    _begin->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { onBegin(); });
    // All three start just below the stage and transparent. Only the entrance makes them visible,
    // so a new button needs a place here, in entrance and in leaveTo.
    for (auto [o, x] : {std::pair<zt::DisplayObject*, float>{_p1.get(), fieldX}, {_p2.get(), fieldX},
                        {_begin.get(), std::round((W - _begin->width()) / 2)}}) {
        o->setPosition(x, H);
        o->setAlpha(0);
    }
    addChild(_p1);
    addChild(_p2);
    addChild(_begin);
}

void PaP_NameEntry::onReady() {
    zt::Juggler::main().delayedCall([this] { entrance(); }, ENTRANCE_DELAY, sharedFromThis());
}

void PaP_NameEntry::entrance() {
    // The player can leave during the half second before this runs. Without the test the parts
    // would be tweened back in against the exit.
    if (_exit.leaving()) return;
    auto& j = zt::Juggler::main();
    j.tween(_title, 0.6, {{zt::TweenProp::ALPHA, 1.f}});
    j.tween(_subtitle, 0.6, {{zt::TweenProp::ALPHA, 1.f}});
    j.tween(_p1, 0.5, {{zt::TweenProp::Y, _p1Y}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_p2, 0.6, {{zt::TweenProp::Y, _p2Y}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
    j.tween(_begin, 0.6, {{zt::TweenProp::Y, _beginY}, {zt::TweenProp::ALPHA, 1.f}}, zt::Transitions::EASE_OUT);
}

void PaP_NameEntry::onBegin() {
    // Tested before the start below, because that call begins a game as its side effect; a second
    // press during the exit must not begin another.
    if (_exit.leaving()) return;
    // The names as they stand, also while the keyboard is still open.
    if (!PaPGameStart::start({_p1->text(), _p2->text()})) return;
    // Reached only when a game has started. Otherwise the screen stays as it is, with the typed
    // names still in the fields.
    leaveTo("PaP_Intro");
}

void PaP_NameEntry::onToggle() {
    if (_exit.leaving()) return;
    auto* m = MainStateManager::manager();
    // Tested before leaveTo, since an exit once begun is not taken back here and would end in a
    // switch to a screen that is not registered.
    if (!m || !m->isRegistered("Online_GameList")) {
        ZT_TRACE("PaP_NameEntry.onToggle", "online play is not built yet; staying on the name entry");
        return;
    }
    leaveTo("Online_GameList");
}

void PaP_NameEntry::leaveTo(const std::string& screen) {
    // A refused exit stops here, so the tweens below are not set up again.
    if (!_exit.begin(screen)) return;
    if (auto* focused = zt::TextInput::focused()) focused->clearFocus();
    const float H = static_cast<float>(G::stageHeight);
    auto& j = zt::Juggler::main();
    // A press during the entrance finds its tweens of up to 0.6 seconds still running; left in
    // place they would go on pulling the parts to their resting places.
    for (zt::DisplayObject* o : {static_cast<zt::DisplayObject*>(_title.get()), static_cast<zt::DisplayObject*>(_subtitle.get()),
                                 static_cast<zt::DisplayObject*>(_p1.get()), static_cast<zt::DisplayObject*>(_p2.get()),
                                 static_cast<zt::DisplayObject*>(_begin.get())})
        j.removeTweens(o);
    j.tween(_title, 0.4, {{zt::TweenProp::ALPHA, 0.f}});
    j.tween(_subtitle, 0.4, {{zt::TweenProp::ALPHA, 0.f}});
    j.tween(_p1, 0.4, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
    j.tween(_p2, 0.3, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
    j.tween(_begin, 0.3, {{zt::TweenProp::Y, H}}, zt::Transitions::EASE_OUT);
    // The switch waits 0.4 seconds, as long as the slowest exit tween above, so changing one means
    // checking the other.
    _exit.switchAfter(EXIT_SECONDS);
}

void PaP_NameEntry::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves the stage.
    removeChildren(0, -1, true);
    _p1Skin.reset();
    _p2Skin.reset();
    _titleGlow.reset();
    _subtitleGlow.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
