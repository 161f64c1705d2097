/*
 * Settles the game from the players' totals, shows the result, and leads to the menu or a new
 * game. The constructor decides the outcome once, and the title and the bursts both follow from
 * that stored value. It places title and orbs off the stage and notes where they should rest;
 * onReady then moves them there and fires the bursts on arrival. Leaving runs the movement
 * outwards again and switches after a delay.
 */
#include "gpuStates/multiplayer/passAndPlay/PaP_WinnerScreen.h"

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
#include "managers/PassAndPlayManager.h"
#include "managers/SoundManager.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Glow.h"
#include "platform/util/Log.h"

namespace zt::game {

// Equal totals fall through both tests to a draw, also at 0 to 0.
PaP_WinnerScreen::Outcome PaP_WinnerScreen::decide(int firstTotal, int secondTotal) {
    if (firstTotal > secondTotal) return Outcome::FirstWins;
    if (firstTotal < secondTotal) return Outcome::SecondWins;
    return Outcome::Draw;
}

std::string PaP_WinnerScreen::titleFor(Outcome outcome, const std::string& firstName, const std::string& secondName) {
    switch (outcome) {
        case Outcome::FirstWins:
            return PlayerOrb::shownName(firstName) + " Wins!";
        case Outcome::SecondWins:
            return PlayerOrb::shownName(secondName) + " Wins!";
        default:
            return "It's a Draw!";
    }
}

PaP_WinnerScreen::PaP_WinnerScreen() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "PaP_WinnerScreen");
    SoundManager::playCrowdWin();
    // This is a copy, so filling it up to two entries leaves the manager's list alone. The filling
    // makes the indexes 0 and 1 valid below even when fewer than two players exist; such an entry
    // has an empty name.
    auto players = PassAndPlayManager::players();
    while (players.size() < 2) players.emplace_back(static_cast<std::int32_t>(players.size()), "", nullptr);
    _outcome = decide(players[0].totalScore(), players[1].totalScore());
    ZT_TRACE("PaP_WinnerScreen", titleFor(_outcome, players[0].name, players[1].name), " (",
             players[0].totalScore(), " to ", players[1].totalScore(), ")");
    TopBar::changeButtons({TopBarButtonDO(TopBar::HOME_BTN,
                                          [] {
                                              if (auto* s = currentScreen<PaP_WinnerScreen>()) s->leaveTo("MainMenu");
                                          })},
                          {TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);

    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float top = TopBar::bounds().bottom();
    const float maxW = 0.9f * W, x0 = std::round(0.05f * W);

    const float titleH = 50 * u;
    // Entry and exit tween this box and not the title itself, so whatever is put in the box moves
    // and fades as one.
    _titleBox = std::make_shared<zt::Sprite>();
    _titleBox->setTouchable(false);
    _title = std::make_shared<quarn::TextField>(maxW, titleH, titleFor(_outcome, players[0].name, players[1].name),
                                                "BitmapFont2", 60 * u, 0xFFFFFF, false, false);
    _title->setAutoScale(true);
    _title->setHAlign(zt::HAlign::CENTER);
    _title->setVAlign(zt::VAlign::CENTER);
    _titleBox->addChild(_title);
    zt::Glow::addBeneath(_title, ui::thinGlow());
    _titleX = x0;
    // Starts with its left edge on the right edge of the stage, just out of sight; _titleX is
    // where onReady brings it.
    _titleBox->setPosition(W, top);
    addChild(_titleBox);

    const float buttonH = 60 * u, rowY = std::round(H - buttonH - 5 * u);
    const auto cap = ui::assetTexture("curvedButton1_left"), mid = ui::assetTexture("curvedButton1_mid");
    // Each button takes half the usable width less 5 units, which leaves a gap of 10. With a stage
    // 400 wide at scale 1, "Finish" runs from 20 to 195 and "Play Again" from 205 to 380.
    _finish = std::make_shared<CurvedButton1>(cap, mid, maxW / 2 - 5 * u, buttonH, "Finish");
    _again = std::make_shared<CurvedButton1>(cap, mid, maxW / 2 - 5 * u, buttonH, "Play Again");
    _finish->setPosition(x0, rowY);
    _again->setPosition(std::round(W / 2 + 5 * u), rowY);
    _finish->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { leaveTo("MainMenu"); });
    _again->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { playAgain(); });

    // The two orbs stacked between the title and the buttons.
    const float areaTop = top + titleH + 5 * u, areaH = std::max(2.f, rowY - 5 * u - areaTop);
    const char* skins[] = {"p1_Orb", "p2_Orb"};
    float y = areaTop;
    for (int k = 0; k < 2; ++k) {
        auto orb = std::make_shared<PlayerOrb>(maxW, areaH / 2, ui::assetTexture(skins[k]), players[k]);
        // Written while still out of sight: the small burst already plays.
        orb->setScore(players[k].totalScore());
        // Only the resting place is stored here. The orb itself starts outside the stage, the
        // first on the left and the second on the right.
        _orbX[k] = std::round((W - orb->width()) / 2);
        orb->setPosition(k == 0 ? -orb->width() : W, std::round(y));
        // The next orb goes below the height this one really has, which need not be the half of
        // the area it was offered.
        y += orb->height();
        addChild(orb);
        _orbs.push_back(orb);
    }
    addChild(_finish);
    addChild(_again);
}

void PaP_WinnerScreen::onReady() {
    quarn::StateGpu::onReady();
    auto& j = zt::Juggler::main();
    j.tween(_titleBox, ENTRY_SECONDS, {{zt::TweenProp::X, _titleX}}, zt::Transitions::EASE_OUT);
    for (std::size_t k = 0; k < _orbs.size(); ++k)
        j.tween(_orbs[k], ENTRY_SECONDS, {{zt::TweenProp::X, _orbX[k]}}, zt::Transitions::EASE_OUT);
    // The bursts wait as long as the entry tweens take, so they play when the orbs have arrived.
    j.delayedCall(
        [this] {
            // Each test rules out only the other player's win, so a draw passes both and both orbs
            // burst. The fixed indexes rely on the constructor having made two orbs, and on this
            // call being dropped before purge empties the list.
            if (_outcome != Outcome::SecondWins) _orbs[0]->showWinner();
            if (_outcome != Outcome::FirstWins) _orbs[1]->showWinner();
        },
        ENTRY_SECONDS, sharedFromThis());
}

void PaP_WinnerScreen::playAgain() {
    const auto& players = PassAndPlayManager::players();
    std::vector<std::string> names;
    // The names are copied out before the new game starts, so start works on strings that do not
    // depend on the manager's player list.
    for (const auto& p : players) names.push_back(p.name);
    // When no game can start the result stays on show and both buttons remain in place.
    if (!PaPGameStart::start(names)) return;
    leaveTo("PaP_Intro");
}

void PaP_WinnerScreen::leaveTo(const std::string& screen) {
    // Every press turns the parts back out; the first switch due wins.
    const float W = static_cast<float>(G::stageWidth);
    auto& j = zt::Juggler::main();
    // A press during the entry would otherwise leave two tweens working on the same part. The
    // title only fades, from wherever it has got to.
    j.removeTweens(_titleBox.get());
    j.tween(_titleBox, EXIT_SECONDS, {{zt::TweenProp::ALPHA, 0.f}}, zt::Transitions::EASE_OUT);
    for (std::size_t k = 0; k < _orbs.size(); ++k) {
        j.removeTweens(_orbs[k].get());
        // Each orb goes back out on the side it came from: the first to minus its own width, the
        // second to the stage width.
        j.tween(_orbs[k], EXIT_SECONDS, {{zt::TweenProp::X, k == 0 ? -_orbs[k]->width() : W}},
                zt::Transitions::EASE_OUT);
    }
    // The name is captured by value, because the reference passed in may no longer be valid when
    // the call runs 0.6 seconds later.
    j.delayedCall([screen] { MainStateManager::state(screen); }, EXIT_SECONDS, sharedFromThis());
}

void PaP_WinnerScreen::purge(zt::Event* e) {
    // The platform drops the screen's tweens and delayed calls as it leaves
    // the stage; the buttons' listeners go with the buttons.
    removeChildren(0, -1, true);
    // The list and the buttons hold shared references of their own, so removing the children alone
    // would not release them.
    _orbs.clear();
    _finish.reset();
    _again.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
