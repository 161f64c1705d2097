/*
 * Counts the online matches waiting for the player's move and keeps that number in a stored
 * one-row value. A refresh is a chain of asynchronous answers: the profile, then the friends, both
 * through the social network's relay, and last the matches, through a request callback. The static
 * step says which answer is expected next, and the chain number tells the current refresh from
 * replaced ones. A new count is written only at the end of the chain; a failure on the way ends
 * the chain and leaves the stored count alone.
 */
#include "managers/GameBadgeManager.h"

#include "Platform.h"
#include "managers/Facebook.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "utils/Encode.h"
#include "utils/ManagerServices.h"
#include "utils/OneRowValue.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game {
namespace {
const OneRowValue& stored() {
    static const OneRowValue v("gameBadges", "count", "TEXT", "0");
    return v;
}

// Only the address matters: it is the key under which both relay listeners are added, so that
// stopListening can remove them together.
const int kListenerOwner = 0;
const char* const kProfileFields = "picture.type(square).width(150).height(150),first_name,last_name";
const char* const kFriendsFields = "installed,picture.type(square).width(150).height(150),first_name,last_name";
}  // namespace

zt::EventDispatcher& GameBadgeManager::dispatcher() {
    static zt::EventDispatcher d;
    return d;
}

void GameBadgeManager::init() { stored().ensure(); }

std::int32_t GameBadgeManager::badgeCount() { return stored().intOrDefault(); }

void GameBadgeManager::setBadgeCount(std::int32_t count) { stored().writeInt(count); }

std::int32_t GameBadgeManager::countAwaitingMove(const std::vector<OnlineGameDO>& games, const FB_PlayerDO& player) {
    std::int32_t n = 0;
    for (const auto& g : games) {
        // Match ids are stored scrambled, the player's id is plain. A player who is not p1 is
        // taken to be the second one, so the list must hold only this player's matches: with turn
        // 2, a match counts when p1ID decodes to someone else.
        bool isPlayer1 = Encode::decode(g.p1ID) == player.id;
        if (g.turn == (isPlayer1 ? 1 : 2)) ++n;
    }
    return n;
}

void GameBadgeManager::listen() {
    auto& relay = Facebook::dispatcher();
    relay.addEventListener(Facebook::REQUEST_ANSWERED, [](zt::Event& e) { onRelay(e); }, &kListenerOwner);
    relay.addEventListener(Facebook::REQUEST_FAILED, [](zt::Event& e) { onRelay(e); }, &kListenerOwner);
}

void GameBadgeManager::stopListening() { Facebook::dispatcher().removeEventListenersOf(&kListenerOwner); }

void GameBadgeManager::checkOnlineGames() {
    zt::SocialNetwork* net = Platform::social();
    if (!net || !net->isSupported()) {
        ZT_TRACE("GameBadgeManager.checkOnlineGames", "the social network is not supported; the count stays");
        return;
    }
    // A refresh still waiting on the network gives way to this one: its
    // games reply, should it come later, belongs to an older chain.
    stopListening();
    // Removing the relay listeners does not reach a games request already under way, since its
    // reply comes through a callback; the raised number is what makes that reply outdated.
    ++_chain;
    _step = Step::WaitingForProfile;
    listen();
    net->graphRequest("me", "GET", {{"fields", kProfileFields}});
}

void GameBadgeManager::onRelay(zt::Event& e) {
    if (e.type == Facebook::REQUEST_FAILED) {
        fail("a graph request failed");
        return;
    }
    const zt::SocialEvent* answer = Facebook::socialEvent(e);
    if (!answer) return;
    if (_step == Step::WaitingForProfile && answer->path == "me") {
        stopListening();
        _playerFBObj = FB_PlayerDO::fromObject(answer->answer);
        _step = Step::WaitingForFriends;
        listen();
        if (zt::SocialNetwork* net = Platform::social())
            net->graphRequest("me/friends", "GET", {{"fields", kFriendsFields}});
        return;
    }
    // The friends' answer only opens the way to the next request; its content is not read here.
    if (_step == Step::WaitingForFriends && answer->path == "me/friends") {
        stopListening();
        requestGames();
    }
    // An answer to some other request: not ours, keep waiting.
}

void GameBadgeManager::requestGames() {
    if (_playerFBObj.id.empty()) {
        fail("the profile has no id");
        return;
    }
    auto& request = ManagerServices::request();
    if (!request) {
        fail("no network connection is set up");
        return;
    }
    // Set before the request goes out, because onGamesReply drops a reply that arrives in any
    // other step.
    _step = Step::WaitingForGames;
    std::string error;
    // The number and the profile are copied into the callback, as a newer refresh may have changed
    // the static ones by the time the reply arrives.
    const auto chain = _chain;
    auto cancel = request(MultiplayerAPI::urlOf(MultiplayerAPI::getGames(Encode::encode(_playerFBObj.id))), nullptr,
                          [chain, player = _playerFBObj](const ManagerServices::Reply& r) {
                              onGamesReply(chain, player, r.ok, r.body);
                          },
                          error);
    // The returned function serves only as the sign that the request started. It is not kept, so
    // an outdated request runs on and its reply is dropped on arrival.
    if (!cancel) fail("the games request could not start");
}

void GameBadgeManager::onGamesReply(std::uint64_t chain, const FB_PlayerDO& player, bool ok,
                                    const std::string& body) {
    // A reply of an older refresh is dropped: a newer refresh was started
    // (its count is newer, or it is on its way), so this one must neither
    // overwrite the count nor announce a change.
    if (chain != _chain || _step != Step::WaitingForGames) {
        ZT_TRACE("GameBadgeManager", "a late games reply of an older refresh is dropped");
        return;
    }
    if (!ok) {
        fail("the games request failed");
        return;
    }
    std::vector<OnlineGameDO> games;
    // A successful reply with an empty body means no matches, so the count becomes 0 instead of
    // staying as it was.
    if (!body.empty()) {
        auto parsed = zt::json::parse(body, "GameBadgeManager.onGamesReply");
        if (!parsed || (!parsed->is_array() && !parsed->is_object())) {
            fail("the games reply is not a list of matches");
            return;
        }
        games = OnlineGameDO::fromJSON(*parsed);
    }
    // Stored before the event goes out, so a listener that reads badgeCount gets the new number.
    setBadgeCount(countAwaitingMove(games, player));
    _step = Step::Ended;
    dispatcher().dispatchEventWith(zt::Event::COMPLETE);
}

void GameBadgeManager::fail(const char* why) {
    stopListening();
    _step = Step::Ended;
    ZT_TRACE("GameBadgeManager", why, "; the count stays");
}

void GameBadgeManager::reset() {
    stopListening();
    // The chain number is deliberately not set back: starting again from 0 could let an old reply
    // match a new refresh.
    _step = Step::Idle;
    _playerFBObj = FB_PlayerDO();
    dispatcher().removeEventListeners();
}

}  // namespace zt::game
