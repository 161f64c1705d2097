// The game service's back-ends and one look at the leaderboard: the Boolean
// outcomes without a service, the iOS sign-in road, and the veil that never
// stays for ever.
#include "game/social/SocialFixture.h"
#include "managers/ServiceNotice.h"
#include "utils/leaderboards/GameCentreManager.h"
#include "utils/leaderboards/GoogleGamesManager.h"
#include "utils/leaderboards/LeaderboardLook.h"

namespace zt::game::test {
namespace {

class LeaderboardTest : public SocialFixture {
protected:
    // Connects to the core that exists now, so it has to come after create(). Called after the
    // start-up has been drained, it also keeps the start-up's own signals out of `outcomes`.
    void record() {
        GamesCore* core = GamesSocialManager::instance();
        ASSERT_NE(core, nullptr);
        core->signal_ScoreSubmitted.connect([this](bool ok) { outcomes.push_back(ok ? "score true" : "score false"); });
        core->signal_LeaderboardOpenClose.connect(
            [this](bool open) { outcomes.push_back(open ? "view true" : "view false"); });
    }
    std::vector<std::string> outcomes;
};

TEST_F(LeaderboardTest, WithoutAServiceEveryRequestAnswersFalseAtOnce) {
    // Without a service the answers come inside the calls themselves, so no drain() is needed
    // before they are checked. signin() adds no outcome of its own.
    GamesSocialManager::create(nullptr, false);
    record();
    EXPECT_FALSE(GamesSocialManager::isSupported());
    EXPECT_FALSE(GamesSocialManager::isSignedIn());
    GamesSocialManager::signin();
    GamesSocialManager::submit_score("board", 120);
    GamesSocialManager::show_scoreboard("board");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"score false", "view false"}));
    EXPECT_EQ(gameService->signIns, 0);
    EXPECT_TRUE(gameService->scores.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LeaderboardTest, TheBaseRefusesAScoreboardWithoutAnId) {
    GamesCore core;
    // The flag asks for the scoreboard after the sign-in, so it needs a board id; without the
    // flag, none is needed.
    EXPECT_THROW(core.signin(true), std::invalid_argument);
    EXPECT_NO_THROW(core.signin(false));
    EXPECT_NO_THROW(core.signin(true, "board"));
}

TEST_F(LeaderboardTest, OnIOSTheStartSignsInAndTurnsOnBanners) {
    GamesSocialManager::create(nullptr, true);
    // The sign-in is asked for within create() itself, before anything has been drained.
    EXPECT_EQ(gameService->signIns, 1);
    EXPECT_TRUE(gameService->bannersOn);
    drain();
    EXPECT_TRUE(shown.empty()) << "the start-up's sign-in shows nothing";
}

TEST_F(LeaderboardTest, OnIOSSignedInTheScoreIsReportedAndTheViewOpensAndCloses) {
    // Set before create(), since the start-up already asks the service to sign in.
    gameService->signedIn = true;
    GamesSocialManager::create(nullptr, true);
    drain();
    record();
    GamesSocialManager::submit_score("board", 120);
    // Answers arrive only when drained, so each request is drained before the next one; this gives
    // the outcomes a fixed order.
    drain();
    GamesSocialManager::show_scoreboard("board");
    drain();
    // Closing the view is reported at once, without a drain.
    gameService->closeLeaderboard();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"score true", "view true", "view false"}));
    EXPECT_EQ(gameService->scores, (std::vector<std::pair<std::string, int>>{{"board", 120}}));
}

TEST_F(LeaderboardTest, OnIOSSignedOutTheViewWaitsForTheSignIn) {
    gameService->signInSucceeds = false;
    GamesSocialManager::create(nullptr, true);
    drain();
    record();
    // The view waits for a second sign-in, which fails too. The caller gets "view false", and the
    // player gets one box saying what to do.
    GamesSocialManager::show_scoreboard("board");
    drain();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"view false"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "box There has been a problem | Please go to your device Settings and sign in to Game Center "
                        "to see the leaderboard -1");
    okOfBox();
    EXPECT_EQ(shown.back(), "box hidden");

    outcomes.clear();
    // A refused sign-in is not final: the same core tries again at the next request and then opens
    // the board.
    gameService->signInSucceeds = true;
    GamesSocialManager::show_scoreboard("board");
    drain();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"view true"}));
    EXPECT_EQ(gameService->leaderboardsShown, std::vector<std::string>{"board"});
}

TEST_F(LeaderboardTest, ALookWithoutAServiceCoversTheStageOnlyForTheRequestAndSaysSo) {
    GamesSocialManager::create(nullptr, false);
    LeaderboardLook::start("board", 120);
    // The veil is lifted before the box appears, so the message is not covered. All of it happens
    // within start().
    EXPECT_EQ(shown, (std::vector<std::string>{"veil", "veil hidden",
                                               "box " + ServiceNotice::TITLE + " | " + ServiceNotice::LEADERBOARD +
                                                   " -1"}));
    EXPECT_FALSE(LeaderboardLook::isRunning());
    // No call for a time limit is left behind once the look has ended.
    EXPECT_EQ(calls.pending(), 0u);
}

TEST_F(LeaderboardTest, ALookEndsWhenTheViewCloses) {
    gameService->signedIn = true;
    GamesSocialManager::create(nullptr, true);
    drain();
    // A look reports the score first and opens the board only after that answer, hence the two
    // drains.
    LeaderboardLook::start("board", 99);
    drain();  // reported
    drain();  // opened
    EXPECT_TRUE(veilUp);
    // The time limits cover waiting for the service, not an open view, so ten minutes change
    // nothing.
    calls.advance(600);
    EXPECT_TRUE(LeaderboardLook::isRunning()) << "an open view stays as long as the player likes";
    gameService->closeLeaderboard();
    EXPECT_FALSE(veilUp);
    EXPECT_FALSE(LeaderboardLook::isRunning());
}

TEST_F(LeaderboardTest, AServiceThatNeverAnswersReleasesTheVeil) {
    struct Case {
        const char* name;
        bool signedIn;
        double limit;
    };
    // Signed in, the report goes unanswered; signed out, the service's
    // sign-in (a dialog of its own) never ends.
    for (const Case& c : {Case{"report unanswered", true, LeaderboardLook::SERVICE_TIME_LIMIT},
                          Case{"sign-in unanswered", false, LeaderboardLook::SIGN_IN_TIME_LIMIT}}) {
        gameService->signedIn = c.signedIn;
        // An empty optional means the service never answers. In the signed-out case the report
        // would succeed, so it is the sign-in alone that holds the look up.
        gameService->reportSucceeds = c.signedIn ? std::nullopt : std::optional(true);
        gameService->signInSucceeds.reset();
        GamesSocialManager::create(nullptr, true);
        LeaderboardLook::start("board", 1);
        drain();
        // The two steps add up to exactly the limit. advance() also runs a call due at the very
        // end of its span, so the veil must be up half a second before and gone at the limit
        // itself.
        calls.advance(c.limit - 0.5);
        EXPECT_TRUE(veilUp) << c.name;
        calls.advance(0.5);
        EXPECT_FALSE(veilUp) << c.name;
        EXPECT_FALSE(LeaderboardLook::isRunning()) << c.name;
        EXPECT_TRUE(traced("did not answer")) << c.name;
    }
}

}  // namespace
}  // namespace zt::game::test
