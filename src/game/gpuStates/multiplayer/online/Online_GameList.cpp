/*
 * Shows the player's online matches and opens the one tapped. Loading is a chain: profile and
 * friends, then turns still queued for sending, then the games request, whose reply buildFromReply
 * sorts into "Your Turn" and "Their Turn". _matches holds the records and _listed the display
 * order, one entry per row, so a row index leads to its match, opponent and state. A tap gets its
 * own number in _tap; the record is fetched afresh and the turn model prepares the move, and each
 * late callback compares its number before acting. The busy veil covers both loading and a tap, so
 * code that hides it checks which one is running.
 */
#include "gpuStates/multiplayer/online/Online_GameList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "G.h"
#include "Platform.h"
#include "components/bars/TopBar.h"
#include "components/bg/BackgroundUnderlay.h"
#include "components/other/AssetTexture.h"
#include "components/other/ThinGlow.h"
#include "gpuStates/multiplayer/online/Online_FriendsList.h"
#include "gpuStates/multiplayer/online/Online_GameIntro.h"
#include "managers/AnalyticsManager.h"
#include "managers/MainStateManager.h"
#include "managers/OnlineMultiplayerManager.h"
#include "managers/OnlinePlayedGamesManager.h"
#include "managers/OnlineSubmitQueue.h"
#include "managers/OverlayHooks.h"
#include "managers/SoundManager.h"
#include "platform/display/Glow.h"
#include "platform/display/Quad.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "quarn/text/TextField.h"
#include "utils/Encode.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game {
namespace {
using M = OnlineMultiplayerManager;

// Gives the id in the encoded form the record holds. It is empty while a match still waits for its
// random opponent.
std::string otherId(const OnlineGameDO& game, const FB_PlayerDO& player) {
    return M::playerNumber(game, player) == 1 ? game.p2ID : game.p1ID;
}
}  // namespace

// Builds everything that needs no data, so the toggle, the buttons and an empty list exist before
// loading starts. The list's position and size are also what showMessage later uses.
Online_GameList::Online_GameList() {
    const float u = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth), H = static_cast<float>(G::stageHeight);
    AnalyticsManager::trackEvent(AnalyticsManager::PAGE, "Online_GameList");
    SoundManager::playMenuLoop();
    TopBar::changeButtons({TopBarButtonDO(TopBar::BACK_BTN, [this] { leaveTo("MainMenu"); }),
                           TopBarButtonDO(TopBar::REFRESH_BTN,
                                          [this] {
                                              // The exit is closed before the reload, so no other
                                              // switch can start from this screen, and a second
                                              // tap finds it already leaving.
                                              if (_exit.leaving()) return;
                                              _exit.close();
                                              MainStateManager::reloadState();
                                          })},
                          {TopBarButtonDO(TopBar::COINS_BTN), TopBarButtonDO(TopBar::SETTINGS_BTN)});
    BackgroundUnderlay::showBackground(1);

    const float bw = std::round(0.95f * W), x0 = std::round(0.025f * W);
    const float barBottom = TopBar::bounds().bottom();
    _toggle = std::make_shared<OnlineOfflineToggle>(bw, 60 * u, true);
    _toggle->setPosition(x0, std::round(barBottom + 10 * u));
    _toggle->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) { leaveTo("PaP_NameEntry"); });
    addChild(_toggle);

    // Capsules of 50 units and gaps of 6 around the list leave it room for a
    // header and one whole row clear of the fade strips on a 480 x 320 screen.
    const float btnH = 50 * u, btnW = std::round((bw - 10 * u) / 2), btnY = std::round(H - 10 * u - btnH);
    // The two buttons and a gap of 10 units fill the list's width: on a stage 480 wide with u = 1
    // the width is 456 and each button is 223.
    makeInviteButton(btnW, btnH);
    _invite->setPosition(x0, btnY);
    addChild(_invite);
    _newGame = std::make_shared<CurvedButton1>(ui::assetTexture("curvedButton1_left"),
                                               ui::assetTexture("curvedButton1_mid"), btnW, btnH, "New game");
    _newGame->setPosition(x0 + bw - btnW, btnY);
    _newGame->addEventListener(zt::Event::TRIGGERED, [this](zt::Event&) {
        if (_exit.leaving() || _tap) return;
        // The ids are handed over only after a reply has been read, since before that an empty
        // _matches does not mean the player has no matches.
        if (_gotReply) {
            std::vector<std::string> ids;
            for (const auto& g : _matches) ids.push_back(otherId(g, _player));
            Online_FriendsList::existingGamesFriendIDs = ids;
        }
        leaveTo("Online_FriendsList");
    });
    addChild(_newGame);

    // Kept as a member because showMessage places its title and text from it.
    _listTop = _toggle->y() + 60 * u + LIST_GAP_UNITS * u;
    buildList(x0, _listTop, bw, btnY - LIST_GAP_UNITS * u - _listTop);
    _list->addEventListener(zt::Event::TRIGGERED, [this](zt::Event& e) {
        // indexOf gives the row count for a target that is no row, and the range check then turns
        // it away.
        const std::size_t i = indexOf(e.target);
        if (i >= _listed.size() || !_gate.open() || _exit.leaving() || _tap) return;
        onRowTapped(i);
    });
}

// Offline, the message is shown and nothing is requested. A platform without a device object is
// treated as reachable.
void Online_GameList::onReady() {
    _safetyHide = zt::Juggler::main().delayedCall(
        [this] {
            _safetyHide = 0;
            // During a tap the veil belongs to that tap, which has its own time limit and hides it
            // in endTap.
            if (!_tap) hideVeil();
        },
        SAFETY_HIDE_SECONDS, sharedFromThis());
    OverlayHooks::callShowBusyVeil();
    if (auto* device = Platform::device(); device && !device->networkReachable()) {
        hideVeil();
        showMessage("Welcome!", "To play against your friends,\nplease connect to the internet.");
        return;
    }
    _loader.start([this](const OnlineProfileLoader::Result& r) { onProfile(r); });
}

// Only Ready carries on to the games request. The other outcomes lift the veil and, except for
// NotSupported, leave a message in the list area.
void Online_GameList::onProfile(const OnlineProfileLoader::Result& r) {
    switch (r.outcome) {
        case OnlineProfileLoader::Outcome::NotSupported:
            // Nothing is requested: the veil goes at once.
            hideVeil();
            return;
        case OnlineProfileLoader::Outcome::SignInFailed:
            hideVeil();
            showMessage("Welcome!",
                        "To play against your friends,\nplease sign into Facebook.\n\nOr try the refresh button "
                        "if\nyou already have.");
            return;
        case OnlineProfileLoader::Outcome::RequestFailed:
        case OnlineProfileLoader::Outcome::TimedOut:
            showLoadFailed();
            return;
        case OnlineProfileLoader::Outcome::Ready:
            break;
    }
    // Stored before the queue is sent, because requestGames and buildFromReply read both members
    // later.
    _player = r.player;
    _friends = r.friends;
    // Turns still waiting go first, so the list shows them; the list is
    // built whatever the outcome.
    OnlineSubmitQueue::send(SEND_TIME_LIMIT, [self = std::weak_ptr(std::static_pointer_cast<Online_GameList>(
                                                  sharedFromThis()))](bool) {
        // The queue may answer after the screen has gone, so it is held weakly. The bool is
        // ignored: the games are requested whether or not the sending worked.
        if (auto me = self.lock(); me && !me->_exit.leaving()) me->requestGames();
    });
}

// Ends in buildFromReply or showLoadFailed unless the screen leaves first. _gamesRequest is the
// handle of the running request: calling it gives the request up, and null means none is running.
void Online_GameList::requestGames() {
    if (_player.id.empty()) {
        ZT_TRACE("Online_GameList.requestGames", "the profile has no id");
        showLoadFailed();
        return;
    }
    auto& request = ManagerServices::request();
    std::string error;
    if (request)
        _gamesRequest = request(MultiplayerAPI::urlOf(MultiplayerAPI::getGames(Encode::encode(_player.id))), nullptr,
                                [this, alive = std::weak_ptr<zt::DisplayObject>(sharedFromThis())](
                                    const ManagerServices::Reply& reply) {
                                    // A reply after the screen has gone is nobody's.
                                    if (alive.expired()) return;
                                    _gamesRequest = nullptr;
                                    // The reply came in time, so the limit must not fire later and
                                    // report a failure over a built list.
                                    if (_gamesLimit) zt::Juggler::main().remove(_gamesLimit);
                                    _gamesLimit = 0;
                                    if (_exit.leaving()) return;
                                    if (!reply.ok) {
                                        ZT_TRACE("Online_GameList.requestGames", "the games request failed");
                                        showLoadFailed();
                                        return;
                                    }
                                    buildFromReply(reply.body);
                                },
                                error);
    // Reached both when there is no request service and when the request could not be started.
    if (!_gamesRequest) {
        ZT_TRACE("Online_GameList.requestGames", "the games request could not start");
        showLoadFailed();
        return;
    }
    _gamesLimit = zt::Juggler::main().delayedCall(
        [this] {
            _gamesLimit = 0;
            ZT_TRACE("Online_GameList.requestGames", "the games did not come in time");
            // Giving the request up and clearing the handle keeps purge from calling it a second
            // time.
            if (_gamesRequest) _gamesRequest();
            _gamesRequest = nullptr;
            showLoadFailed();
        },
        GAMES_TIME_LIMIT, sharedFromThis());
}

// Several paths can fail in turn, so the flag keeps the message from being added twice. The veil
// is left alone while a tap is using it.
void Online_GameList::showLoadFailed() {
    if (!_tap) hideVeil();
    if (_loadFailed) return;
    _loadFailed = true;
    showMessage("Sorry!", "Your games could not be loaded.\n\nTry the refresh button\nto load them again.");
}

// On the player's turn, `seen` of 0 together with one of two positions gives RESULTS. For example,
// turn 1 of game 2 with seen 0 is RESULTS, but with seen 1 it is PLAY. On the opponent's turn
// `seen` plays no part: the player's own nudges left decide between NUDGE and WAITING.
std::string Online_GameList::rowStateFor(const OnlineGameDO& game, const FB_PlayerDO& player, std::int32_t seen) {
    if (M::isMyTurn(game, player)) {
        const bool results = (game.turn == 1 && game.game == 2) || (game.turn == 2 && game.game == 1 && game.setComplete(2));
        return seen == 0 && results ? OnlineGameSelectButton::RESULTS : OnlineGameSelectButton::PLAY;
    }
    const int nudges = M::playerNumber(game, player) == 1 ? game.p1Nudges : game.p2Nudges;
    // A match still waiting for its random opponent has nobody to nudge.
    return nudges > 0 && !otherId(game, player).empty() ? OnlineGameSelectButton::NUDGE : OnlineGameSelectButton::WAITING;
}

// The record's id is encoded while the map is keyed by plain ids, so it is decoded before the
// lookup. An empty id is never matched to a friend.
FB_PlayerDO Online_GameList::opponentOf(const OnlineGameDO& game,
                                        const std::unordered_map<std::string, const FB_PlayerDO*>& friends) const {
    const std::string id = Encode::decode(otherId(game, _player));
    if (auto it = friends.find(id); !id.empty() && it != friends.end()) return *it->second;
    // Someone who is no friend of the player's: the random opponent, with
    // the id from the record so the next turn goes to this very match.
    return FB_PlayerDO(id);
}

// Turns the reply into _matches, _listed and the rows. An empty body counts as a valid reply with
// no matches; a body that cannot be parsed ends as a failed load, with _gotReply still unset.
void Online_GameList::buildFromReply(const std::string& body) {
    const float u = static_cast<float>(G::scaleFactor);
    _matches.clear();
    _listed.clear();
    if (!body.empty()) {
        auto parsed = zt::json::parse(body, "Online_GameList.buildFromReply");
        if (!parsed) {
            showLoadFailed();
            return;
        }
        for (auto& g : OnlineGameDO::fromJSON(*parsed)) {
            if (!g.matchNumber()) continue;  // refused: no key for the seen store
            _matches.push_back(std::move(g));
        }
    }
    // From here "New game" may hand over the opponents' ids.
    _gotReply = true;
    // Every match is entered in the seen-results store at once, and its
    // value read back for the row's state.
    std::vector<std::int64_t> ids;
    ids.reserve(_matches.size());
    for (const auto& g : _matches) ids.push_back(*g.matchNumber());
    // Each id in _matches is passed in, because the rows below read their value with at(), which
    // throws for a missing key.
    const auto seen = OnlinePlayedGamesManager::addGames(ids);
    std::unordered_map<std::string, const FB_PlayerDO*> friends;
    // The map points into _friends, so that vector must not change while the map is in use. For a
    // repeated id the first friend is kept.
    for (const auto& f : _friends) friends.try_emplace(f.id, &f);

    // A match whose turn is still in the submit queue is the opponent's move
    // here, whatever the server says before it has the turn.
    const auto queued = M::queuedMatches(_player);
    // Looks the match up by the opponent's encoded id and gives nothing when no turn is queued.
    // The result overrides rowStateFor below and moves the match to "Their Turn".
    auto queuedState = [&](const OnlineGameDO& g) -> std::optional<std::string> {
        auto it = queued.find(otherId(g, _player));
        if (it == queued.end()) return std::nullopt;
        return it->second == OnlineSubmitQueue::Status::Stuck ? OnlineGameSelectButton::NOT_SENT
                                                               : OnlineGameSelectButton::SENDING;
    };
    // These hold indexes into _matches, so the records stay in place and keep the reply's order
    // within each section.
    std::vector<std::size_t> mine, theirs;
    for (std::size_t i = 0; i < _matches.size(); ++i)
        (M::isMyTurn(_matches[i], _player) && !queuedState(_matches[i]) ? mine : theirs).push_back(i);

    // A header takes what the list leaves over one whole row clear of the
    // bottom fade strip, from 24 to 40 units: the first row always shows whole.
    const float w = _list->viewWidth(), rowH = 80 * u;
    // With u = 1, a view 130 high gives 130 - 80 - 15 = 35; one 200 high gives 105, cut to 40; one
    // 90 high gives -5, raised to 24.
    const float headerH = std::round(std::clamp(_list->viewHeight() - rowH - FADE_UNITS * u, 24 * u, 40 * u));
    float y = 0;
    // Adds the header at the running y and moves y below it, so headers and rows must be created
    // in the order they appear.
    auto header = [&](const std::string& text) {
        auto h = std::make_shared<quarn::TextField>(w, headerH, text, "BitmapFont2", 34 * u, 0xFFFFFF, true, false);
        h->setHAlign(zt::HAlign::LEFT);
        h->setVAlign(zt::VAlign::CENTER);
        h->setAutoScale(true);
        h->setTouchable(false);
        h->setY(y);
        _list->addItem(h);
        zt::Glow::addBeneath(h, ui::thinGlow());
        _headers.push_back(h);
        _headerTexts.push_back(text);
        // The header's height is added without a gap, so the first row of a section sits directly
        // beneath it.
        y += headerH;
    };
    std::vector<float> tops;
    auto rowsOf = [&](const std::vector<std::size_t>& games) {
        for (std::size_t i : games) {
            const OnlineGameDO& g = _matches[i];
            // _listed and tops grow together, so entry n of one belongs to entry n of the other.
            // value_or works out its argument even when a queued state is used.
            _listed.push_back({i, opponentOf(g, friends),
                               queuedState(g).value_or(rowStateFor(g, _player, seen.at(*g.matchNumber())))});
            tops.push_back(y);
            y += rowH + 10 * u;
        }
    };
    if (!mine.empty()) {
        header("Your Turn");
        rowsOf(mine);
    }
    if (!theirs.empty()) {
        // 20 units under what is above (rows end with their 10-unit gap);
        // the first section starts at the top.
        if (y > 0) y += (_listed.empty() ? 20 * u : 10 * u);
        // With u = 1, headers of 40 and two rows in "Your Turn", those rows start at 40 and 130
        // and y is then 220. Adding 10 puts this header at 230 and its first row at 270.
        header("Their Turn");
        rowsOf(theirs);
    }
    // Rows are made as they come near the view, from what is listed here.
    layOutRows(std::move(tops), rowH, [this, w, rowH](std::size_t i, bool inWindow) {
        // State is read when the row is made, so a change to _listed while the row is not built
        // shows up as soon as it is.
        const Listed& l = _listed[i];
        return std::make_shared<OnlineGameSelectButton>(_player, l.opponent, _matches[l.match], w, rowH, inWindow,
                                                        l.state);
    });
    // An invisible block of 20 units that extends the content, so the last row can be scrolled
    // clear of the bottom fade strip.
    auto spacer = std::make_shared<zt::Quad>(1, 20 * u, 0x000000);
    spacer->setAlpha(0);
    spacer->setTouchable(false);
    spacer->setY(y);
    _list->addItem(spacer);
    if (_matches.empty())
        showMessage("Welcome!", "There are plenty of your\nfriends waiting to play.\n\nWho will you choose?");
    // Comes after the rows and the spacer are in the list, so the window and the strips are worked
    // out from the full content.
    updateWindow();
    hideVeil();
    // Asked after the veil is hidden, and only on a successful load. The count chooses between the
    // singular and the plural message.
    if (int refused = OnlineSubmitQueue::takeRefused(); refused > 0)
        OverlayHooks::callShowMessageBox("Sorry!",
                                         refused == 1 ? "One of your turns could not\nbe taken by the game server."
                                                      : "Some of your turns could not\nbe taken by the game server.",
                                         -1, [] { OverlayHooks::callHideMessageBox(); });
}

// Compares with the texts kept beside the header fields, so it needs an exact match.
bool Online_GameList::hasHeader(const std::string& text) const {
    for (const auto& h : _headerTexts)
        if (h == text) return true;
    return false;
}

// Writes over the list area, as children of the screen and not of the list, so the message does
// not scroll. The wording is also kept in _messageTitle and _messageText.
void Online_GameList::showMessage(const std::string& title, const std::string& text) {
    const float u = static_cast<float>(G::scaleFactor);
    _messageTitle = title;
    _messageText = text;
    const float w = _list->viewWidth();
    // The list area is small on a wide phone: a compact title, the text under it.
    auto t = std::make_shared<quarn::TextField>(w, 32 * u, title, "BitmapFont2", 32 * u, 0xFFFFFF, true, false);
    t->setHAlign(zt::HAlign::CENTER);
    t->setAutoScale(true);
    t->setTouchable(false);
    t->setPosition(_list->x(), _listTop + 4 * u);
    addChild(t);
    zt::Glow::addBeneath(t, ui::thinGlow());
    const float textTop = t->y() + 32 * u + 2 * u;
    // The text gets what is left of the list's height under the title, but at least 20 units. With
    // u = 1 the text starts 38 below the list's top, so a view 130 high leaves 92.
    auto m = std::make_shared<quarn::TextField>(w, std::max(20 * u, _listTop + _list->viewHeight() - textTop), text,
                                                G::MyriadProBold, 14 * u, 0xFFFFFF, true, true);
    m->setHAlign(zt::HAlign::CENTER);
    m->setVAlign(zt::VAlign::TOP);
    m->setAutoScale(true);
    m->setTouchable(false);
    m->setPosition(_list->x(), textTop);
    addChild(m);
    _message = {t, m};
}

// `listed` is an index into _listed. The steps are: number the tap, raise the veil, start the
// limit, fetch the record. Every way out after the number is set goes through endTap or the
// screen's purge.
void Online_GameList::onRowTapped(std::size_t listed) {
    auto& request = ManagerServices::request();
    if (!request) return;
    // The player's turn of this match is still on its way: nothing to play.
    if (M::queuedMatches(_player).count(otherId(_matches[_listed[listed].match], _player))) return;
    const std::uint64_t tap = ++_taps;
    // A value other than 0 means a tap is running; it blocks further row taps and "New game" until
    // endTap sets it back.
    _tap = tap;
    OverlayHooks::callShowBusyVeil();
    // This limit covers fetching the record and preparing the turn, since it is not removed when
    // the record arrives.
    _tapLimit = zt::Juggler::main().delayedCall(
        [this, tap] {
            _tapLimit = 0;
            ZT_TRACE("Online_GameList.onRowTapped", "the match did not come in time");
            endTap(tap, true);
        },
        ROW_TAP_TIME_LIMIT, sharedFromThis());
    std::string error;
    _gameRequest = request(MultiplayerAPI::urlOf(MultiplayerAPI::getGame(_matches[_listed[listed].match].id)), nullptr,
                           [this, tap, listed, screen = std::weak_ptr<zt::DisplayObject>(sharedFromThis())](
                               const ManagerServices::Reply& reply) {
                               if (screen.expired()) return;
                               onGameFetched(tap, reply, listed);
                           },
                           error);
    // The request did not start, so no reply will come to end the tap.
    if (!_gameRequest) endTap(tap, true);
}

// Works from the fresh record, because the list may be out of date by the time a row is tapped.
// The outcome is a failure message, a nudge to the opponent, or a move handed to the turn model.
void Online_GameList::onGameFetched(std::uint64_t tap, const ManagerServices::Reply& reply, std::size_t listed) {
    // Cleared first, so endTap does not try to give up a request that has already been answered.
    _gameRequest = nullptr;
    if (tap != _tap || _exit.leaving()) return;  // a late reply: the player has moved on
    std::optional<OnlineGameDO> game;
    if (reply.ok)
        if (auto parsed = zt::json::parse(reply.body, "Online_GameList.onGameFetched");
            parsed && parsed->is_array() && !parsed->empty() && (*parsed)[0].is_object())
            game = OnlineGameDO::fromObject((*parsed)[0]);
    // A failed reply, anything but a non-empty array starting with an object, and a record without
    // a match number all end here with the message.
    if (!game || !game->matchNumber()) {
        endTap(tap, true);
        return;
    }
    const FB_PlayerDO opponent = _listed[listed].opponent;
    const auto move = M::moveFor(*game, _player);
    // The player cannot move now. The tap ends without a message, and the rest of this branch
    // decides whether a nudge is sent.
    if (move == M::Move::NotMine) {
        endTap(tap, false);
        // A row already Waiting has no nudge to give. Setting the state below makes a second tap
        // on the same row stop here, so one nudge is sent per load of the list.
        if (_listed[listed].state == OnlineGameSelectButton::WAITING) return;
        // The row stays Waiting until the list is loaded again, built or not.
        _listed[listed].state = OnlineGameSelectButton::WAITING;
        // The entry is null while the row is scrolled out of the window and not built; it then
        // takes its state from _listed when made.
        if (auto& row = rows()[listed]) row->setState(OnlineGameSelectButton::WAITING);
        const std::string to = otherId(*game, _player);
        // No opponent has joined yet, so there is nobody to address.
        if (to.empty()) return;
        auto& request = ManagerServices::request();
        std::string error;
        // Nothing waits for the answer: the handler is empty and captures nothing, so it can run
        // after the screen has gone.
        if (request)
            request(MultiplayerAPI::urlOf(MultiplayerAPI::submitNudge(_player.first_name + " " + _player.last_name,
                                                                      game->id, Encode::encode(_player.id), to)),
                    nullptr, [](const ManagerServices::Reply&) {}, error);
        return;
    }
    auto& d = M::dispatcher();
    // Clears listeners of an earlier tap, so its handlers cannot run alongside the new ones.
    d.removeEventListenersOf(this);
    d.addEventListener(
        M::INIT_COMPLETE,
        [this, tap, record = *game](zt::Event&) {
            M::dispatcher().removeEventListenersOf(this);
            // The tap may have timed out while the turn was being prepared; its number then no
            // longer matches.
            if (tap != _tap || _exit.leaving()) return;
            // Ending the tap first removes the limit and the veil before the screen is switched.
            endTap(tap, false);
            if (M::toShowResultScreen) {
                leaveTo("Online_ResultScreen_2PLAYER");
            } else {
                // The handler carries its own copy of the record, as the local one is gone by
                // then. The intro reads its win counts from it.
                Online_GameIntro::gameObj = record;
                leaveTo("Online_GameIntro");
            }
        },
        this);
    d.addEventListener(
        M::INIT_FAILED,
        [this, tap](zt::Event&) {
            M::dispatcher().removeEventListenersOf(this);
            if (tap == _tap) endTap(tap, false);  // the turn model has told the player
        },
        this);
    // Called last, so both listeners are in place for a result reported during the call.
    M::startMove(move, *game, _player, opponent);
}

// The one place a tap is wound up. A number that is no longer current is ignored, so a late caller
// cannot end a newer tap or lift its veil.
void Online_GameList::endTap(std::uint64_t tap, bool tellPlayer) {
    if (tap != _tap) return;
    // Reset before the calls below, so anything they set off that still carries this tap's number
    // is turned away.
    _tap = 0;
    // A turn still being prepared for this tap is nobody's now: its late end
    // must not speak over whatever screen the player has gone to.
    M::abandon();
    if (_tapLimit) zt::Juggler::main().remove(_tapLimit);
    _tapLimit = 0;
    // Still set when the limit fires before the reply, in which case the request is given up here.
    if (_gameRequest) _gameRequest();
    _gameRequest = nullptr;
    hideVeil();
    if (tellPlayer)
        OverlayHooks::callShowMessageBox("Sorry!", "This game could not be loaded.\nPlease try again.", -1,
                                         [] { OverlayHooks::callHideMessageBox(); });
}

void Online_GameList::hideVeil() { OverlayHooks::callHideBusyVeil(); }

void Online_GameList::purge(zt::Event* e) {
    _exit.close();
    // Prepared work is abandoned only if a tap is still running. After a normal move to the intro
    // the tap has ended, and the prepared turn must survive for that screen.
    if (_tap) M::abandon();
    // Requests still running are given up before the widgets go, since their replies would work on
    // this screen.
    if (_gamesRequest) _gamesRequest();
    if (_gameRequest) _gameRequest();
    _gamesRequest = _gameRequest = nullptr;
    // The ids are forgotten so that later code does not try to remove delayed calls that are no
    // longer there.
    _safetyHide = _tapLimit = _gamesLimit = 0;
    _headers.clear();
    _message.clear();
    _toggle.reset();
    _newGame.reset();
    // Last, because it removes the children and releases the list that the headers belong to.
    OnlineListScreen::purge(e);
}

}  // namespace zt::game
