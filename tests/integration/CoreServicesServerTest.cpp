// The Core's services against the development server on 127.0.0.1: the
// friend-data upload as the server receives and stores it, and the badge's
// refresh over the multiplayer service's "getGames".
#include "DevServer.h"
#include "MultiplayerService.h"
#include "game/social/SocialFixture.h"
#include "platform/net/Http.h"
#include "platform/util/Json.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game::test {
namespace {

// Gives each test a development server of its own behind the scripted social network of
// SocialFixture. Requests are asynchronous, so a test starts one, pumps until its effect shows,
// and only then checks.
class CoreServicesServerTest : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        ManagerServices::connectPlatform();
        // Kept as a member because the badge test also writes matches straight into the server's
        // store through this path.
        dataDir = temp.path() / "server";
        server.start({.contentDb = dataDir / "none.db", .dataDir = dataDir});
        ASSERT_TRUE(server.running());
        // The address comes from the started server, so this has to follow start().
        G::setServer(server.baseUrl());
        GameBadgeManager::dispatcher().addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
    }
    void TearDown() override {
        // Open transfers get up to 100 rounds of 20 ms to end while the server still runs;
        // stopping it first would cut them off.
        for (int i = 0; i < 100 && zt::Http::activeCount() > 0; ++i) zt::Http::waitAndPump(20);
        server.stop();
        SocialFixture::TearDown();
    }
    template <typename Done>
    void pumpUntil(Done done) {
        // The condition is tested before each round, so one that already holds pumps nothing.
        // After 500 rounds of 20 ms, about ten seconds, this returns without a failure; the
        // caller's own checks must notice.
        for (int i = 0; i < 500 && !done(); ++i) zt::Http::waitAndPump(20);
    }
    // A request through the game's own connection, waited for.
    ManagerServices::Reply fetch(const std::string& url, const ManagerServices::Form* form = nullptr) {
        std::optional<ManagerServices::Reply> reply;
        std::string error;
        ManagerServices::request()(url, form, [&](const ManagerServices::Reply& r) { reply = r; }, error);
        pumpUntil([&] { return reply.has_value(); });
        // Without an answer in time the caller gets a default Reply.
        return reply.value_or(ManagerServices::Reply{});
    }
    nlohmann::json storedFriendData(const std::string& plainId) {
        ManagerServices::Form form{{"friendIDs", Encode::encode(plainId)}};
        auto r = fetch(G::GET_FRIEND_DATA, &form);
        auto v = zt::json::parse(r.body);
        // A body that is not JSON becomes a null value, which the callers' checks on array and
        // size reject.
        return v ? *v : nlohmann::json();
    }

    // A refresh with the development network answering as this person.
    void refreshBadgeAs(const std::string& plainId) {
        social->answers["me"] = {{"id", plainId}};
        social->answers["me/friends"] = {{"data", nlohmann::json::array()}};
        GameBadgeManager::checkOnlineGames();
        // The refresh needs the scripted answers as well as the server, so each round also calls
        // drain(). Nothing sets `completes` back, so this waits properly for one refresh per test.
        pumpUntil([&] {
            drain();
            return completes > 0;
        });
    }

    std::filesystem::path dataDir;
    zt::dev::DevServer server;
    int completes = 0;
};

TEST_F(CoreServicesServerTest, TheServerStoresTheUploadOfAnIdentification) {
    addScoredCategories();

    // Identifying the player is what starts the upload. The wait below relies on the transfer
    // being active by the time answer() returns.
    social->answer("me", {{"id", "100001"}});
    pumpUntil([] { return zt::Http::activeCount() == 0; });
    auto list = storedFriendData("100001");
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["fbID"], Encode::encode("100001"));
    EXPECT_EQ(list[0]["rank"], 7);
    EXPECT_EQ(list[0]["themeScores"], "3,120|7,0|9,0");

    // A level-up sends the new rank; the server keeps the latest.
    LevelManager::getNextLevel(LevelManager::currentLevel());
    pumpUntil([] { return zt::Http::activeCount() == 0; });
    EXPECT_EQ(storedFriendData("100001")[0]["rank"], 8);
}

TEST_F(CoreServicesServerTest, AnUploadWithoutCategoriesIsAcceptedWithEmptyScores) {
    // The tables exist but hold no categories, so the scores go up as an empty text, with rank 1.
    createContentTables(G::mainDbPath());
    social->answer("me", {{"id", "100002"}});
    pumpUntil([] { return zt::Http::activeCount() == 0; });
    auto list = storedFriendData("100002");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["themeScores"], "");
    EXPECT_EQ(list[0]["rank"], 1);
}

TEST_F(CoreServicesServerTest, TheBadgeCountsTheServersMatchesAwaitingThePlayer) {
    auto me = Encode::encode("100001");
    auto other = Encode::encode("100002");
    // A match awaits the player whose place equals `turn`: 1 for p1ID, 2 for p2ID. The first and
    // third rows await `me`, the second and fourth await `other`, so the badge must show 2.
    for (auto [p1, p2, turn] : {std::tuple{me, other, 1}, {me, other, 2}, {other, me, 2}, {other, me, 1}})
        ASSERT_GT(zt::dev::MultiplayerService::storeMatch(dataDir, {{"p1ID", p1}, {"p2ID", p2}, {"turn", turn}}), 0);
    // Someone else's match is not in this player's reply.
    zt::dev::MultiplayerService::storeMatch(dataDir, {{"p1ID", other}, {"p2ID", Encode::encode("100003")}, {"turn", 1}});

    refreshBadgeAs("100001");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(GameBadgeManager::badgeCount(), 2);
}

TEST_F(CoreServicesServerTest, APlayerWithoutMatchesGetsTheEmptyTextAndACountOfZero) {
    auto reply = fetch(MultiplayerAPI::urlOf(MultiplayerAPI::getGames(Encode::encode("100009"))));
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.body, "");

    // Starting from 3 proves that the zero below comes from the refresh, which must read an empty
    // body as no matches.
    GameBadgeManager::setBadgeCount(3);
    refreshBadgeAs("100009");
    EXPECT_EQ(GameBadgeManager::badgeCount(), 0);
}

TEST_F(CoreServicesServerTest, TheServiceRefusesUnknownActionsAndMissingIds) {
    // In order: no action, an unknown one, no player id, and an id that is present but empty.
    for (const std::string query : {"", "?action=nothing", "?action=getGames", "?action=getGames&playerID="}) {
        auto reply = fetch(G::MULTIPLAYER_API + query);
        EXPECT_FALSE(reply.ok) << query;
    }
    // An id with SQL in it is no player id: refused before it reaches the store.
    auto reply = fetch(G::MULTIPLAYER_API + "?action=getGames&playerID=x%27%20OR%20%271%27%3D%271");
    EXPECT_FALSE(reply.ok);
    // A well-formed request still succeeds, so the refusals above were about their queries and not
    // about a server that had stopped answering.
    EXPECT_TRUE(fetch(MultiplayerAPI::urlOf(MultiplayerAPI::getGames(Encode::encode("100009")))).ok);
}

}  // namespace
}  // namespace zt::game::test
