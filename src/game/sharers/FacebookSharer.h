#pragma once
// "Share it": posts the player's rank and score through the social network's
// feed dialog, logging the player in first when needed, and pays
// G::FACEBOOK_SHARE_BONUS_COINS for a post that was sent. While it waits for
// a login the busy veil covers the stage; a login that never ends hides the
// veil and ends the share after LOGIN_TIME_LIMIT seconds.
#include "utils/ManagerServices.h"

namespace zt {
class Event;
}

namespace zt::game {

class FacebookSharer {
public:
    FacebookSharer() = delete;

    // The login is the network's own dialog: the player may take a while.
    static constexpr double LOGIN_TIME_LIMIT = 60;

    // The ribbon's tap handler; returns at once.
    static void startShare();
    static bool isSharing() { return _sharing; }
    // Ends a share without a word (tests).
    static void reset() { endShare(); }

private:
    static void openStep();
    static void onEvent(zt::Event& e);
    static void endShare();
    static void startTimeLimit();
    static void stopTimeLimit();

    static inline bool _sharing = false;
    static inline bool _loginAsked = false;
    static inline ManagerServices::Cancel _timeLimit;
};

}  // namespace zt::game
