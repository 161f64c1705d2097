// The friends' data flow against the development server on 127.0.0.1: what
// the friends' devices uploaded comes back in the download and is merged
// into the installed friends by their scrambled ids.
#include "DevServer.h"
#include "game/social/SocialFixture.h"
#include "managers/FriendDataManager.h"
#include "platform/anim/Juggler.h"
#include "platform/net/Http.h"

namespace zt::game::test {
namespace {

// Plays both sides of the exchange: `upload` acts as the friends' devices, then `flow` downloads
// as the player. Each test owns its flow through the fixture, so TearDown can end it at the right
// moment.
class FriendDataFlowServerTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        ManagerServices::connectPlatform();
        dataDir = temp.path() / "server";
        server.start({.contentDb = dataDir / "none.db", .dataDir = dataDir});
        ASSERT_TRUE(server.running());
        G::setServer(server.baseUrl());
    }
    void TearDown() override {
        // The flow's callbacks refer to local variables of the test body, which are gone by now.
        // It is dropped before the transfers are pumped again.
        flow.reset();
        for (int i = 0; i < 100 && zt::Http::activeCount() > 0; ++i) zt::Http::waitAndPump(20);
        server.stop();
        // The juggler is shared by the whole process, so whatever is still animating is removed
        // before the next test.
        zt::Juggler::main().purge();
        SocialFixture::TearDown();
    }
    template <typename Done>
    void pumpUntil(Done done) {
        for (int i = 0; i < 500 && !done(); ++i) zt::Http::waitAndPump(20);
    }
    // What a friend's own device sends at a level-up.
    void upload(const std::string& plainId, int rank, const std::string& scores) {
        // The id is scrambled before it leaves the device, and the rank goes as form text; the
        // download gives it back as a number.
        ManagerServices::Form form{{"fbID", Encode::encode(plainId)}, {"rank", std::to_string(rank)},
                                   {"themeScores", scores}};
        bool done = false;
        std::string error;
        ManagerServices::request()(G::SUBMIT_FB_DATA, &form, [&](const ManagerServices::Reply& r) {
            EXPECT_TRUE(r.ok) << r.error;
            done = true;
        }, error);
        // Waits until the server has answered, so that the data is stored before a flow asks for
        // it.
        pumpUntil([&] { return done; });
    }
    static nlohmann::json person(const std::string& id, bool installed) {
        return {{"id", id}, {"first_name", "F" + id}, {"installed", installed},
                {"picture", {{"data", {{"url", ""}}}}}};
    }

    dev::DevServer server;
    std::filesystem::path dataDir;
    std::unique_ptr<FriendDataManager> flow;
};

TEST_F(FriendDataFlowServerTest, TheUploadedRanksAndScoresComeBackForTheInstalledFriends) {
    // Friend 12 gets no upload on purpose and has to come back with rank 0.
    upload("11", 7, "3,120|4,80");
    upload("13", 2, "3,40");
    upload("99", 30, "3,999");  // no friend of this player

    social->setLoggedIn(true);
    int successes = 0, failures = 0;
    FriendDataManager::Options o;
    o.onSuccess = [&] { ++successes; };
    o.onFailure = [&] { ++failures; };
    flow = std::make_unique<FriendDataManager>(std::move(o));
    flow->start();
    // The flow is already running and waits for these two answers; the friends' ids it needs for
    // the download come from the second. Person 99 is listed without the game, so the stored rank
    // 30 and score 999 must not appear.
    social->answer("me", person("10", false));
    social->answer("me/friends", {{"data", {person("11", true), person("12", true), person("13", true),
                                            person("99", false)}}});
    // Adding both counters ends the wait on a failure too, which the next check then reports.
    pumpUntil([&] { return successes + failures > 0; });

    ASSERT_EQ(successes, 1);
    ASSERT_EQ(flow->friends().size(), 3u);
    // The friends keep the order of the network's answer: 11, 12, 13.
    EXPECT_EQ(flow->friends()[0].rank, 7);
    EXPECT_EQ(flow->friends()[0].themeScores, "3,120|4,80");
    EXPECT_EQ(flow->friends()[1].rank, 0) << "nothing uploaded for this friend";
    EXPECT_EQ(flow->friends()[2].rank, 2);
    // For category 3 friend 11 has 120 and friend 13 has 40. Friend 12 has no score and is left
    // out, and so is the 80 that friend 11 earned on category 4. Two entries remain, the highest
    // first.
    auto scores = FriendDataManager::topScores(FriendDataManager::scoresForTheme(flow->friends(), 3));
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].score, 120);
    EXPECT_FALSE(veilUp);
}

TEST_F(FriendDataFlowServerTest, NoInstalledFriendStillAsksAndSucceedsWithNobody) {
    social->setLoggedIn(true);
    int successes = 0;
    FriendDataManager::Options o;
    o.onSuccess = [&] { ++successes; };
    flow = std::make_unique<FriendDataManager>(std::move(o));
    flow->start();
    social->answer("me", person("10", false));
    // An empty list is a valid answer: the flow carries on and ends in success with no friends. If
    // it failed instead, no success would be counted and the check after the limited wait would
    // show it.
    social->answer("me/friends", {{"data", nlohmann::json::array()}});
    pumpUntil([&] { return successes > 0; });
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(flow->friends().empty());
}

}  // namespace
}  // namespace zt::game::test
