#pragma once
// The game's one layer over the social network: initialises it with the
// game's application id, logs the player in on request, relays every network
// event on `dispatcher`, keeps the player's network id in the player
// database, and reacts to a few events itself (the login notice, the iOS
// login-failure message, storing the id). Relay listeners always run before
// the layer's own reaction.
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/social/SocialNetwork.h"

namespace zt::game {

class Facebook {
public:
    Facebook() = delete;

    // Event types on the relay; the event's data is the zt::SocialEvent.
    static inline const std::string LOGGED_IN = "loggedIn";
    static inline const std::string LOGGED_OUT = "loggedOut";
    static inline const std::string LOGIN_FAILED = "loginFailed";
    static inline const std::string LOGIN_CANCELLED = "loginCancelled";
    static inline const std::string REQUEST_ANSWERED = "requestAnswered";
    static inline const std::string REQUEST_FAILED = "requestFailed";
    static inline const std::string DIALOG_FINISHED = "dialogFinished";
    static inline const std::string DIALOG_FAILED = "dialogFailed";
    static inline const std::string DIALOG_CANCELLED = "dialogCancelled";

    static inline const std::string LOGIN_PERMISSION = "basic_info";

    // Start-up: the stored identity (table `fbUser`), then `initialise`
    // without login.
    static void init(const std::string& facebookAppID, const std::string& dbLocation);
    static void initialise(bool autoLogin = false);
    static void login();

    static bool isSupported();
    static bool isInitialised() { return _isInitialised; }
    static bool isAuthenticated();

    // The stored network id, plain ("" when none).
    static std::string fbID();
    // Stores the id, then uploads the friend data with the current rank.
    static void setFbID(const std::string& id);

    static zt::EventDispatcher& dispatcher();

    // The event of a relay dispatch (nullptr when it carries none).
    static const zt::SocialEvent* socialEvent(const zt::Event& e);

    // Forgets the initialisation and the relay's listeners (tests).
    static void reset();

private:
    static void relay(const zt::SocialEvent& e);
    static void onLoginFailed();

    static inline bool _isInitialised = false;
    static inline std::string _facebookAppID;
    static inline std::string _dbLocation = "db/user.db";
    static inline zt::SocialNetwork* _relayed = nullptr;  // the network the relay listens to
    static inline zt::SlotId _relaySlot = 0;
};

}  // namespace zt::game
