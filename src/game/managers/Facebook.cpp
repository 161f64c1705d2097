/*
 * Sits between one process-wide social network and the rest of the game, with all state in static
 * members. Network events enter through a single slot connection, are translated to text types and
 * go out on a shared dispatcher. The connection is made on the first successful initialisation, so
 * a listener hears nothing before that. Login requests initialise on demand, and every entry point
 * tolerates a platform without a social network.
 */
#include "managers/Facebook.h"

#include "G.h"
#include "Platform.h"
#include "managers/LevelManager.h"
#include "managers/OverlayHooks.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "utils/OneRowValue.h"

namespace zt::game {
namespace {
const OneRowValue& storedId() {
    static const OneRowValue v("fbUser", "fbID", "TEXT", "");
    return v;
}

zt::SocialNetwork* network() { return Platform::social(); }

// Returns a reference to one of the class's static strings, so the result outlives the call.
// DialogCancelled breaks out to the final return, which also covers a value outside the
// enumeration.
const std::string& typeOf(zt::SocialEventKind kind) {
    switch (kind) {
        case zt::SocialEventKind::LoggedIn: return Facebook::LOGGED_IN;
        case zt::SocialEventKind::LoggedOut: return Facebook::LOGGED_OUT;
        case zt::SocialEventKind::LoginFailed: return Facebook::LOGIN_FAILED;
        case zt::SocialEventKind::LoginCancelled: return Facebook::LOGIN_CANCELLED;
        case zt::SocialEventKind::RequestAnswered: return Facebook::REQUEST_ANSWERED;
        case zt::SocialEventKind::RequestFailed: return Facebook::REQUEST_FAILED;
        case zt::SocialEventKind::DialogFinished: return Facebook::DIALOG_FINISHED;
        case zt::SocialEventKind::DialogFailed: return Facebook::DIALOG_FAILED;
        case zt::SocialEventKind::DialogCancelled: break;
    }
    return Facebook::DIALOG_CANCELLED;
}
}  // namespace

zt::EventDispatcher& Facebook::dispatcher() {
    static zt::EventDispatcher d;
    return d;
}

void Facebook::init(const std::string& facebookAppID, const std::string& dbLocation) {
    _facebookAppID = facebookAppID;
    _dbLocation = dbLocation;
    // The player database is G::userDbPath(), the one "db/user.db" names.
    if (dbLocation != G::DB_USER) ZT_TRACE("Facebook.init", "the player database is \"", G::DB_USER, "\"");
    // The table has to exist before fbID() or setFbID() touches it, so it is ensured even where
    // the network is unsupported and initialise() returns early.
    storedId().ensure();
    initialise(false);
}

bool Facebook::isSupported() { return network() && network()->isSupported(); }

bool Facebook::isAuthenticated() { return isSupported() && network()->isLoggedIn(); }

void Facebook::initialise(bool autoLogin) {
    if (!isSupported()) return;
    zt::SocialNetwork* net = network();
    net->initialise(_facebookAppID);
    // Connects once per network. Without this test a second initialise() would connect again and
    // each event would be relayed twice.
    if (_relayed != net) {
        _relaySlot = net->events.connect([](const zt::SocialEvent& e) { relay(e); });
        _relayed = net;
    }
    _isInitialised = true;
    if (autoLogin) login();
}

void Facebook::login() {
    // Passes false because initialise(true) would call back into login(). On an unsupported
    // platform the flag stays unset, and the next call tries again.
    if (!_isInitialised) initialise(false);
    if (isSupported() && !network()->isLoggedIn()) network()->login({LOGIN_PERMISSION});
}

std::string Facebook::fbID() { return storedId().textOrDefault(); }

void Facebook::setFbID(const std::string& id) {
    // Written before the upload, so code that reads fbID() while uploading gets the new id.
    storedId().writeText(id);
    LevelManager::saveDataToServer(LevelManager::currentLevel());
}

const zt::SocialEvent* Facebook::socialEvent(const zt::Event& e) { return std::any_cast<zt::SocialEvent>(&e.data); }

void Facebook::relay(const zt::SocialEvent& e) {
    // First everybody listening on the relay, then the layer's own reaction.
    dispatcher().dispatchEventWith(typeOf(e.kind), false, e);
    switch (e.kind) {
        case zt::SocialEventKind::LoggedIn:
            OverlayHooks::callLoginNotice("", "Logged into Facebook", 4);
            break;
        case zt::SocialEventKind::LoginFailed:
            onLoginFailed();
            break;
        case zt::SocialEventKind::RequestAnswered:
            // Matches any "me" request, including the one FriendDataManager sends. That listener
            // has already run by now, so its friends request goes out before the id is stored.
            if (e.path == "me") {
                std::string id = zt::json::getString(e.answer, "id");
                if (id.empty())
                    ZT_TRACE("Facebook.relay", "a \"me\" answer without an id; the stored id stays");
                else
                    setFbID(id);
            }
            break;
        default:
            break;
    }
}

void Facebook::onLoginFailed() {
    if (!G::iOS) return;
    OverlayHooks::callShowMessageBox("There has been a problem",
                                     "Please go to your device Settings and sign into Facebook there", -1,
                                     [] { OverlayHooks::callHideMessageBox(); });
}

void Facebook::reset() {
    // The slot belongs to the network it was connected on, so it is disconnected only while that
    // network is still the current one; otherwise the old pointer is just dropped.
    if (_relayed && network() == _relayed) _relayed->events.disconnect(_relaySlot);
    _relayed = nullptr;
    _relaySlot = 0;
    _isInitialised = false;
    _facebookAppID.clear();
    dispatcher().removeEventListeners();
}

}  // namespace zt::game
