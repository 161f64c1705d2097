#pragma once
// A scriptable game service for tests. Each request is answered later (on
// the next ServiceQueue::drain()) by the scripted outcome, or waits for the
// test when that outcome is none.
#include <memory>
#include <optional>

#include "platform/games/GameService.h"

namespace zt::test {

class FakeGameService : public GameService {
public:
    bool supported = true;
    bool signedIn = false;
    bool bannersPossible = true;
    std::optional<bool> signInSucceeds = true;
    std::optional<bool> reportSucceeds = true;
    // The leaderboard view opens (later) and stays until closeLeaderboard().
    bool leaderboardOpens = true;

    std::vector<std::pair<std::string, int>> scores;
    std::vector<std::string> leaderboardsShown;
    int signIns = 0;
    bool bannersOn = false;

    void closeLeaderboard();

    bool isSupported() const override { return supported; }
    bool isSignedIn() const override { return supported && signedIn; }
    bool canShowAchievementBanners() const override { return bannersPossible; }
    void setAchievementBanners(bool on) override { bannersOn = on; }
    void signIn() override;
    void submitScore(const std::string& leaderboardId, int score) override;
    void showLeaderboard(const std::string& leaderboardId) override;

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt::test
