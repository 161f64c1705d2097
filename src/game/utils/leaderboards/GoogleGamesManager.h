#pragma once
// The back-end of every platform without a game service: reports and
// leaderboard requests answer false at once; nothing is shown.
#include "utils/leaderboards/GamesCore.h"

namespace zt::game {

class GoogleGamesManager : public GamesCore {
public:
    void create(zt::Stage*) override {}
    void signin(bool, std::optional<std::string>) override {}
    void show_scoreboard(const std::string&) override { signal_LeaderboardOpenClose.emit(false); }
    void submit_score(const std::string&, int) override { signal_ScoreSubmitted.emit(false); }
};

}  // namespace zt::game
