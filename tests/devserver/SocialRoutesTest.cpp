/*
 * Checks the social routes twice: first as plain HTTP replies, then through the development social
 * backend that the game would use. The fixture writes four people and three friendships into the
 * data folder before the server starts, and the expected ids, names and flags below come from
 * those two files. Backend outcomes arrive as events while the HTTP layer is pumped, so those
 * tests collect events in a vector, pump, and then compare count and order.
 */
#include <fstream>

#include "ServerTestSupport.h"
#include "platform/app/Settings.h"
#include "platform/net/Http.h"
#include "platform/social/DevSocialNetwork.h"
#include "platform/social/SocialServices.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

class SocialRoutes : public test::ServerFixture {
protected:
    // The folder is created first because an ofstream does not create directories. The base SetUp
    // comes last, as it starts the server that reads these files.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "data");
        // Person 504 has no installed member at all, while 503 has it set to false.
        std::ofstream(dir.path() / "data" / "identities.json") << R"([
            {"id": "501", "first_name": "Ada", "last_name": "Reed", "installed": true},
            {"id": "502", "first_name": "Bo", "last_name": "Nash", "installed": true},
            {"id": "503", "first_name": "Cy", "last_name": "Park", "installed": false},
            {"id": "504", "first_name": "Di", "last_name": "Lu"}])";
        // 501 stands first in one pair and second in another, so a lookup that reads pairs in one
        // direction would miss a friend.
        std::ofstream(dir.path() / "data" / "friendships.json") << R"([["501", "502"], ["503", "501"], ["502", "504"]])";
        test::ServerFixture::SetUp();
    }
    // Always asks for the picture field. A request that did not complete gives a null value after
    // the failed check; a completed one is parsed and dereferenced at once, so use this only for
    // routes that answer with JSON.
    nlohmann::json get(const std::string& path, const std::string& identity) {
        auto r = test::fetch(HttpRequest(url(path), HttpMethod::GET, {{"identity", identity}, {"fields", "picture"}}));
        EXPECT_TRUE(r.completed) << path;
        return r.completed ? *json::parse(r.body) : nlohmann::json();
    }
};

TEST_F(SocialRoutes, MeAnswersWithTheMembersTheGameReads) {
    auto me = get("/devSocial/me", "501");
    EXPECT_EQ(me["id"], "501");
    EXPECT_EQ(me["first_name"], "Ada");
    EXPECT_EQ(me["last_name"], "Reed");
    EXPECT_EQ(me["picture"]["data"]["url"], url("/devSocial/picture/501.png"));
}

TEST_F(SocialRoutes, FriendsAreListedBothWaysWithTheirInstalledFlag) {
    auto friends = get("/devSocial/me/friends", "501")["data"];
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]["id"], "502");
    EXPECT_EQ(friends[0]["installed"], true);
    EXPECT_EQ(friends[1]["id"], "503");
    EXPECT_EQ(friends[1]["installed"], false);
    // The only friend of 504 is 502, through the third pair, so the flag read here is the one of
    // 502.
    EXPECT_EQ(get("/devSocial/me/friends", "504")["data"][0]["installed"], true);
}

TEST_F(SocialRoutes, PicturesAreSmallPngsOfKnownPeopleOnly) {
    auto pic = test::fetch(HttpRequest(url("/devSocial/picture/502.png")));
    ASSERT_TRUE(pic.completed);
    // The dimensions read below end at byte 23, so a longer body keeps those reads in range.
    ASSERT_GT(pic.body.size(), 24u);
    EXPECT_EQ(pic.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Reads four bytes, highest first, as PNG stores its numbers. Each goes through uint8_t so
    // that a byte of 0x80 or more is not sign-extended; 00 00 00 40 gives 64.
    auto be32 = [&](std::size_t at) {
        auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(pic.body[at + i])); };
        return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    };
    // The 8-byte signature, the chunk length (4) and the chunk type (4) come before the width,
    // which puts it at 16 and the height at 20.
    EXPECT_EQ(be32(16), 64u);  // width in IHDR
    EXPECT_EQ(be32(20), 64u);  // height
    auto other = test::fetch(HttpRequest(url("/devSocial/picture/501.png")));
    EXPECT_NE(other.body, pic.body) << "each person has a picture of their own";
    EXPECT_EQ(test::fetch(HttpRequest(url("/devSocial/picture/502.png"))).body, pic.body) << "and always the same one";
    // An unknown person is answered with 404, by picture or by identity, while leaving the
    // identity out altogether gives 400.
    EXPECT_EQ(test::fetch(HttpRequest(url("/devSocial/picture/999.png"))).error.status, 404);
    EXPECT_EQ(test::fetch(HttpRequest(url("/devSocial/me"), HttpMethod::GET, {{"identity", "999"}})).error.status, 404);
    EXPECT_EQ(test::fetch(HttpRequest(url("/devSocial/me"))).error.status, 400);
}

TEST_F(SocialRoutes, DevelopmentBackendLogsInAndAnswersFromTheServer) {
    // The dialog, photo and microblog outcomes are set to three different results, so an outcome
    // taken from the wrong setting would show.
    Settings settings({{"socialBackend", "dev"}, {"server", server.baseUrl()}, {"devIdentity", "501"},
                       {"devLoginOutcome", "loggedIn"}, {"devDialogOutcome", "cancelled"},
                       {"devPhotoPostOutcome", "answered"}, {"devMicroblogOutcome", "failed"}});
    auto social = SocialServices::fromSettings(settings);
    ASSERT_TRUE(social.network->isSupported());
    ASSERT_TRUE(social.microblog->isAvailable());

    std::vector<SocialEvent> seen;
    social.network->events.connect([&](const SocialEvent& e) { seen.push_back(e); });
    social.network->initialise("app");
    social.network->login({"basic_info"});
    EXPECT_TRUE(seen.empty()) << "outcomes come later, never inside the call";
    Http::pump();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, SocialEventKind::LoggedIn);
    EXPECT_TRUE(social.network->isLoggedIn());

    social.network->graphRequest("me", "GET", {{"fields", "picture,first_name,last_name"}});
    social.network->graphRequest("me/friends", "GET", {{"fields", "installed,picture,first_name,last_name"}});
    // Waits for both answers together with the login event already in seen, hence three. The round
    // limit ends the wait if an answer stays away.
    for (int i = 0; i < 1000 && seen.size() < 3; ++i) Http::waitAndPump(10);
    ASSERT_EQ(seen.size(), 3u);
    // The two requests are under way together and may be answered in either order, so the answers
    // are looked up by path. Counting starts at 1 to pass over the login event.
    std::map<std::string, nlohmann::json> byPath;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(seen[i].kind, SocialEventKind::RequestAnswered);
        byPath[seen[i].path] = seen[i].answer;
    }
    EXPECT_EQ(byPath["me"]["id"], "501");
    EXPECT_EQ(byPath["me/friends"]["data"].size(), 2u);
    // The picture address points at this server and serves a picture.
    auto pic = test::fetch(HttpRequest(byPath["me"]["picture"]["data"]["url"].get<std::string>()));
    EXPECT_TRUE(pic.completed);

    social.network->feedDialog({});
    social.network->postPhoto("I won", {1, 2, 3});
    std::vector<MicroblogOutcome> sheet;
    social.microblog->finished.connect([&](MicroblogOutcome o) { sheet.push_back(o); });
    social.microblog->open("My rank");
    // One pump delivers all three outcomes. Only two of them land in seen, taking it from 3 to 5,
    // because the microblog reports through its own finished signal.
    Http::pump();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[3].kind, SocialEventKind::DialogCancelled);
    EXPECT_EQ(seen[4].kind, SocialEventKind::RequestAnswered);
    EXPECT_EQ(seen[4].path, "me/photos");
    EXPECT_EQ(sheet, std::vector<MicroblogOutcome>{MicroblogOutcome::Failed});
}

TEST(DevSocialBackend, RequestsFailWhenNotLoggedInOrTheServerIsUnknown) {
    DevSocialNetwork offline({"", "100001"});
    std::vector<SocialEventKind> kinds;
    offline.events.connect([&](const SocialEvent& e) { kinds.push_back(e.kind); });
    offline.graphRequest("me", "GET", {});  // not logged in yet
    offline.login({"basic_info"});
    // Delivers the login's outcome, so the calls after it run as logged in.
    Http::pump();
    offline.login({"basic_info"});  // already logged in: asks nothing
    offline.graphRequest("me", "GET", {});        // no server address
    offline.graphRequest("me/photos", "GET", {});  // a path the backend does not answer
    for (int i = 0; i < 100 && kinds.size() < 4; ++i) Http::waitAndPump(10);
    // Four events for five calls: the second login adds none, and each of the three requests fails
    // with an event of its own.
    EXPECT_EQ(kinds, (std::vector<SocialEventKind>{SocialEventKind::RequestFailed, SocialEventKind::LoggedIn,
                                                    SocialEventKind::RequestFailed, SocialEventKind::RequestFailed}));
}

}  // namespace
}  // namespace zt
