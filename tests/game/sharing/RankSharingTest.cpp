// Sharing the rank on the social network and on the microblog: what is
// posted, what is paid, what the veil does, and that an ended share listens
// to nothing.
#include "game/social/SocialFixture.h"
#include "managers/ServiceNotice.h"
#include "sharers/FacebookSharer.h"
#include "sharers/ShareText.h"
#include "sharers/TwitterSharer.h"

namespace zt::game::test {
namespace {

class RankSharingTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // Read after the base fixture is set up, so paid() counts only the coins the test itself
        // brings.
        coinsAtStart = CoinsManager::numCoins();
    }
    int paid() const { return CoinsManager::numCoins() - coinsAtStart; }
    int coinsAtStart = 0;
};

TEST_F(RankSharingTest, TheTextNamesTheRankInTableCaseAndTheTotalScore) {
    XPManager::addXP(60);
    std::string text = ShareText::build();
    // rfind with position 0 gives 0 only if the text starts with this sentence; what follows it is
    // not checked. The 60 points of experience lift the rank to Star Saver, which starts at 50,
    // but they are not the score, which stays 0.
    EXPECT_EQ(text.rfind("I have reached rank Star Saver with a score of 0 on the #Zentorra app. Can you beat me? ", 0),
              0u)
        << text;
}

TEST_F(RankSharingTest, LoggedOutTheShareLogsInThenOpensTheDialogAndPaysOnce) {
    // Without a preset outcome the dialog stays open, so the test can look at the post before it
    // delivers the end itself.
    social->dialogOutcome.reset();
    FacebookSharer::startShare();
    EXPECT_TRUE(veilUp);
    EXPECT_EQ(social->logins.size(), 1u);
    // The post has to wait for the login, so nothing is posted while the login is pending.
    EXPECT_TRUE(social->feedPosts.empty());
    drain();  // logged in
    EXPECT_FALSE(veilUp);
    ASSERT_EQ(social->feedPosts.size(), 1u);
    const auto& post = social->feedPosts[0];
    EXPECT_EQ(post.title, "Zentorra");
    EXPECT_EQ(post.caption, "Zentorra");
    EXPECT_EQ(post.message, ShareText::build());
    EXPECT_EQ(post.description, post.message);

    social->deliver(zt::SocialEventKind::DialogFinished);
    // The coins come with the finished dialog and not with its opening. The same event shows the
    // top bar and the gift message, once each.
    EXPECT_EQ(paid(), 15);
    EXPECT_EQ(count("top bar"), 1u);
    EXPECT_EQ(count("gift Post Sent! Gift: +15"), 1u);
    EXPECT_FALSE(FacebookSharer::isSharing());

    // The share has ended: a later login or dialog pays nothing.
    social->deliver(zt::SocialEventKind::DialogFinished);
    social->deliver(zt::SocialEventKind::LoggedIn);
    EXPECT_EQ(paid(), 15);
    EXPECT_EQ(social->feedPosts.size(), 1u);
}

TEST_F(RankSharingTest, EachOutcomeHidesTheVeilAndOnlyAFinishedPostPays) {
    struct Case {
        zt::SocialEventKind outcome;
        int paid;
    };
    for (const Case& c : {Case{zt::SocialEventKind::DialogFinished, 15}, {zt::SocialEventKind::DialogCancelled, 0},
                          {zt::SocialEventKind::DialogFailed, 0}}) {
        // The balance is read anew in each round, since the coins of the first round stay in it.
        int before = CoinsManager::numCoins();
        social->setLoggedIn(true);
        // Set before the share starts; drain() then lets the dialog end with it.
        social->dialogOutcome = c.outcome;
        FacebookSharer::startShare();
        EXPECT_TRUE(social->logins.empty()) << "logged in: no login";
        drain();
        EXPECT_FALSE(veilUp);
        EXPECT_FALSE(FacebookSharer::isSharing());
        EXPECT_EQ(CoinsManager::numCoins() - before, c.paid) << socialEventName(c.outcome);
    }
    // The cancelled and the failed round opened a dialog too; they differ from the first only in
    // the pay.
    EXPECT_EQ(social->feedPosts.size(), 3u);
}

TEST_F(RankSharingTest, AFailedOrCancelledLoginEndsTheShareWithoutADialog) {
    // The second round also shows that a share ended by its login does not block the next one.
    for (auto outcome : {zt::SocialEventKind::LoginCancelled, zt::SocialEventKind::LoginFailed}) {
        social->loginOutcome = outcome;
        FacebookSharer::startShare();
        drain();
        EXPECT_FALSE(veilUp);
        EXPECT_FALSE(FacebookSharer::isSharing());
    }
    EXPECT_TRUE(social->feedPosts.empty());
    EXPECT_EQ(paid(), 0);
}

TEST_F(RankSharingTest, ALoginThatNeverEndsHidesTheVeilAfterTheTimeLimit) {
    // Without an outcome no login event arrives, so only the time limit can end the share.
    social->loginOutcome.reset();
    FacebookSharer::startShare();
    // Stops one step before the limit, where the veil must still be up; the single step after it
    // then has to end the share.
    calls.advance(FacebookSharer::LOGIN_TIME_LIMIT - 1);
    EXPECT_TRUE(veilUp);
    calls.advance(1);
    EXPECT_FALSE(veilUp);
    EXPECT_FALSE(FacebookSharer::isSharing());
    social->deliver(zt::SocialEventKind::LoggedIn);  // too late
    EXPECT_TRUE(social->feedPosts.empty());
}

TEST_F(RankSharingTest, TwoSharesInARowPayEach) {
    social->setLoggedIn(true);
    FacebookSharer::startShare();
    drain();
    FacebookSharer::startShare();
    drain();
    // Two shares at 15 coins each. A listener left over from the first would be paid again by the
    // second dialog and bring the sum above 30.
    EXPECT_EQ(paid(), 30);
}

TEST_F(RankSharingTest, AnUnsupportedNetworkSaysSoAndPostsNothing) {
    social->supported = false;
    FacebookSharer::startShare();
    drain();
    // Compares the whole list of what was shown, so a veil, top bar or gift message would fail
    // here as well.
    EXPECT_EQ(shown, (std::vector<std::string>{"box " + ServiceNotice::TITLE + " | " + ServiceNotice::SOCIAL_SHARE +
                                               " -1"}))
        << "the message box only: no veil, no coins";
    EXPECT_TRUE(social->feedPosts.empty());
}

TEST_F(RankSharingTest, TheMicroblogPaysOnlyAFinishedTweet) {
    struct Case {
        zt::MicroblogOutcome outcome;
        int paid;
    };
    for (const Case& c : {Case{zt::MicroblogOutcome::Finished, 15}, {zt::MicroblogOutcome::Cancelled, 0},
                          {zt::MicroblogOutcome::Failed, 0}}) {
        // Measured per round, as the finished tweet of the first round has already raised the
        // balance.
        int before = CoinsManager::numCoins();
        microblog->outcome = c.outcome;
        TwitterSharer::shareOnTwitter();
        drain();
        EXPECT_EQ(CoinsManager::numCoins() - before, c.paid);
        EXPECT_FALSE(TwitterSharer::isSharing());
    }
    ASSERT_EQ(microblog->opened.size(), 3u);
    EXPECT_EQ(microblog->opened[0], std::make_pair(ShareText::build(), std::size_t{0}));
    // Counted over all three rounds: the gift message belongs to the finished tweet alone.
    EXPECT_EQ(count("gift Tweet Sent! Gift: +15"), 1u);
    EXPECT_EQ(count("veil"), 0u) << "no veil for a tweet";

    // A sheet opened later by someone else pays nothing here.
    microblog->finish(zt::MicroblogOutcome::Finished);
    // paid() covers the whole test, so 15 means that the cancelled, the failed and this late tweet
    // added nothing.
    EXPECT_EQ(paid(), 15);
}

TEST_F(RankSharingTest, WithoutAMicroblogTheMessageStaysUntilOk) {
    microblog->available = false;
    TwitterSharer::shareOnTwitter();
    // Stops the test here if nothing was shown, because the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "box There has been a problem | Please install and log in to the Twitter app to be able to "
                        "share with friends. -1");
    EXPECT_TRUE(microblog->opened.empty());
    okOfBox();
    // The box is hidden only after the tap on OK, so this entry has to be the last one.
    EXPECT_EQ(shown.back(), "box hidden");
}

}  // namespace
}  // namespace zt::game::test
