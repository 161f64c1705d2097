#pragma once
// The platform's game service (leaderboards and achievement banners), as the
// game's iOS back-end drives it. Outcomes come later, on the main thread.
#include <string>

#include "platform/util/Signal.h"

namespace zt {

class GameService {
public:
    virtual ~GameService() = default;

    // The service exists on this device and is available.
    virtual bool isSupported() const = 0;
    virtual bool isSignedIn() const = 0;
    virtual bool canShowAchievementBanners() const = 0;
    virtual void setAchievementBanners(bool on) = 0;

    // Answered by signInSucceeded or signInFailed.
    virtual void signIn() = 0;
    // Answered by scoreReported(true) or scoreReported(false).
    virtual void submitScore(const std::string& leaderboardId, int score) = 0;
    // leaderboardOpened when the view shows, leaderboardClosed when it goes
    // (or at once when it cannot be shown).
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;

    Signal<> signInSucceeded;
    Signal<> signInFailed;
    Signal<bool> scoreReported;
    Signal<> leaderboardOpened;
    Signal<> leaderboardClosed;
};

}  // namespace zt
