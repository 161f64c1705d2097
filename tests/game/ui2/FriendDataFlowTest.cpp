// The friends' data flow: the social network's two answers, the download of
// the friends' ranks, the merge of either reply form, and that the busy veil
// never stays up (failures, a time limit, an owner that goes away).
#include "game/ui2/Ui2Fixture.h"
#include "managers/FriendDataManager.h"
#include "platform/anim/Juggler.h"

namespace zt::game::test {
namespace {

using Step = FriendDataManager::Step;

// Drives the friends' data flow by hand: a test sets the login state, starts a flow and then
// delivers each answer, failure or login event itself. Control goes from login to the profile
// answer, the friends answer and the download, whose reply is merged into the friend list. The
// callbacks count successes and failures, and the time limit runs on the main juggler, which tests
// advance themselves. The merge and the theme scores are also tested directly, as static functions
// without a flow.
nlohmann::json person(const std::string& id, const std::string& first, bool installed) {
    return socialPerson(id, first, installed, "http://127.0.0.1:9/p/" + id + ".png");
}

class FriendDataFlowTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        // The main juggler is shared between tests, so a timer left by an earlier one could
        // otherwise fire in this one.
        zt::Juggler::main().purge();
    }
    void TearDown() override {
        // The flow goes first, while the juggler and the social network it works with are still
        // there.
        flow.reset();
        zt::Juggler::main().purge();
        SocialFixture::TearDown();
    }
    void makeFlow(bool waitForLogin = false) {
        FriendDataManager::Options o;
        o.waitForLoginAfterFailure = waitForLogin;
        o.onSuccess = [this] { ++successes; };
        o.onFailure = [this] { ++failures; };
        // The new flow is built before the assignment destroys the previous one, so for a moment
        // both exist when a test calls this twice.
        flow = std::make_unique<FriendDataManager>(std::move(o));
    }
    // Logged in, the two graph answers given: the download is on its way.
    void runToDownload() {
        social->setLoggedIn(true);
        makeFlow();
        flow->start();
        // The order matters: the flow waits for the profile first and would ignore a friends
        // answer given before it.
        social->answer("me", person("100", "Me", false));
        social->answer("me/friends", {{"data", {person("1", "Ann", true), person("2", "Bob", false),
                                                person("3", "Cid", true)}}});
    }
    const Sent* download() const {
        // Takes the latest request, since a test that makes several flows leaves several downloads
        // behind.
        auto all = sentTo(G::GET_FRIEND_DATA);
        return all.empty() ? nullptr : all.back();
    }

    std::unique_ptr<FriendDataManager> flow;
    int successes = 0, failures = 0;
};

TEST_F(FriendDataFlowTest, LoggedInFlowAsksBothPathsDownloadsAndMerges) {
    runToDownload();
    ASSERT_GE(social->graphCalls.size(), 2u);
    EXPECT_EQ(social->graphCalls[0].path, "me");
    EXPECT_EQ(social->graphCalls[0].params["fields"], "picture,first_name,last_name");
    EXPECT_EQ(social->graphCalls[1].path, "me/friends");
    EXPECT_EQ(social->graphCalls[1].params["fields"], "installed,picture,first_name,last_name");
    EXPECT_TRUE(veilUp);

    const Sent* d = download();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->form.has_value());
    ASSERT_EQ(d->form->size(), 1u);
    // Only friends who have the game installed are asked for, so Bob, id 2, is missing. Each id is
    // encoded on its own and the comma between them stays plain.
    EXPECT_EQ(vars(*d).get("friendIDs").value_or("<none>"), Encode::encode("1") + "," + Encode::encode("3"));

    // The reply lists Cid before Ann and gives one rank as text and one as a number. Entries must
    // be matched by id, not by position, and both rank forms must be read.
    nlohmann::json reply = nlohmann::json::array(
        {{{"fbID", Encode::encode("3")}, {"rank", "7"}, {"themeScores", "4,90|5,10"}},
         {{"fbID", Encode::encode("1")}, {"rank", 5}, {"themeScores", "4,30"}}});
    d->done({true, reply.dump(), ""});

    EXPECT_EQ(flow->step(), Step::Succeeded);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(flow->profile().first_name, "Me");
    ASSERT_EQ(flow->friends().size(), 2u);
    EXPECT_EQ(flow->friends()[0].first_name, "Ann");
    EXPECT_EQ(flow->friends()[0].rank, 5);
    EXPECT_EQ(flow->friends()[1].rank, 7);
    EXPECT_EQ(flow->friends()[1].themeScores, "4,90|5,10");
}

TEST_F(FriendDataFlowTest, NoInstalledFriendSendsTheEmptyIdList) {
    social->setLoggedIn(true);
    makeFlow();
    flow->start();
    social->answer("me", person("100", "Me", false));
    social->answer("me/friends", {{"data", {person("2", "Bob", false)}}});
    ASSERT_NE(download(), nullptr);
    // The fallback text tells a missing field from an empty one: the field must be sent even with
    // no ids in it.
    EXPECT_EQ(vars(*download()).get("friendIDs").value_or("<none>"), "");
    download()->done({true, "[]", ""});
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(flow->friends().empty());
}

TEST_F(FriendDataFlowTest, AnAnswerForAnotherPathDoesNotMoveTheFlow) {
    social->setLoggedIn(true);
    makeFlow();
    flow->start();
    social->answer("me/friends", {{"data", {person("1", "Ann", true)}}});
    // The early friends answer is dropped, not kept for later: after the profile arrives the flow
    // still waits in Friends, and a second profile answer does not move it either.
    EXPECT_EQ(flow->step(), Step::Profile);
    social->answer("me", person("100", "Me", false));
    EXPECT_EQ(flow->step(), Step::Friends);
    social->answer("me", person("100", "Me", false));
    EXPECT_EQ(flow->step(), Step::Friends);
    EXPECT_EQ(download(), nullptr);
}

TEST_F(FriendDataFlowTest, EveryFailureHidesTheVeilAndEndsWithoutFriends) {
    // Each function takes a started flow to a later point and breaks it there. The last one
    // differs from the third in that the request itself succeeds and only its body cannot be
    // parsed.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"profile request failed", [this] { social->failRequest(); }},
        {"friends request failed", [this] {
             social->answer("me", person("100", "Me", false));
             social->failRequest();
         }},
        {"download failed", [this] {
             social->answer("me", person("100", "Me", false));
             social->answer("me/friends", {{"data", {person("1", "Ann", true)}}});
             download()->done({false, "", "HTTP 500"});
         }},
        {"reply is no JSON", [this] {
             social->answer("me", person("100", "Me", false));
             social->answer("me/friends", {{"data", {person("1", "Ann", true)}}});
             download()->done({true, "<html>oops</html>", ""});
         }},
    };
    for (const auto& [name, failAt] : cases) {
        SCOPED_TRACE(name);
        social->setLoggedIn(true);
        // The counters belong to the fixture and run on between cases, so they are zeroed before
        // each new flow.
        failures = successes = 0;
        makeFlow();
        flow->start();
        failAt();
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(veilUp);
        EXPECT_EQ(flow->step(), Step::Ended);
        EXPECT_FALSE(traces.empty());
    }
}

TEST_F(FriendDataFlowTest, ASilentDownloadEndsAtTheTimeLimitWithTheVeilHidden) {
    runToDownload();
    ASSERT_NE(download(), nullptr);
    zt::Juggler::main().advanceTime(FriendDataManager::TIME_LIMIT_SECONDS - 1);
    EXPECT_TRUE(veilUp);
    EXPECT_EQ(failures, 0);
    // One second was left before the limit, so 1.5 more seconds end half a second past it.
    zt::Juggler::main().advanceTime(1.5);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(download()->cancelled);
    // A reply that still comes changes nothing.
    download()->done({true, "[]", ""});
    EXPECT_EQ(successes, 0);
}

TEST_F(FriendDataFlowTest, ASilentGraphRequestEndsAtTheTimeLimit) {
    social->setLoggedIn(true);
    makeFlow();
    flow->start();
    // The limit also covers the graph requests, not just the download; the answer that comes
    // afterwards must leave the flow in Ended.
    zt::Juggler::main().advanceTime(FriendDataManager::TIME_LIMIT_SECONDS + 0.5);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(failures, 1);
    social->answer("me", person("100", "Me", false));
    EXPECT_EQ(flow->step(), Step::Ended);
}

TEST_F(FriendDataFlowTest, CancelledLoginEndsTheRanksFlowButTheWaitingFlowGoesOnAfterALaterLogin) {
    // With no outcome set, the login stays open until the test delivers an event, which holds the
    // flow in LoggingIn.
    social->loginOutcome = std::nullopt;
    makeFlow(false);
    flow->start();
    EXPECT_EQ(flow->step(), Step::LoggingIn);
    EXPECT_TRUE(veilUp);
    social->deliver(zt::SocialEventKind::LoginCancelled);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(veilUp);
    EXPECT_EQ(flow->step(), Step::Ended);
    social->deliver(zt::SocialEventKind::LoggedIn);
    // An ended flow must not be revived by a later login, so nothing has been asked of the
    // network.
    EXPECT_TRUE(social->graphCalls.empty());

    failures = 0;
    social->setLoggedIn(false);  // the delivered login above counts as logged in
    makeFlow(true);
    flow->start();
    social->deliver(zt::SocialEventKind::LoginFailed);
    // The waiting flow reports the failure and drops the veil as well, but keeps listening. The
    // later login puts the veil back and starts with the profile request.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(veilUp);
    // No time limit while the waiting flow is not behind the veil.
    zt::Juggler::main().advanceTime(FriendDataManager::TIME_LIMIT_SECONDS * 3);
    EXPECT_EQ(failures, 1);
    social->setLoggedIn(true);
    social->deliver(zt::SocialEventKind::LoggedIn);
    EXPECT_TRUE(veilUp);
    ASSERT_EQ(social->graphCalls.size(), 1u);
    EXPECT_EQ(social->graphCalls[0].path, "me");
}

TEST_F(FriendDataFlowTest, AnAbandonedFlowIgnoresTheLateReplyAndLeavesNoVeil) {
    runToDownload();
    const Sent* d = download();
    ASSERT_NE(d, nullptr);
    flow->abandon();
    EXPECT_FALSE(veilUp);
    // Abandoning cancels the request on its way, and a reply that is delivered all the same must
    // not count as a success.
    EXPECT_TRUE(d->cancelled);
    d->done({true, "[]", ""});
    EXPECT_EQ(successes, 0);
    flow.reset();  // destroyed: a later relay event reaches nothing
    social->answer("me", person("100", "Me", false));
}

// One reply body with what the merge must return and leave behind on Ann and Cid. Refused bodies
// and unmatched friends keep rank 0 and empty scores.
struct MergeCase {
    const char* name;
    std::string body;
    bool accepted;
    std::int32_t rankOfAnn, rankOfCid;
    std::string scoresOfAnn;
};

class FriendDataMerge : public ::testing::TestWithParam<MergeCase> {
protected:
    void SetUp() override {
        zt::log::setQuiet(true);
        // Must be the same key that ann() and cid() set, or the ids in the bodies would match no
        // friend.
        Encode::setKey("mirvak417");
    }
};

TEST_P(FriendDataMerge, TakesEachMatchingEntry) {
    const auto& c = GetParam();
    std::vector<FB_PlayerDO> friends = {FB_PlayerDO("1", "Ann"), FB_PlayerDO("3", "Cid")};
    EXPECT_EQ(FriendDataManager::mergeReply(friends, c.body), c.accepted);
    EXPECT_EQ(friends[0].rank, c.rankOfAnn);
    EXPECT_EQ(friends[1].rank, c.rankOfCid);
    EXPECT_EQ(friends[0].themeScores, c.scoresOfAnn);
}

// The parameter list is built before any test's set-up runs, so the key has to be set here too.
std::string ann() { Encode::setKey("mirvak417"); return Encode::encode("1"); }
std::string cid() { Encode::setKey("mirvak417"); return Encode::encode("3"); }

// Covers both outer forms, a list and an object whose keys do not matter. When Ann is listed
// twice, rank 5 gives way to 6. A rank of "many" reads as 0, and the entries 7 and null are
// skipped without refusing the whole reply. An empty list is accepted, but a lone number is not.
INSTANTIATE_TEST_SUITE_P(
    ReplyForms, FriendDataMerge,
    ::testing::Values(
        MergeCase{"list", R"([{"fbID":")" + ann() + R"(","rank":5,"themeScores":"1,20"},{"fbID":")" + cid() +
                              R"(","rank":"9","themeScores":""}])",
                  true, 5, 9, "1,20"},
        MergeCase{"object", R"({"a":{"fbID":")" + ann() + R"(","rank":"12","themeScores":"2,7"},"b":{"fbID":")" +
                                cid() + R"(","rank":3}})",
                  true, 12, 3, "2,7"},
        MergeCase{"later entry overwrites", R"([{"fbID":")" + ann() + R"(","rank":5},{"fbID":")" + ann() +
                                                R"(","rank":6,"themeScores":"1,1"}])",
                  true, 6, 0, "1,1"},
        MergeCase{"unknown id and bad rank", R"([{"fbID":"nobody","rank":5},{"fbID":")" + ann() +
                                                 R"(","rank":"many"},7,null])",
                  true, 0, 0, ""},
        MergeCase{"empty list", "[]", true, 0, 0, ""},
        MergeCase{"not JSON", "<html>", false, 0, 0, ""},
        MergeCase{"a lone number", "42", false, 0, 0, ""}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not hold spaces, so "a lone number" becomes a_lone_number.
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(FriendThemeScores, CollectsTheCategoryPairsAndKeepsTheThreeHighest) {
    std::vector<FB_PlayerDO> friends = {
        FB_PlayerDO("1", "A", "", "pa", 3, "4,30|5,99"), FB_PlayerDO("2", "B", "", "pb", 3, "4,80|4,10"),
        FB_PlayerDO("3", "C", "", "pc", 3, "40,500|4,x"), FB_PlayerDO("4", "D", "", "pd", 3, ""),
        FB_PlayerDO("5", "E", "", "pe", 3, "4")};
    // Scores are category,score pairs parted by bars, so "4,30|5,99" gives 30 for category 4. The
    // whole number must match: 40 is not 4. D has no scores and adds no entry, and the results
    // stay in the order of the friends.
    auto scores = FriendDataManager::scoresForTheme(friends, 4);
    ASSERT_EQ(scores.size(), 5u);  // B names the category twice; C's score and E's missing part read 0
    EXPECT_EQ(scores[0], ThemeScoreDO("pa", 30));
    EXPECT_EQ(scores[2], ThemeScoreDO("pb", 10));
    EXPECT_EQ(scores[3], ThemeScoreDO("pc", 0));
    EXPECT_EQ(scores[4], ThemeScoreDO("pe", 0));

    // From 30, 80, 10, 0 and 0 this leaves 80, 30 and 10, highest first; a shorter list is not
    // filled up to three.
    auto top = FriendDataManager::topScores(scores);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 80);
    EXPECT_EQ(top[1].score, 30);
    EXPECT_EQ(top[2].score, 10);
    EXPECT_EQ(FriendDataManager::topScores({ThemeScoreDO("x", 1), ThemeScoreDO("y", 2)}).size(), 2u);
}

}  // namespace
}  // namespace zt::game::test
