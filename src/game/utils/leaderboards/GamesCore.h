#pragma once
// The base of the game-service back-ends: the two signals on which every
// back-end reports its outcomes, and the operations with do-nothing
// defaults. Contract: each submit_score is answered by exactly one
// signal_ScoreSubmitted; each show_scoreboard ends with
// signal_LeaderboardOpenClose(false), preceded by true when a view opened.
#include <optional>
#include <string>

#include "platform/util/Signal.h"

namespace zt {
class Stage;
}

namespace zt::game {

class GamesCore {
public:
    virtual ~GamesCore() = default;

    zt::Signal<bool> signal_ScoreSubmitted;
    zt::Signal<bool> signal_LeaderboardOpenClose;

    virtual void create(zt::Stage* /*stage*/) {}
    virtual void show_scoreboard(const std::string& /*scoreboard_id*/) {}
    virtual void submit_score(const std::string& /*scoreboard_id*/, int /*score*/) {}
    virtual bool isSupported() const { return false; }
    virtual bool isSignedIn() const { return false; }
    // Throws when a leaderboard is to be shown and none is named.
    virtual void signin(bool showScoreboard = false, std::optional<std::string> scoreboardID = std::nullopt);
};

}  // namespace zt::game
