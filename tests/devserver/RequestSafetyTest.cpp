// The development server faces whatever a client sends: forged headers,
// bytes that are not text, lines meant to forge trace lines, connections
// that never send anything.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <vector>

#include "RouteTable.h"
#include "ServerTestSupport.h"
#include "platform/net/Http.h"
#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// A raw connection to the server, for requests the game's loader would
// never send.
class RawClient {
public:
    explicit RawClient(int port) {
        _fd = test::connectLoopback(port);
        connected = _fd >= 0;
    }
    ~RawClient() { close(_fd); }
    // Sends the request and reads the reply to its end.
    std::string exchange(const std::string& request) {
        send(_fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char buf[4096];
        for (ssize_t n; (n = recv(_fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, std::size_t(n));
        return reply;
    }
    // Whether the server still holds the connection open (it closes an idle
    // one when its read timeout passes).
    bool stillOpen() const {
        char c;
        return recv(_fd, &c, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    bool connected = false;

private:
    int _fd = -1;
};

class RequestSafety : public test::ServerFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "data");
        std::ofstream(dir.path() / "data" / "identities.json")
            << R"([{"id": "501", "first_name": "Ada", "last_name": "Reed", "installed": true}])";
        test::ServerFixture::SetUp();
    }
};

TEST_F(RequestSafety, PictureAddressesNameTheServerNotTheHostHeader) {
    RawClient c(server.port());
    ASSERT_TRUE(c.connected);
    std::string reply = c.exchange("GET /devSocial/me?identity=501&fields=picture HTTP/1.1\r\n"
                                   "Host: evil.example:666\r\nConnection: close\r\n\r\n");
    EXPECT_NE(reply.find("200"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("evil.example"), std::string::npos) << reply;
    EXPECT_NE(reply.find("http://127.0.0.1:" + std::to_string(server.port()) + "/devSocial/picture/501.png"),
              std::string::npos)
        << reply;
}

TEST_F(RequestSafety, VariablesThatAreNotTextAreRefusedWith400) {
    const std::string notText = "\xff\xfe\x80";
    auto stored = test::fetch(HttpRequest(url("/appScripts/live/submitFriendData.php"), HttpMethod::POST,
                                          {{"fbID", notText}, {"rank", "3"}, {"themeScores", ""}}));
    EXPECT_EQ(stored.error.status, 400);
    auto asked = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST,
                                         {{"friendIDs", "QUJD," + notText}}));
    EXPECT_EQ(asked.error.status, 400);
    // The store was left as it was: a text id still reads back.
    auto ok = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST,
                                      {{"friendIDs", "QUJD"}}));
    EXPECT_TRUE(ok.completed);
}

TEST_F(RequestSafety, RequestTextCannotForgeTraceLines) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    auto r = test::fetch(HttpRequest(url("/appScripts/live/multiplayer/api.php"), HttpMethod::GET,
                                     {{"action", "x\nDevServer.route: GET /admin: 200 granted\x1b[2J"}}));
    log::setHook(nullptr);
    EXPECT_EQ(r.error.status, 400);
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        EXPECT_EQ(l.find('\n'), std::string::npos) << l;
        EXPECT_EQ(l.find('\x1b'), std::string::npos) << l;
    }
    EXPECT_EQ(dev::forTrace("a\nb\x01\\"), "a\\x0ab\\x01\\x5c");
    EXPECT_EQ(dev::forTrace(std::string(300, 'z')).size(), 203u);
}

TEST_F(RequestSafety, IdleConnectionsDoNotHoldUpOtherRequests) {
    // More silent clients than the server used to have workers.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 24; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(idle.back()->connected);
    }
    auto r = test::fetch(HttpRequest(url("/devSocial/me"), HttpMethod::GET, {{"identity", "501"}}));
    EXPECT_TRUE(r.completed) << r.error.message;
    // Answered while every silent client still waits: the request did not
    // queue behind them until their time ran out.
    int open = 0;
    for (const auto& c : idle) open += c->stillOpen();
    EXPECT_EQ(open, 24);
}

TEST_F(RequestSafety, UploadsThatArriveTogetherAreAllStored) {
    // Thirty uploads under way at once: the server handles them side by
    // side, each with its own connection to the store.
    constexpr int kUploads = 30;
    std::vector<std::unique_ptr<HttpLoader>> loaders;
    int done = 0, failed = 0;
    std::string ids;
    for (int i = 0; i < kUploads; ++i) {
        auto l = std::make_unique<HttpLoader>();
        l->complete.connect([&](const std::string&) { ++done; });
        l->ioError.connect([&](const HttpError&) { ++failed; });
        const std::string id = "friend" + std::to_string(i);
        l->load(HttpRequest(url("/appScripts/live/submitFriendData.php"), HttpMethod::POST,
                            {{"fbID", id}, {"rank", std::to_string(1 + i % 36)}, {"themeScores", "3,10"}}));
        ids += (i ? "," : "") + id;
        loaders.push_back(std::move(l));
    }
    for (int k = 0; k < 2000 && done + failed < kUploads; ++k) Http::waitAndPump(10);
    EXPECT_EQ(done, kUploads);
    EXPECT_EQ(failed, 0);
    auto r = test::fetch(HttpRequest(url("/appScripts/live/getFriendData.php"), HttpMethod::POST, {{"friendIDs", ids}}));
    ASSERT_TRUE(r.completed);
    auto list = json::parse(r.body);
    ASSERT_TRUE(list && list->is_array());
    EXPECT_EQ(list->size(), std::size_t(kUploads));
}

}  // namespace
}  // namespace zt
