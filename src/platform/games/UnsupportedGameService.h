#pragma once
// A desktop has no game service: it is not supported and nobody is signed in.
// Every request is still answered once, with its failure, so that a caller
// that does not ask first is not left waiting.
#include <memory>

#include "platform/games/GameService.h"

namespace zt {

class UnsupportedGameService : public GameService {
public:
    bool isSupported() const override { return false; }
    bool isSignedIn() const override { return false; }
    bool canShowAchievementBanners() const override { return false; }
    void setAchievementBanners(bool) override {}
    void signIn() override;
    void submitScore(const std::string& leaderboardId, int score) override;
    void showLeaderboard(const std::string& leaderboardId) override;

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace zt
