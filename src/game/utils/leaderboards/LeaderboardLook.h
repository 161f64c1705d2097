#pragma once
// One look at the leaderboard, as the user bar's score icon starts it: the
// busy veil covers the stage, the total score is reported, and on success the
// leaderboard view opens; the veil goes when the view closes, when anything
// fails, or when the service leaves a step unanswered for too long, so the
// game is never covered for ever. The view itself, once open, stays as long
// as the player likes.
#include <string>

#include "utils/ManagerServices.h"

namespace zt::game {

class LeaderboardLook {
public:
    LeaderboardLook() = delete;

    // A report or a view that the service does not answer.
    static constexpr double SERVICE_TIME_LIMIT = 6;
    // Opening the view may first need the service's own sign-in dialog.
    static constexpr double SIGN_IN_TIME_LIMIT = 60;

    static void start(const std::string& scoreboardId, int score);
    static bool isRunning() { return _running; }
    // Ends a look without touching the veil (tests).
    static void reset();

private:
    static void onScoreSubmitted(bool ok);
    static void onOpenClose(bool open);
    static void limit(double seconds);
    static void end();

    static inline bool _running = false;
    static inline std::string _scoreboardId;
    static inline ManagerServices::Cancel _timeLimit;
};

}  // namespace zt::game
