// The development server under load, on 127.0.0.1 only and bounded in count
// and time: many clients at once all get their answers, and clients that
// send their requests slowly hold up no other client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "platform/net/Http.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

using Clock = std::chrono::steady_clock;

class ServerLoad : public test::ServerFixture {
protected:
    // Pumps until every loader has ended (bounded: a hung server fails the
    // count below instead of hanging the run).
    static void pumpUntil(const int& ended, int count) {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (ended < count && Clock::now() < deadline) Http::waitAndPump(10);
    }
};

TEST_F(ServerLoad, TwoHundredClientsAtOnceAllStoreAndReadTheirFriendData) {
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<HttpLoader>> loaders;
    int ended = 0;
    std::vector<int> statuses;
    auto start = [&](HttpRequest request) {
        auto l = std::make_unique<HttpLoader>();
        l->complete.connect([&](const std::string&) { ++ended; });
        l->ioError.connect([&](const HttpError& e) {
            ++ended;
            statuses.push_back(e.status);
        });
        l->load(std::move(request));
        loaders.push_back(std::move(l));
    };
    // Each client uploads its own data and asks for its neighbours' at once.
    for (int i = 0; i < kClients; ++i) {
        const std::string id = "player" + std::to_string(i), next = "player" + std::to_string((i + 1) % kClients);
        start(HttpRequest(url("/appScripts/live/submitFriendData.php"), HttpMethod::POST,
                          {{"fbID", id}, {"rank", std::to_string(1 + i % 36)}, {"themeScores", "3,10|7,2"}}));
        start(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST, {{"friendIDs", id + "," + next}}));
    }
    pumpUntil(ended, 2 * kClients);
    EXPECT_EQ(ended, 2 * kClients);
    EXPECT_TRUE(statuses.empty()) << statuses.size() << " failed, the first with status "
                                  << (statuses.empty() ? 0 : statuses[0]);

    std::string ids;
    for (int i = 0; i < kClients; ++i) ids += (i ? ",player" : "player") + std::to_string(i);
    auto r = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST, {{"friendIDs", ids}}));
    ASSERT_TRUE(r.completed) << r.error.status;
    auto list = json::parse(r.body);
    ASSERT_TRUE(list && list->is_array());
    EXPECT_EQ(list->size(), std::size_t(kClients));
}

// A client that sends its request a byte at a time and never ends it, until
// told to stop (or after a bound of its own).
class SlowClient {
public:
    explicit SlowClient(int port) {
        _fd = test::connectLoopback(port);
        connected = _fd >= 0;
        const std::string head = "GET /devSocial/me?identity=501 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        if (connected) send(_fd, head.data(), head.size(), MSG_NOSIGNAL);
    }
    ~SlowClient() { close(_fd); }
    // One more byte of the never-ending header; false once the server has
    // closed the connection.
    bool trickle() { return send(_fd, "z", 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1; }
    bool connected = false;

private:
    int _fd = -1;
};

TEST_F(ServerLoad, ClientsThatSendSlowlyHoldUpNoOtherClient) {
    // More slow clients than the server once had workers in all.
    constexpr int kSlow = 80;
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<SlowClient>(server.port()));
        ASSERT_TRUE(slow.back()->connected);
    }
    // They keep sending, well within the server's read timeout, until the
    // others are served (at most 40 s).
    std::atomic<bool> stop{false};
    std::atomic<int> dropped{0};
    std::thread trickler([&] {
        const auto bound = Clock::now() + std::chrono::seconds(40);
        while (!stop && Clock::now() < bound) {
            int closed = 0;
            for (auto& c : slow) closed += !c->trickle();
            dropped = closed;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        stop = true;
    });
    constexpr int kOthers = 20;
    std::vector<std::unique_ptr<HttpLoader>> loaders;
    int ended = 0, answered = 0;
    for (int i = 0; i < kOthers; ++i) {
        auto l = std::make_unique<HttpLoader>();
        l->complete.connect([&](const std::string&) { ++ended, ++answered; });
        l->ioError.connect([&](const HttpError&) { ++ended; });
        l->load(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST, {{"friendIDs", "x"}}));
        loaders.push_back(std::move(l));
    }
    pumpUntil(ended, kOthers);
    // Served while every slow client was still sending.
    const bool slowStillSending = !stop;
    stop = true;
    trickler.join();
    EXPECT_EQ(answered, kOthers);
    EXPECT_TRUE(slowStillSending) << "the others were answered only after the slow clients gave up";
    EXPECT_EQ(dropped.load(), 0) << "a slow client that kept sending was dropped";
}

}  // namespace
}  // namespace zt
