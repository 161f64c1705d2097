/*
 * Lets the player pick an opponent for a new online match. The screen loads the profile and
 * friends under a busy veil, leaves out friends who already have a match, and builds the random
 * button, the list and, if no friend is left, an empty state. Both a row tap and the random button
 * end in choose, which starts the turn model and leads to the intro. A friend's match waits for
 * the model to report success, while a random one moves on at once.
 */
#include "gpuStates/multiplayer/online/Online_FriendsList.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/other/ThinGlow.h"
#include "gpuStates/multiplayer/online/Online_GameIntro.h"
#include "managers/AnalyticsManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/display/Glow.h"
#include "quarn/text/TextField.h"
#include "utils/Encode.h"

namespace zt::game {
namespace {
using M = OnlineMultiplayerManager;
}  // namespace

Online_FriendsList::Online_FriendsList() {
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Online_FriendsList");
    // Copied at construction, so this visit filters by the list as it stood then.
    _existing = existingGamesFriendIDs;
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [this] { leaveTo("Online_GameList"); })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);
}

// The veil goes up before loading starts; it is taken down at the end of build or in the failure
// branch of onProfile.
void Online_FriendsList::onReady() {
    OverlayHooks::callShowBusyVeil();
    _loader.start([this](const OnlineProfileLoader::Result& r) { onProfile(r); });
}

void Online_FriendsList::onProfile(const OnlineProfileLoader::Result& r) {
    switch (r.outcome) {
        case OnlineProfileLoader::Outcome::NotSupported:
        case OnlineProfileLoader::Outcome::SignInFailed:
            // No profile: the empty state says the player is not signed in.
            build();
            return;
        case OnlineProfileLoader::Outcome::Ready:
            _playerFBObj = r.player;
            for (const auto& f : r.friends) {
                // The handed-over ids are in encoded form, so the friend's id is encoded before it
                // is compared.
                const std::string wire = Encode::encode(f.id);
                // Without a handed-over list no friend is skipped.
                if (_existing && std::find(_existing->begin(), _existing->end(), wire) != _existing->end()) continue;
                _installedFriends.push_back(f);
            }
            build();
            return;
        // Covers RequestFailed and TimedOut.
        default:
            // Failed or too slow: nothing more is built; Back stays.
            OverlayHooks::callHideBusyVeil();
            return;
    }
}

// Runs once, from onProfile, after _installedFriends is filled: the row tops are computed from its
// size and rows are made from it later by index.
void Online_FriendsList::build() {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    const float barBottom = TopBar::bounds().bottom();
    _random = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                              ui::assetTexture("curvedButton1_mid"), std::round(0.6f * W), 60 * u,
                                              "Random Opponent");
    _random->setPosition(std::round(0.2f * W), std::round(barBottom + 10 * u));
    // An empty FB_PlayerDO stands for the random opponent.
    _random->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { choose(FB_PlayerDO(), false); });
    addChild(_random);

    const float bw = std::round(0.95f * W), top = _random->y() + 60 * u + 10 * u;
    buildList(std::round((W - bw) / 2), top, bw, H - 10 * u - top);
    const float rowH = 80 * u;
    std::vector<float> tops(_installedFriends.size());
    // Rows are 80 units high at a pitch of 90, which leaves gaps of 10: with u = 1 the tops are
    // 10, 100, 190.
    for (std::size_t i = 0; i < tops.size(); ++i) tops[i] = 10 * u + static_cast<float>(i) * 90 * u;
    layOutRows(std::move(tops), rowH, [this, bw, rowH](std::size_t i, bool inWindow) {
        return std::make_shared<OnlineFriendSelectButton>(_installedFriends[i], bw, rowH, inWindow);
    });
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        // The event may come from something other than a row, in which case the cast gives null.
        // The gate check keeps the end of a drag from counting as a choice.
        auto* row = dynamic_cast<OnlineFriendSelectButton*>(e.target);
        if (!row || !_gate.open()) return;
        choose(row->playerFBObj(), true);
    });

    if (_installedFriends.empty()) {
        // An empty id means no profile was loaded. It tells "no friends to list" apart from "not
        // signed in", and choose uses the same test.
        const bool signedIn = !_playerFBObj.id.empty();
        auto title = std::make_shared<quarn::TextField>(bw, 36 * u, signedIn ? "Invite Friends" : "Welcome!",
                                                        "BitmapFont2", 36 * u, 0xFFFFFF, true, false);
        title->setHAlign(zt::HAlign::CENTER);
        title->setAutoScale(true);
        title->setTouchable(false);
        title->setPosition(_list->x(), top + 10 * u);
        addChild(title);
        zt::Glow::addBeneath(title, ui::thinGlow());
        _emptyTitle = title;
        // The text fills the space between the title and the invite button, less 4 units on each
        // side, and is at least 24 units high.
        const float btnY = H - 10 * u - 60 * u, textTop = title->y() + 36 * u + 4 * u;
        auto text = std::make_shared<quarn::TextField>(
            bw, std::max(24 * u, btnY - 4 * u - textTop),
            signedIn ? "None of your Facebook friends have the\nZentorra app installed.\nInvite them below!"
                     : "You are not logged into Facebook.\nPlease sign in to play\nagainst your friends.",
            G::MyriadProBold, 16 * u, 0xFFFFFF, true, true);
        text->setHAlign(zt::HAlign::CENTER);
        text->setVAlign(zt::VAlign::TOP);
        text->setAutoScale(true);
        text->setTouchable(false);
        text->setPosition(_list->x(), textTop);
        addChild(text);
        _emptyText = text;
        makeInviteButton(std::round(0.375f * W), 60 * u);
        _invite->setPosition(std::round((W - _invite->width()) / 2), std::round(btnY));
        addChild(_invite);
    }
    // The first rows are made here, before the veil is lifted, so the list appears filled.
    updateWindow();
    OverlayHooks::callHideBusyVeil();
}

// Later taps are ignored once a choice is under way or the screen is leaving. A call without a
// profile returns before _choosing is set, so the player can try again.
void Online_FriendsList::choose(const FB_PlayerDO& opponent, bool waitForTurn) {
    if (_exit.leaving() || _choosing) return;
    if (_playerFBObj.id.empty()) {
        // No profile (no social network here): there is nobody to send as.
        OverlayHooks::callShowMessageBox(
            "Welcome!", "To play against your friends,\nplease sign into Facebook.", -1,
            [] { OverlayHooks::callHideMessageBox(); });
        return;
    }
    _choosing = true;
    // Cleared because the intro takes its win counts from this record; with none it shows 0 to 0.
    Online_GameIntro::gameObj.reset();
    auto& d = M::dispatcher();
    // Removes what an earlier failed choice may have left, so one result is not handled twice.
    d.removeEventListenersOf(this);
    if (waitForTurn) {
        d.addEventListener(M::INIT_COMPLETE, [this](zt::Event&) {
            M::dispatcher().removeEventListenersOf(this);
            leaveTo("Online_GameIntro");
        }, this);
        // Releasing _choosing lets the player pick someone again; the screen stays where it is.
        d.addEventListener(M::INIT_FAILED, [this](zt::Event&) {
            M::dispatcher().removeEventListenersOf(this);
            _choosing = false;
        }, this);
    }
    // The listeners are added before this call so that a result reported during it is not missed.
    M::initNew(G::NUM_ONLINE_QUESTIONS, _playerFBObj, opponent);
    // The random opponent goes to the intro at once, under the turn's veil.
    if (!waitForTurn) leaveTo("Online_GameIntro");
}

// The member is held as a plain display object, so it is cast back to a text field; a null member
// gives the empty string.
std::string Online_FriendsList::emptyText() const {
    auto* text = dynamic_cast<const quarn::TextField*>(_emptyText.get());
    return text ? text->text() : std::string();
}

// Releases this screen's own references, then the base class removes the children and cancels the
// loader.
void Online_FriendsList::purge(zt::Event* e) {
    _random.reset();
    _emptyTitle.reset();
    _emptyText.reset();
    OnlineListScreen::purge(e);
}

}  // namespace zt::game
