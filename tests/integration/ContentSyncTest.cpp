// The content start-up and sync against real servers on 127.0.0.1: the
// development server with newer, equal, older, withdrawn and duplicate rows;
// a server that never answers; a reply that is not JSON; no server at all.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DevServer.h"
#include "game/data/DataFixture.h"
#include "managers/QuestionManager.h"
#include "managers/QuestionServerManager.h"
#include "managers/ThemeManager.h"
#include "platform/controls/TinyHttpServer.h"
#include "platform/net/Http.h"
#include "utils/ObjectMembers.h"

namespace zt::game::test {
namespace {

// A socket on 127.0.0.1 that listens and never accepts: connections complete
// in the backlog and no reply ever comes.
class SilentServer {
public:
    SilentServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays zero from the `{}` above, so the system picks a free one and test runs
        // cannot collide on a fixed number.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 8);
        // Reads back the address the system assigned; `getsockname` needs the buffer's size on
        // entry and overwrites it with the size used.
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(_fd); }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

// Runs the content start-up with two separate clocks: transfers use real sockets and move on only
// while they are pumped, and time-outs fire only when a test calls `calls.advance`. `completes`
// counts the "complete" events, because reporting exactly once is what most tests here are about.
class ContentSyncTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The platform's services are connected first and the stepped `delayedCall` is put in
        // afterwards, so that the stepped one has the last word.
        ManagerServices::connectPlatform();
        // Time-outs run on stepped calls; the transfers on real sockets.
        ManagerServices::delayedCall() = [this](std::function<void()> fn, double s) {
            return calls.add(std::move(fn), s);
        };
        // `this` is passed as the owner as well, which lets TearDown remove the listener by it.
        QuestionServerManager::dispatcher().addEventListener("complete", [this](zt::Event&) { ++completes; }, this);

        packaged = G::packagedDbPath();
        createContentTables(packaged);
        addTheme(packaged, 1, 1, "Food", 1, "2024-01-01 00:00:00");
        // These timestamps are what the server's rows are compared with. The ids 10, 11 and 12
        // later meet a newer, an equal and an older row.
        for (int id : {10, 11, 12}) addQuestion(packaged, id, 1, id, "Packaged", 1, "2024-01-05 00:00:00");
    }
    void TearDown() override {
        // The listener captures this fixture and the dispatcher is static, so it has to go before
        // the fixture does.
        QuestionServerManager::dispatcher().removeEventListenersOf(this);
        // Nothing of a test may reach the next one.
        for (int i = 0; i < 100 && zt::Http::activeCount() > 0; ++i) zt::Http::waitAndPump(20);
        DataFixture::TearDown();
    }
    // Pumps the transfers until `done` holds; gives up after many rounds so
    // that a broken build fails instead of hanging.
    template <typename Done>
    void pumpUntil(Done done) {
        for (int i = 0; i < 500 && !done(); ++i) zt::Http::waitAndPump(20);
    }
    std::string text(int id) {
        auto r = query(G::mainDbPath(), "SELECT question FROM questions WHERE id = ?", {std::int64_t{id}});
        return r.empty() ? "<none>" : ObjectMembers::toText(r.rows.front(), "question");
    }

    std::filesystem::path packaged;
    int completes = 0;
};

TEST_F(ContentSyncTest, StartUpMergesTheDevelopmentServersContent) {
    auto serverDb = temp.path() / "server" / "content.db";
    std::filesystem::create_directories(serverDb.parent_path());
    // The server's tables, without keys, so that it can list an id twice.
    sql(serverDb, {"CREATE TABLE themes (id INTEGER, pos INTEGER, title TEXT, coinCost INTEGER, locked INTEGER, "
                   "enabled INTEGER, timestamp TEXT)",
                   "CREATE TABLE questions (id INTEGER, themeID INTEGER, pos INTEGER, question TEXT, topFive TEXT, "
                   "otherAnswers TEXT, coinCost INTEGER, locked INTEGER, enabled INTEGER, timestamp TEXT)",
                   "INSERT INTO themes VALUES (1, 1, 'Renamed', 0, 0, 1, '2024-01-01 00:00:00')",
                   "INSERT INTO themes VALUES (2, 2, 'Sport%20%26%20Games', 0, 0, 1, '2024-02-01 00:00:00')",
                   "INSERT INTO questions VALUES (10, 1, 10, 'Newer', 'A|1', '', 0, 0, 1, '2024-03-01 00:00:00')",
                   "INSERT INTO questions VALUES (11, 1, 11, 'Equal', 'A|1', '', 0, 0, 1, '2024-01-05 00:00:00')",
                   "INSERT INTO questions VALUES (12, 1, 12, 'Older', 'A|1', '', 0, 0, 1, '2023-12-01 00:00:00')",
                   "INSERT INTO questions VALUES (20, 1, 20, 'Withdrawn', 'A|1', '', 0, 0, 0, '2024-03-01 00:00:00')",
                   "INSERT INTO questions VALUES (21, 1, 21, 'Twice', 'A|1', '', 0, 0, 1, '2024-03-01 00:00:00')",
                   "INSERT INTO questions VALUES (21, 1, 21, 'Twice', 'A|1', '', 0, 0, 1, '2024-03-01 00:00:00')"});
    zt::dev::DevServer server({.contentDb = serverDb, .dataDir = temp.path() / "server" / "data"});
    ASSERT_TRUE(server.running());
    // The address must be set before `ThemeManager::init`, since that call starts the requests.
    G::setServer(server.baseUrl());

    ThemeManager::init();
    // Waiting for the transfers to end as well, and not just for the first event, gives a wrong
    // second "complete" the chance to be counted.
    pumpUntil([&] { return completes > 0 && zt::Http::activeCount() == 0; });
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(text(10), "Newer");
    EXPECT_EQ(text(11), "Packaged") << "an equal timestamp text changes nothing";
    EXPECT_EQ(text(12), "Older") << "any other timestamp text replaces the row";
    EXPECT_EQ(text(20), "<none>") << "a new withdrawn question is not stored";
    // The server lists id 21 twice, yet one row may be stored.
    EXPECT_EQ(query(G::mainDbPath(), "SELECT * FROM questions WHERE id = 21").rows.size(), 1u);
    // The server's theme 1 carries the same timestamp as the packaged one, so the title 'Renamed'
    // is not taken over.
    EXPECT_EQ(ThemeManager::getThemeByID(1)->title, "Food");
    ASSERT_TRUE(ThemeManager::getThemeByID(2));
    // Titles travel percent-encoded: %20 is a blank and %26 an ampersand.
    EXPECT_EQ(ThemeManager::getThemeByID(2)->title, "Sport & Games");

    // Online play asks for the newer questions and waits for its "complete".
    completes = 0;
    QuestionServerManager::checkServerForQuestions(true);
    pumpUntil([&] { return completes > 0; });
    EXPECT_EQ(completes, 1);
    // Ten stepped seconds go past the six-second limit. A time-out left running after the reply
    // would show here as a second "complete".
    calls.advance(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(ContentSyncTest, AServerThatNeverAnswersCompletesOnceAfterSixSeconds) {
    SilentServer silent;
    G::setServer(silent.baseUrl());
    ThemeManager::init();
    // Gives the requests real time on their sockets while the stepped clock stands still, so
    // nothing may complete yet.
    for (int i = 0; i < 10; ++i) zt::Http::waitAndPump(10);
    EXPECT_EQ(completes, 0);
    // The limit is tested from both sides: nothing at 5.9 seconds, the event at 5.9 + 0.1 = 6.
    calls.advance(5.9);
    EXPECT_EQ(completes, 0);
    calls.advance(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(zt::Http::activeCount(), 0u) << "both requests were closed at their time-outs";
    calls.advance(10);
    // The sockets are pumped once more too, in case a closed transfer still reports its end and
    // completes a second time.
    for (int i = 0; i < 5; ++i) zt::Http::waitAndPump(10);
    EXPECT_EQ(completes, 1);
    // The three packaged questions are in place although the server sent nothing.
    EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 3u);
}

TEST_F(ContentSyncTest, AReplyThatIsNotJsonCompletesOnceAndChangesNothing) {
    zt::test::TinyHttpServer html;
    // These are the two lists that start-up asks for. The status is 200, so the transfer itself
    // succeeds and the failure has to be noticed while reading the body.
    for (auto path : {"/appScripts/live/getThemes.php", "/appScripts/live/getAllQuestions.php"})
        html.set(path, {200, "text/html", "<html><body>Service busy</body></html>"});
    G::setServer(html.url(""));
    ThemeManager::init();
    pumpUntil([&] { return completes > 0 && zt::Http::activeCount() == 0; });
    EXPECT_EQ(completes, 1);
    // The trace shows that the run ended by rejecting the body and not by a time-out; the stepped
    // clock has not moved so far.
    EXPECT_TRUE(traced("not a JSON list"));
    calls.advance(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(text(10), "Packaged");
}

TEST_F(ContentSyncTest, WithoutAServerAddressEverythingStaysLocal) {
    G::setServer("");
    ThemeManager::init();
    pumpUntil([&] { return completes > 0; });
    // The event comes without a server too, so a caller that waits for "complete" can go on with
    // the local content.
    EXPECT_EQ(completes, 1);
    calls.advance(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(QuestionManager::getAllQuestionIDs().size(), 3u);
}

}  // namespace
}  // namespace zt::game::test
