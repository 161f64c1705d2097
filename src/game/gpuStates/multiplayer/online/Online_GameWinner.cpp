/*
 * Compares both totals, shows the verdict and offers to finish, play on or share. The verdict is
 * kept in _winningPlayer because the share text is built from it later, when ShareScreen calls one
 * of the two hooks set in the constructor. The middle button asks the turn model to start a game
 * and leaves only when the model reports success. A share takes a fresh picture, listens for its
 * own outcome and records the completion.
 */
#include "gpuStates/multiplayer/online/Online_GameWinner.h"

#include "G.h"
#include "Platform.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/OnlineRowBase.h"
#include "components/other/TextPicture.h"
#include "components/overlays/ShareScreen.h"
#include "managers/AnalyticsManager.h"
#include "managers/Facebook.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OverlayHooks.h"
#include "managers/ServiceNotice.h"
#include "managers/SoundManager.h"
#include "platform/app/App.h"
#include "platform/util/Log.h"
#include "sharers/ShareText.h"

namespace zt::game {
namespace {
using M = OnlineMultiplayerManager;
// Only the address matters: it is the owner key under which share listeners are added and removed,
// independent of any screen instance.
const int kShareListener = 0;

// The opponent as the texts name them: the first name, or the name the game
// list shows for someone without one.
std::string opponentName() {
    const FB_PlayerDO& p = M::p2();
    return p.first_name.empty() ? OnlineRowBase::displayName(p) : p.first_name;
}

// Returns an empty picture when no app is running.
std::vector<std::uint8_t> stagePicture() {
    if (auto* app = zt::App::current()) return app->snapshotPng();
    return {};
}
}  // namespace

// Gives 1 when the player leads, 2 when the opponent leads and 0 on equal totals. For example, 120
// against 95 gives 1. titleFor() and shareText() rely on these values.
int Online_GameWinner::verdict(int playerTotal, int opponentTotal) {
    if (playerTotal > opponentTotal) return 1;
    if (playerTotal < opponentTotal) return 2;
    return 0;
}

std::string Online_GameWinner::titleFor(int v) {
    if (v == 1) return "You win!";
    if (v == 2) return "You lose!";
    return "It's a Draw!";
}

Online_GameWinner::Online_GameWinner() {
    const float u = static_cast<float>(G::scaleFactor);
    // Must be set before the title is built below.
    _winningPlayer = verdict(M::currentPlayer.totalScore(), M::opponentPlayer().totalScore());
    ShareScreen::shareFBScreenshot = &Online_GameWinner::shareFBScreenshot;
    ShareScreen::shareTwitterScreenshot = &Online_GameWinner::shareTwitterScreenshot;
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Online_GameWinner");
    SoundManager::playMenuLoop();
    TopBar::changeButtons({}, {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);
    buildFaceOff(titleFor(_winningPlayer), {0.16f, 0.3f, 0.4f, true, 10, M::toShowResultScreen ? 36.f : 0.f});
    playerOrb()->setScore(M::currentPlayer.totalScore());
    opponentOrb()->setScore(M::opponentPlayer().totalScore());

    // Three equal buttons with two gaps of 10 units. With an area 320 wide and a scale of 1, each
    // is 100 wide and they start at 0, 110 and 220.
    const float bw = (_areaW - 20 * u) / 3;
    _finish = addButton("Finish", bw, 0, 10);
    _middle = addButton(M::toShowResultScreen ? "Play" : "Rematch", bw, bw + 10 * u, 10);
    _share = addButton("Share", bw, _areaW - bw, 10);
    // While a game is being started the other buttons ignore taps, so the player cannot leave or
    // open the share overlay before the reply.
    _finish->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        if (!_starting) leaveTo("Online_GameList");
    });
    _middle->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { onMiddle(); });
    _share->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        if (!_starting && !_exit.leaving()) ShareScreen::show();
    });

    if (M::toShowResultScreen) {
        // With a scale of 1, orbs ending at 300 and buttons at 400, the text gets 305 to 395, a
        // height of 90. If the buttons were at 320 the gap would be 10, and the minimum of 24
        // applies.
        const float top = _orbsBottom + 5 * u, bottom = _finish->y() - 5 * u;
        _challenge = std::make_shared<quarn::TextField>(
            _areaW, std::max(24 * u, bottom - top), opponentName() + " has challenged you to a rematch!\nPlay now!",
            G::MyriadProBold, 30 * u, 0xFFFFFF, true, true);
        _challenge->setHAlign(zt::HAlign::CENTER);
        _challenge->setVAlign(zt::VAlign::BOTTOM);
        ui::fitReadable(*_challenge);
        _challenge->setTouchable(false);
        _challenge->setPosition(_areaX, top);
        addChild(_challenge);
    }
}

// Starts the next game. _starting blocks repeated taps until the model answers: a failure clears
// it so the player can try again, while a success leaves it set as the screen goes away. Both
// listeners are in place before the init call, so even an immediate answer is caught.
void Online_GameWinner::onMiddle() {
    if (_starting || _exit.leaving()) return;
    _starting = true;
    auto& d = M::dispatcher();
    d.removeEventListenersOf(this);
    d.addEventListener(M::INIT_COMPLETE, [this](zt::Event&) {
        M::dispatcher().removeEventListenersOf(this);
        leaveTo("Online_GameScreen");
    }, this);
    d.addEventListener(M::INIT_FAILED, [this](zt::Event&) {
        M::dispatcher().removeEventListenersOf(this);
        _starting = false;
    }, this);
    if (M::toShowResultScreen && M::gameObj()) {
        // Works on a copy, so the model's current record is not changed here. The game number
        // alternates: 1 becomes 2, and 2 becomes 1.
        OnlineGameDO record = *M::gameObj();
        record.game = record.game == 1 ? 2 : 1;
        M::initExisting(record, M::p1(), M::p2());
    } else {
        // Also taken when a challenge was announced but no game record exists.
        M::initNew(G::NUM_ONLINE_QUESTIONS, M::p1(), M::p2());
    }
}

std::string Online_GameWinner::shareText() {
    const char* opening = _winningPlayer == 1   ? "I have just beaten "
                          : _winningPlayer == 2 ? "I have just lost to "
                                                : "I have just drawn with ";
    return std::string(opening) + OnlineRowBase::displayName(M::p2()) + " in the #Zentorra multiplayer app! " +
           ShareText::shareLink();
}

void Online_GameWinner::shareFBScreenshot() {
    zt::SocialNetwork* net = Platform::social();
    if (!net || !net->isSupported()) {
        ServiceNotice::show(ServiceNotice::SOCIAL_SHARE);
        return;
    }
    _screenshot = stagePicture();
    // The post's own reply ends the wait; other callers' replies do not.
    auto& relay = Facebook::dispatcher();
    // Dropping the listeners of an earlier share first keeps a second share from counting one
    // reply twice.
    relay.removeEventListenersOf(&kShareListener);
    auto onReply = [](zt::Event& e) {
        const zt::SocialEvent* s = Facebook::socialEvent(e);
        if (!s || s->path != "me/photos") return;
        Facebook::dispatcher().removeEventListenersOf(&kShareListener);
        // A failed post also ends the wait, but only an answered one is counted.
        if (e.type == Facebook::REQUEST_ANSWERED)
            AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "FacebookShare_Completed");
    };
    relay.addEventListener(Facebook::REQUEST_ANSWERED, onReply, &kShareListener);
    relay.addEventListener(Facebook::REQUEST_FAILED, onReply, &kShareListener);
    net->postPhoto(shareText(), _screenshot);
}

void Online_GameWinner::shareTwitterScreenshot() {
    zt::MicroblogSheet* sheet = Platform::microblog();
    if (!sheet || !sheet->isAvailable()) {
        OverlayHooks::callShowMessageBox("There has been a problem",
                                         "Please install and log in to the Twitter app to be able to share with friends.",
                                         -1, [] { OverlayHooks::callHideMessageBox(); });
        return;
    }
    _screenshot = stagePicture();
    sheet->finished.disconnectOwner(&kShareListener);
    sheet->finished.connect(
        [](zt::MicroblogOutcome o) {
            // Any outcome ends the listening, while only Finished is recorded as a share.
            if (auto* s = Platform::microblog()) s->finished.disconnectOwner(&kShareListener);
            if (o == zt::MicroblogOutcome::Finished)
                AnalyticsManager::trackEvent(AnalyticsManager::SHARE, "TwitterShare_Completed");
        },
        &kShareListener);
    sheet->open(shareText(), _screenshot);
}

// Clears what outlives a single screen: the verdict goes back to 0, the picture is dropped and
// pending share replies are no longer heard.
void Online_GameWinner::reset() {
    _winningPlayer = 0;
    _screenshot.clear();
    Facebook::dispatcher().removeEventListenersOf(&kShareListener);
    if (auto* s = Platform::microblog()) s->finished.disconnectOwner(&kShareListener);
}

// Share listeners are left connected, so a reply arriving after the screen has closed is still
// counted. The verdict is kept too; reset() clears both.
void Online_GameWinner::purge(zt::Event* e) {
    _screenshot.clear();
    // clear() alone keeps the allocated memory; this asks for the picture's buffer to be given
    // back.
    _screenshot.shrink_to_fit();
    _finish.reset();
    _middle.reset();
    _share.reset();
    _challenge.reset();
    OnlineFaceOffScreen::purge(e);
}

}  // namespace zt::game
