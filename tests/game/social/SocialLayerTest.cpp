// The social-network layer: the stored identity, the login, the relay (its
// order before the layer's own reaction, its snapshot of listeners), the "me"
// answer storing the id, and the person records.
#include "dataObjects/FB_PlayerDO.h"
#include "dataObjects/ThemeScoreDO.h"
#include "game/social/SocialFixture.h"

namespace zt::game::test {
namespace {

// Each test plays the network's part with deliver or answer on the fake and then looks at the
// stored id, the recorded uploads or the overlay log.
class SocialLayerTest : public SocialFixture {};

TEST_F(SocialLayerTest, AtFirstStartTheStoredIdIsEmptyAndTheNetworkIsInitialised) {
    EXPECT_EQ(Facebook::fbID(), "");
    EXPECT_TRUE(Facebook::isInitialised());
    EXPECT_EQ(social->initialisedWith, "test-app");
    EXPECT_TRUE(social->logins.empty()) << "nobody is logged in at start-up";
    // A second start finds the row and keeps the stored id.
    Facebook::setFbID("777");
    // Resetting and starting again stands for a new launch, so the id has to come back from the
    // database and not from memory.
    Facebook::reset();
    Facebook::init("test-app", "db/user.db");
    EXPECT_EQ(Facebook::fbID(), "777");
}

TEST_F(SocialLayerTest, LoginAsksOnlyWhenLoggedOut) {
    Facebook::login();
    ASSERT_EQ(social->logins.size(), 1u);
    EXPECT_EQ(social->logins[0], std::vector<std::string>{"basic_info"});
    // The fake's login outcome waits in the service queue, so the login state is checked after the
    // drain.
    drain();
    EXPECT_TRUE(Facebook::isAuthenticated());
    Facebook::login();
    drain();
    // The second login leaves one request and one notice in total.
    EXPECT_EQ(social->logins.size(), 1u);
    EXPECT_EQ(count("notice [] Logged into Facebook 4"), 1u);
}

TEST_F(SocialLayerTest, AnUnsupportedNetworkDoesNothing) {
    Facebook::reset();
    // The flag is changed before init, which must already see the network as unsupported. The fake
    // itself survives Facebook::reset, since Platform holds it.
    social->supported = false;
    Facebook::init("test-app", "db/user.db");
    EXPECT_FALSE(Facebook::isSupported());
    EXPECT_FALSE(Facebook::isInitialised());
    Facebook::login();
    EXPECT_TRUE(social->logins.empty());
    EXPECT_FALSE(Facebook::isAuthenticated());
}

TEST_F(SocialLayerTest, RelayListenersRunBeforeTheLayersOwnReaction) {
    std::vector<std::string> order;
    // Replaces the fixture's hook so that the notice and the listeners write into one ordered
    // list. The lambdas refer to locals, so no event may reach them after the test body ends.
    OverlayHooks::loginNotice = [&](const std::string&, const std::string&, double) { order.push_back("notice"); };
    Facebook::dispatcher().addEventListener(Facebook::LOGGED_IN, [&](zt::Event&) { order.push_back("listener"); });
    Facebook::dispatcher().addEventListener(Facebook::REQUEST_ANSWERED, [&](zt::Event& e) {
        // The id is stored only after the listeners ran.
        order.push_back("answer seen, stored \"" + Facebook::fbID() + "\"");
        // A failed ASSERT inside the lambda leaves the lambda alone; it still keeps the next line
        // from using a null pointer.
        ASSERT_NE(Facebook::socialEvent(e), nullptr);
        EXPECT_EQ(Facebook::socialEvent(e)->path, "me");
    });
    social->deliver(zt::SocialEventKind::LoggedIn);
    social->answer("me", {{"id", "555"}});
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "notice", "answer seen, stored \"\""}));
    EXPECT_EQ(Facebook::fbID(), "555");
}

TEST_F(SocialLayerTest, EveryMeAnswerStoresTheIdAndUploads) {
    social->answer("me", {{"id", "555"}});
    // The unchanged id is sent again: three answers give three uploads, not two.
    social->answer("me", {{"id", "555"}});
    social->answer("me", {{"id", "556"}});  // another account
    EXPECT_EQ(Facebook::fbID(), "556");
    auto uploads = sentTo(G::SUBMIT_FB_DATA);
    ASSERT_EQ(uploads.size(), 3u);
    // The id travels encoded, while the rank is plain text.
    EXPECT_EQ(vars(*uploads[2]).get("fbID"), Encode::encode("556"));
    EXPECT_EQ(vars(*uploads[2]).get("rank"), "1");

    // Neither answer may count: the first has another path, the second has the right path but no
    // id. The stored id and the three uploads stay as they were.
    social->answer("me/friends", {{"data", nlohmann::json::array()}});
    social->answer("me", {{"first_name", "Ada"}});  // no id: nothing to store
    EXPECT_EQ(Facebook::fbID(), "556");
    EXPECT_EQ(sentTo(G::SUBMIT_FB_DATA).size(), 3u);
    // The player's id must stay out of the log, so every trace of this test is searched for it.
    for (const auto& t : traces) EXPECT_EQ(t.find("556"), std::string::npos) << "an id reached a trace: " << t;
}

TEST_F(SocialLayerTest, ALoginFailureShowsTheMessageOnlyOnIOS) {
    social->deliver(zt::SocialEventKind::LoginFailed);
    EXPECT_TRUE(shown.empty());
    // The platform flag is changed without another init, so the layer has to read it when the
    // failure arrives.
    G::iOS = true;
    social->deliver(zt::SocialEventKind::LoginFailed);
    ASSERT_EQ(shown.size(), 1u);
    // The closing -1 is the box's autoHide value as the fixture writes it.
    EXPECT_EQ(shown[0],
              "box There has been a problem | Please go to your device Settings and sign into Facebook there -1");
    ASSERT_TRUE(okOfBox);
    okOfBox();
    EXPECT_EQ(shown.back(), "box hidden");
}

TEST_F(SocialLayerTest, WithoutOverlaysTheReactionsOnlyTrace) {
    // Empties the hooks, so the layer has to test each one before calling it. The iOS flag is
    // needed for the failure to get as far as the message box.
    OverlayHooks::reset();
    G::iOS = true;
    social->deliver(zt::SocialEventKind::LoggedIn);
    social->deliver(zt::SocialEventKind::LoginFailed);
    EXPECT_TRUE(traced("no login notice is set"));
    EXPECT_TRUE(traced("no message box is set"));
}

TEST_F(SocialLayerTest, TheRelayDispatchesOnASnapshotOfItsListeners) {
    auto& relay = Facebook::dispatcher();
    int first = 0, added = 0, removed = 0;
    // Declared ahead of the first listener, which captures it by reference; it holds the real id
    // by the time an answer is dispatched.
    zt::ListenerId second = 0;
    relay.addEventListener(Facebook::REQUEST_ANSWERED, [&](zt::Event&) {
        ++first;
        relay.removeEventListener(second);
        relay.addEventListener(Facebook::REQUEST_ANSWERED, [&](zt::Event&) { ++added; });
    });
    second = relay.addEventListener(Facebook::REQUEST_ANSWERED, [&](zt::Event&) { ++removed; });
    social->answer("me/friends", {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removed, 0) << "removed during the dispatch";
    EXPECT_EQ(added, 0) << "added during the dispatch: waits for the next";
    social->answer("me/friends", {});
    // The second dispatch runs the first listener and the one added during the first dispatch.
    // Another is added meanwhile but has to wait, so the count is 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST_F(SocialLayerTest, APersonObjectGivesItsMembersAndEmptyValuesForMissingOnes) {
    struct Case {
        const char* json;
        FB_PlayerDO expected;
    };
    // Wrong shapes must give empty values and not throw: a picture without data, data or a picture
    // that is plain text, and a top level that is no object. Id 6 as a number becomes "6", and
    // rank "12" as text becomes 12.
    const Case cases[] = {
        {R"({"id":"1","first_name":"Ada","last_name":"Reed","picture":{"data":{"url":"http://p/1.png"}}})",
         FB_PlayerDO("1", "Ada", "Reed", "http://p/1.png")},
        {R"({"id":"2","first_name":"Bo"})", FB_PlayerDO("2", "Bo")},
        {R"({"id":"3","picture":{}})", FB_PlayerDO("3")},
        {R"({"id":"4","picture":{"data":"none"}})", FB_PlayerDO("4")},
        {R"({"id":"5","picture":"http://p/5.png"})", FB_PlayerDO("5")},
        {R"({"id":6,"rank":"12","themeScores":"3,120"})", FB_PlayerDO("6", "", "", "", 12, "3,120")},
        {R"([1,2])", FB_PlayerDO()},
        {R"(null)", FB_PlayerDO()},
    };
    for (const auto& c : cases) EXPECT_EQ(FB_PlayerDO::fromObject(nlohmann::json::parse(c.json)), c.expected) << c.json;
    FB_PlayerDO p("9", "A", "B", "u", 3, "1,2");
    EXPECT_EQ(FB_PlayerDO::clone(p), p);
}

TEST_F(SocialLayerTest, AThemeScoreReadsItsTwoMembers) {
    EXPECT_EQ(ThemeScoreDO::fromObject(nlohmann::json::parse(R"({"picture_url":"u","score":40})")),
              ThemeScoreDO("u", 40));
    // Text that is no number and a missing picture address both give the default values.
    EXPECT_EQ(ThemeScoreDO::fromObject(nlohmann::json::parse(R"({"score":"x"})")), ThemeScoreDO());
}

}  // namespace
}  // namespace zt::game::test
