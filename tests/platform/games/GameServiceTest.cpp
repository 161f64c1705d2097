#include <gtest/gtest.h>

#include "fakes/FakeGameService.h"
#include "platform/games/UnsupportedGameService.h"
#include "platform/net/ServiceQueue.h"

namespace zt {
namespace {

struct Seen {
    std::vector<std::string> log;
    void watch(GameService& s) {
        s.signInSucceeded.connect([this] { log.push_back("signedIn"); });
        s.signInFailed.connect([this] { log.push_back("signInFailed"); });
        s.scoreReported.connect([this](bool ok) { log.push_back(ok ? "reported" : "notReported"); });
        s.leaderboardOpened.connect([this] { log.push_back("opened"); });
        s.leaderboardClosed.connect([this] { log.push_back("closed"); });
    }
};

TEST(UnsupportedGameService, AnswersEveryRequestOnceWithItsFailureLater) {
    UnsupportedGameService service;
    Seen seen;
    seen.watch(service);
    EXPECT_FALSE(service.isSupported());
    EXPECT_FALSE(service.isSignedIn());
    service.signIn();
    service.submitScore("board", 1200);
    service.showLeaderboard("board");
    EXPECT_TRUE(seen.log.empty());
    ServiceQueue::drain();
    EXPECT_EQ(seen.log, (std::vector<std::string>{"signInFailed", "notReported", "closed"}));
}

TEST(FakeGameService, LeaderboardLookOpensAndClosesWhenTheTestSays) {
    test::FakeGameService service;
    Seen seen;
    seen.watch(service);
    service.signIn();
    service.submitScore("board", 4400);
    service.showLeaderboard("board");
    ServiceQueue::drain();
    EXPECT_TRUE(service.isSignedIn());
    service.closeLeaderboard();
    EXPECT_EQ(seen.log, (std::vector<std::string>{"signedIn", "reported", "opened", "closed"}));
    EXPECT_EQ(service.scores, (std::vector<std::pair<std::string, int>>{{"board", 4400}}));

    service.reportSucceeds = false;
    service.submitScore("board", 1);
    ServiceQueue::drain();
    EXPECT_EQ(seen.log.back(), "notReported");
}

}  // namespace
}  // namespace zt
