// The online-turn badge: the stored count, the refresh's chain of requests,
// the counting rule over turns and player places, and the match records.
#include "dataObjects/OnlineGameDO.h"
#include "game/social/SocialFixture.h"
#include "utils/apis/MultiplayerAPI.h"

namespace zt::game::test {
namespace {

// The plain id of the player under test. Match records carry it encoded, while the profile answers
// and FB_PlayerDO take it as it stands.
const char* const kMe = "1001";

class GameBadgeTest : public SocialFixture {
protected:
    // The listener writes to this fixture's counter through `this`, so it must not be called once
    // the test object is gone. It goes on after the base set-up.
    void SetUp() override {
        SocialFixture::SetUp();
        GameBadgeManager::dispatcher().addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { ++completes; });
    }
    // Takes plain ids and encodes them. Every record has the id "1", so the counts below also show
    // that matches with equal ids are counted one by one.
    static nlohmann::json match(const std::string& p1, const std::string& p2, int turn) {
        return {{"id", "1"}, {"p1ID", Encode::encode(p1)}, {"p2ID", Encode::encode(p2)}, {"turn", turn}, {"game", 1}};
    }
    // Answers the two graph requests of a refresh.
    void answerProfileAndFriends() {
        // The order is fixed: the friends request goes out only once the profile has been
        // answered, and an answer for another path is ignored. An empty friends list is enough to
        // bring on the games request.
        social->answer("me", {{"id", kMe}, {"first_name", "Ada"}});
        social->answer("me/friends", {{"data", nlohmann::json::array()}});
    }
    // Gives the last request sent to the service address, or null if there is none. Until a newer
    // refresh has got that far, this is still the older refresh's request, so a test that must not
    // mix them up clears `sent` first.
    const Sent* gamesRequest() const {
        auto all = sentTo(G::MULTIPLAYER_API);
        return all.empty() ? nullptr : all.back();
    }
    int completes = 0;
};

TEST_F(GameBadgeTest, AtFirstStartTheCountIsZeroAndAStoredCountLasts) {
    EXPECT_EQ(GameBadgeManager::badgeCount(), 0);
    GameBadgeManager::setBadgeCount(4);
    // Running init() after the set must not put the count back to zero.
    GameBadgeManager::init();
    EXPECT_EQ(GameBadgeManager::badgeCount(), 4);
}

TEST_F(GameBadgeTest, TheCountFollowsTheTurnAndThePlayersPlace) {
    struct Case {
        bool player1;
        int turn;
        bool counts;
    };
    // A match counts when the turn number equals the player's place: 1 for player 1, 2 for player
    // 2. Turns 0 and 3 belong to neither place, so they never count.
    const Case cases[] = {{true, 1, true},  {true, 2, false},  {false, 2, true},
                          {false, 1, false}, {true, 0, false}, {false, 3, false}};
    FB_PlayerDO me(kMe);
    for (const Case& c : cases) {
        // The place is chosen by swapping the two ids, with the same player asking each time. Each
        // list holds one match, so the result is 0 or 1.
        auto g = OnlineGameDO::fromObject(c.player1 ? match(kMe, "2002", c.turn) : match("2002", kMe, c.turn));
        EXPECT_EQ(GameBadgeManager::countAwaitingMove({g}, me), c.counts ? 1 : 0)
            << (c.player1 ? "player 1" : "player 2") << ", turn " << c.turn;
    }
}

TEST_F(GameBadgeTest, ARefreshAsksForTheProfileTheFriendsThenTheGames) {
    // Only the first request leaves here. Each later one is sent from the answer to the one
    // before, which is why the sizes are checked between the answers.
    GameBadgeManager::checkOnlineGames();
    ASSERT_EQ(social->graphCalls.size(), 1u);
    EXPECT_EQ(social->graphCalls[0].path, "me");
    EXPECT_EQ(social->graphCalls[0].method, "GET");
    EXPECT_EQ(social->graphCalls[0].params["fields"], "picture.type(square).width(150).height(150),first_name,last_name");
    answerProfileAndFriends();
    ASSERT_EQ(social->graphCalls.size(), 2u);
    EXPECT_EQ(social->graphCalls[1].path, "me/friends");
    EXPECT_EQ(social->graphCalls[1].params["fields"],
              "installed,picture.type(square).width(150).height(150),first_name,last_name");
    ASSERT_NE(gamesRequest(), nullptr);
    EXPECT_FALSE(gamesRequest()->form) << "a GET";
    // The parameters of a GET travel in the address, so the part after the question mark is
    // decoded rather than compared as text, and neither the order nor the escaping of the
    // parameters matters.
    auto query = zt::UrlVariables::decode(gamesRequest()->url.substr(gamesRequest()->url.find('?') + 1));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->get("action"), "getGames");
    EXPECT_EQ(query->get("playerID"), Encode::encode(kMe));
    EXPECT_EQ(Facebook::fbID(), kMe) << "the layer stored the id from the same answer";

    // Place and turn give 1/1 yes, 1/2 no, 2/2 yes and 2/2 yes, so three of the four matches wait
    // for this player.
    nlohmann::json reply = nlohmann::json::array(
        {match(kMe, "2002", 1), match(kMe, "2003", 2), match("2004", kMe, 2), match("2005", kMe, 2)});
    // The three values are whether the request succeeded, the reply's text and the error text.
    gamesRequest()->done({true, reply.dump(), ""});
    EXPECT_EQ(GameBadgeManager::badgeCount(), 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(GameBadgeManager::playerProfile().first_name, "Ada");
}

TEST_F(GameBadgeTest, RepliesWithoutGamesStoreZero) {
    for (const std::string reply : {"", "[]", "{}"}) {
        // Starting from 5 shows that zero is really written, not just left over from the reply
        // before.
        GameBadgeManager::setBadgeCount(5);
        completes = 0;
        GameBadgeManager::checkOnlineGames();
        answerProfileAndFriends();
        ASSERT_NE(gamesRequest(), nullptr);
        // An empty text is taken here as "no games", not as a broken reply: it stores zero and
        // still sends COMPLETE, just as an empty list or object does.
        gamesRequest()->done({true, reply, ""});
        EXPECT_EQ(GameBadgeManager::badgeCount(), 0) << "reply \"" << reply << "\"";
        EXPECT_EQ(completes, 1) << "reply \"" << reply << "\"";
    }
}

TEST_F(GameBadgeTest, AnObjectReplyCountsEveryMemberValue) {
    GameBadgeManager::checkOnlineGames();
    answerProfileAndFriends();
    // The keys "a" and "b" play no part; only the values are read as matches. The player is in
    // place 1 on turn 1 and in place 2 on turn 2, so both count.
    nlohmann::json reply = {{"a", match(kMe, "2002", 1)}, {"b", match("2003", kMe, 2)}};
    gamesRequest()->done({true, reply.dump(), ""});
    EXPECT_EQ(GameBadgeManager::badgeCount(), 2);
}

TEST_F(GameBadgeTest, AnAnswerForAnotherPathDoesNotMoveTheChain) {
    GameBadgeManager::checkOnlineGames();
    // This answer comes while the chain still waits for "me", so it must neither change the step
    // nor send a second request.
    social->answer("me/friends", {{"data", nlohmann::json::array()}});
    EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::WaitingForProfile);
    EXPECT_EQ(social->graphCalls.size(), 1u);
    answerProfileAndFriends();
    EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::WaitingForGames);
}

TEST_F(GameBadgeTest, FailuresKeepTheStoredCountAndSendNoComplete) {
    struct Case {
        const char* name;
        int failAt;  // 0: the profile, 1: the friends, 2: the games request, 3: a broken reply
    };
    // Naming Case in the first element fixes the type of the list, and the other braces are
    // converted to it.
    for (const Case& c : {Case{"profile failed", 0}, {"friends failed", 1}, {"games failed", 2}, {"not JSON", 3},
                          {"JSON but no list", 4}}) {
        // A count of 2 can be told from both a reset to zero and a fresh result, so it shows that
        // a failure leaves the stored value alone.
        GameBadgeManager::setBadgeCount(2);
        // Without this, gamesRequest() could return the request of an earlier case and hide that
        // this one never sent its own.
        sent.clear();
        GameBadgeManager::checkOnlineGames();
        if (c.failAt == 0) {
            social->failRequest();
        } else {
            social->answer("me", {{"id", kMe}});
            if (c.failAt == 1) {
                social->failRequest();
            } else {
                // A friends answer without a data list does not stop the chain; the games request
                // still follows.
                social->answer("me/friends", {});
                ASSERT_NE(gamesRequest(), nullptr) << c.name;
                if (c.failAt == 2) gamesRequest()->done({false, "", "refused"});
                if (c.failAt == 3) gamesRequest()->done({true, "<html>", ""});
                // The text 17 is valid JSON but neither an array nor an object, so it ends as a
                // failure, unlike [] and {}, which store zero.
                if (c.failAt == 4) gamesRequest()->done({true, "17", ""});
            }
        }
        EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::Ended) << c.name;
        EXPECT_EQ(GameBadgeManager::badgeCount(), 2) << c.name;
        EXPECT_EQ(completes, 0) << c.name;
    }
    // An ended chain does not restart on a later answer.
    std::size_t graphCalls = social->graphCalls.size();
    social->answer("me", {{"id", kMe}});
    EXPECT_EQ(social->graphCalls.size(), graphCalls);
}

TEST_F(GameBadgeTest, ALateReplyOfAnOlderRefreshChangesNothing) {
    // Refresh A reaches its games request, then refresh B starts; A's reply
    // comes late, before B's (while B still waits for the profile) and after.
    for (bool beforeNewerGamesRequest : {true, false}) {
        GameBadgeManager::setBadgeCount(0);
        completes = 0;
        sent.clear();
        GameBadgeManager::checkOnlineGames();
        answerProfileAndFriends();
        ASSERT_NE(gamesRequest(), nullptr);
        // The callback is copied now, because gamesRequest() gives B's request as soon as B has
        // sent one.
        auto older = gamesRequest()->done;
        GameBadgeManager::checkOnlineGames();
        // All three matches wait for the player, so B's result is 3. A's replies would give 1 or
        // 0, so a count taken from A would show.
        nlohmann::json three = nlohmann::json::array({match(kMe, "2", 1), match(kMe, "3", 1), match("4", kMe, 2)});
        if (beforeNewerGamesRequest) {
            // This reply is a success with one waiting match. It must not store 1, send COMPLETE
            // or move B on from waiting for the profile.
            older({true, nlohmann::json::array({match(kMe, "2", 1)}).dump(), ""});
            EXPECT_EQ(GameBadgeManager::badgeCount(), 0);
            EXPECT_EQ(completes, 0);
            EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::WaitingForProfile);
            answerProfileAndFriends();
            gamesRequest()->done({true, three.dump(), ""});
        } else {
            answerProfileAndFriends();
            gamesRequest()->done({true, three.dump(), ""});
            // After B has ended, a late success with no games must not overwrite the 3 with zero,
            // and a late failure must not change anything either.
            older({true, "[]", ""});
            older({false, "", "timed out"});
        }
        EXPECT_EQ(GameBadgeManager::badgeCount(), 3) << "before: " << beforeNewerGamesRequest;
        EXPECT_EQ(completes, 1) << "before: " << beforeNewerGamesRequest;
        EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::Ended);
    }
}

TEST_F(GameBadgeTest, WithoutANetworkNothingIsAsked) {
    social->supported = false;
    GameBadgeManager::checkOnlineGames();
    EXPECT_TRUE(social->graphCalls.empty());
    // The chain is never begun, so the step stays Idle rather than Ended.
    EXPECT_EQ(GameBadgeManager::step(), GameBadgeManager::Step::Idle);
}

TEST_F(GameBadgeTest, NoIdReachesATraceLine) {
    GameBadgeManager::checkOnlineGames();
    answerProfileAndFriends();
    // A reply that cannot be read takes the failure path after both ids have been in use. The
    // traces are then searched for the id in its plain and its encoded form.
    gamesRequest()->done({true, "not json", ""});
    for (const auto& t : traces) {
        EXPECT_EQ(t.find(kMe), std::string::npos) << t;
        EXPECT_EQ(t.find(Encode::encode(kMe)), std::string::npos) << t;
    }
}

TEST_F(GameBadgeTest, AMatchRecordCopiesItsEighteenKeys) {
    // Numbers and texts are mixed on purpose: the id 42 and the score 120 must become texts, while
    // the win count "3" and the turn "2" must become numbers.
    auto obj = nlohmann::json::parse(R"({"id": 42, "p1ID": "a", "p2ID": "b", "p1g1Score": 120, "p2g1Score": "-1",
        "p1g2Score": "-1", "p2g2Score": "-1", "p1g1Answers": "12|Tea|31", "p2g1Answers": "", "p1g2Answers": "",
        "p2g2Answers": "", "p1WinCount": "3", "p2WinCount": 1, "p1Nudges": 2, "p2Nudges": 0, "turn": "2",
        "game": 1, "timestamp": "2026-01-01 10:00:00"})");
    OnlineGameDO expected("42", "a", "b", "120", "-1", "-1", "-1", "12|Tea|31", "", "", "", 3, 1, 2, 0, 2, 1,
                          "2026-01-01 10:00:00");
    EXPECT_EQ(OnlineGameDO::fromObject(obj), expected);
    EXPECT_EQ(OnlineGameDO::clone(expected), expected);
    EXPECT_EQ(OnlineGameDO::fromObject(nlohmann::json::parse("{}")), OnlineGameDO());

    // The 5 is dropped, while an object holding nothing but an id is kept as a match, with the
    // other fields at their defaults.
    auto list = OnlineGameDO::fromJSON(nlohmann::json::array({obj, 5, {{"id", "7"}}}));
    ASSERT_EQ(list.size(), 2u) << "a value that is no match object is skipped";
    EXPECT_EQ(list[0].id, "42");
    EXPECT_EQ(list[1].id, "7");
    EXPECT_TRUE(OnlineGameDO::fromJSON(nlohmann::json("text")).empty());
}

TEST_F(GameBadgeTest, TheGamesRequestIsAGetToTheServiceAddress) {
    // The id holds +, / and =, which have meanings of their own in a query; a bare + is commonly
    // read as a space, so urlOf has to escape them.
    auto req = MultiplayerAPI::getGames("c2NyYW1ibGVk+/=");
    // The request keeps the bare address and its variables apart; urlOf joins them.
    EXPECT_EQ(req.url, G::MULTIPLAYER_API);
    EXPECT_EQ(req.method, zt::HttpMethod::GET);
    EXPECT_EQ(req.variables.get("action"), "getGames");
    std::string url = MultiplayerAPI::urlOf(req);
    auto query = zt::UrlVariables::decode(url.substr(url.find('?') + 1));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->get("playerID"), "c2NyYW1ibGVk+/=") << "Base64 survives the query";
}

}  // namespace
}  // namespace zt::game::test
