// The social-network stand-ins as the game's social layer will drive them:
// one relay listener after another, outcomes after the calls return.
#include <gtest/gtest.h>

#include "fakes/FakeSocialNetwork.h"
#include "platform/app/Settings.h"
#include "platform/net/ServiceQueue.h"
#include "platform/social/SocialServices.h"

namespace zt {
namespace {

// Shows that an outcome reaches the listeners only when ServiceQueue::drain() runs, and that a
// listener may issue the next request from within its own callback.
TEST(SocialEventFlow, LoginThenProfileReachesListenersInTheOrderTheyRegistered) {
    test::FakeSocialNetwork network;
    // The scripted reply for the path me, which the request made by the second listener will
    // receive.
    network.answers["me"] = {{"id", "501"}, {"first_name", "Ada"}, {"last_name", "Reed"},
                             {"picture", {{"data", {{"url", "http://127.0.0.1:1/p.png"}}}}}};
    std::vector<std::string> order;
    // The two prefixes make the combined list show the order between listeners as well as between
    // events.
    network.events.connect([&](const SocialEvent& e) { order.push_back(std::string("relay:") + socialEventName(e.kind)); });
    network.events.connect([&](const SocialEvent& e) {
        order.push_back(std::string("layer:") + socialEventName(e.kind));
        // The profile is asked for once the login is in, as the friends' flow does.
        if (e.kind == SocialEventKind::LoggedIn)
            network.graphRequest("me", "GET", {{"fields", "picture,first_name,last_name"}});
        if (e.kind == SocialEventKind::RequestAnswered) order.push_back("id:" + e.answer["id"].get<std::string>());
    });

    network.initialise("app-id");
    ASSERT_FALSE(network.isLoggedIn());
    network.login({"basic_info"});
    // login() has only queued its outcome; no listener may run inside the call.
    EXPECT_TRUE(order.empty());
    ServiceQueue::drain();
    EXPECT_TRUE(network.isLoggedIn());
    // A second drain for the request made by the listener during the first. The order is compared
    // only after both, so it does not matter which one delivers the answer.
    ServiceQueue::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"relay:loggedIn", "layer:loggedIn", "relay:requestAnswered",
                                               "layer:requestAnswered", "id:501"}));
    ASSERT_EQ(network.graphCalls.size(), 1u);
    EXPECT_EQ(network.graphCalls[0].params["fields"], "picture,first_name,last_name");
    EXPECT_EQ(network.logins, (std::vector<std::vector<std::string>>{{"basic_info"}}));
    EXPECT_EQ(network.initialisedWith, "app-id");
}

TEST(SocialEventFlow, UnscriptedRequestsWaitForTheTestAndUnsupportedNetworksStaySilent) {
    test::FakeSocialNetwork network;
    std::vector<SocialEventKind> kinds;
    network.events.connect([&](const SocialEvent& e) { kinds.push_back(e.kind); });
    // Without a scripted outcome login() stays pending, as does a request whose path has no entry
    // in answers.
    network.loginOutcome.reset();
    network.login({"basic_info"});
    network.graphRequest("me/friends", "GET", {});
    ServiceQueue::drain();
    EXPECT_TRUE(kinds.empty());
    // deliver() and failRequest() reach the listener directly: kinds is compared with no drain in
    // between.
    network.deliver(SocialEventKind::LoginCancelled);
    network.failRequest();
    EXPECT_EQ(kinds, (std::vector<SocialEventKind>{SocialEventKind::LoginCancelled, SocialEventKind::RequestFailed}));

    test::FakeSocialNetwork unsupported;
    unsupported.supported = false;
    unsupported.events.connect([](const SocialEvent&) { ADD_FAILURE() << "an unsupported network reported"; });
    unsupported.login({"basic_info"});
    unsupported.answer("me", {});
    // The drain would bring out anything queued by mistake, and the listener turns any event into
    // a failure.
    ServiceQueue::drain();
    EXPECT_FALSE(unsupported.isLoggedIn());
}

TEST(SocialEventFlow, DesktopDefaultHasNoNetworkAndNoShareSheet) {
    // An empty or unknown backend name must act like none.
    for (const char* backend : {"none", "", "something-else"}) {
        auto social = SocialServices::fromSettings(Settings{{"socialBackend", backend}});
        EXPECT_FALSE(social.network->isSupported()) << backend;
        EXPECT_FALSE(social.microblog->isAvailable()) << backend;
        int events = 0;
        social.network->events.connect([&](const SocialEvent&) { ++events; });
        social.network->login({"basic_info"});
        std::vector<MicroblogOutcome> sheet;
        social.microblog->finished.connect([&](MicroblogOutcome o) { sheet.push_back(o); });
        social.microblog->open("text");  // opened anyway: still one outcome
        // Both calls have been made by now, so one drain settles them: silence from the network,
        // exactly one Failed from the sheet.
        ServiceQueue::drain();
        EXPECT_EQ(events, 0);
        EXPECT_EQ(sheet, std::vector<MicroblogOutcome>{MicroblogOutcome::Failed});
    }
}

TEST(SocialEventFlow, OutcomesOfADestroyedServiceAreDropped) {
    auto network = std::make_unique<test::FakeSocialNetwork>();
    network->login({"basic_info"});
    auto sheet = std::make_unique<test::FakeMicroblogSheet>();
    sheet->open("text");
    // Both outcomes are still queued at this point, so calling reset() before drain() is what the
    // test depends on.
    network.reset();
    sheet.reset();
    ServiceQueue::drain();  // nothing runs on the freed objects (the sanitizer run would say so)
    SUCCEED();
}

}  // namespace
}  // namespace zt
