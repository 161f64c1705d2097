#pragma once
// The iOS back-end over the platform's game service: signs the player in,
// reports scores and shows the leaderboard view. A leaderboard asked for by a
// player who is not signed in asks for a sign-in first; a failed sign-in then
// answers false and shows the message box until its OK.
#include "utils/leaderboards/GamesCore.h"

namespace zt {
class GameService;
}

namespace zt::game {

class GameCentreManager : public GamesCore {
public:
    ~GameCentreManager() override;

    void create(zt::Stage* stage) override;
    void signin(bool showScoreboard = false, std::optional<std::string> scoreboardID = std::nullopt) override;
    void show_scoreboard(const std::string& scoreboard_id) override;
    void submit_score(const std::string& scoreboard_id, int score) override;
    bool isSupported() const override;
    bool isSignedIn() const override;

private:
    void onLeaderboardOpened() { signal_LeaderboardOpenClose.emit(true); }
    void onLeaderboardClosed() { signal_LeaderboardOpenClose.emit(false); }
    static zt::GameService* service();

    bool _listensToView = false;
    zt::GameService* _viewService = nullptr;  // the service whose view signals we listen to
};

}  // namespace zt::game
