// The loader's behaviour that needs no answering server: no server address,
// a server that accepts and never answers, a port where nobody listens.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/Http.h"
#include "platform/net/HttpLoader.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

struct Outcomes {
    int completes = 0, errors = 0;
    HttpError lastError;
    void watch(HttpLoader& l) {
        l.complete.connect([this](const std::string&) { ++completes; });
        l.ioError.connect([this](const HttpError& e) {
            ++errors;
            lastError = e;
        });
    }
};

// A listening socket on 127.0.0.1 that accepts connections and never writes.
class SilentServer {
public:
    SilentServer() {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(_listen, 4);
        socklen_t len = sizeof a;
        getsockname(_listen, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        fcntl(_listen, F_SETFL, O_NONBLOCK);
    }
    ~SilentServer() {
        if (_peer >= 0) ::close(_peer);
        ::close(_listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/appScripts/live/getThemes.php"; }
    bool tryAccept() {
        if (_peer < 0) _peer = accept(_listen, nullptr, nullptr);
        return _peer >= 0;
    }
    // True when the client closed its end (the read sees the end of the stream).
    bool peerClosed(int waitMs) {
        char buf[4096];
        for (;;) {
            pollfd p{_peer, POLLIN, 0};
            if (poll(&p, 1, waitMs) <= 0) return false;
            ssize_t n = read(_peer, buf, sizeof buf);  // the request itself comes first
            if (n <= 0) return n == 0;
        }
    }

private:
    int _listen = -1, _peer = -1, _port = 0;
};

void pumpUntil(const std::function<bool()>& done, int rounds = 500) {
    for (int i = 0; i < rounds && !done(); ++i) Http::waitAndPump(10);
}

TEST(HttpLoaderOffline, EmptyServerAddressFailsOnTheNextPumpWithATraceLine) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    for (auto method : {HttpMethod::GET, HttpMethod::POST}) {
        HttpLoader loader;
        Outcomes seen;
        seen.watch(loader);
        lines.clear();
        loader.load(HttpRequest("/appScripts/live/getThemes.php", method, {{"usersNewestQuestionID", "4"}}));
        EXPECT_EQ(seen.errors, 0) << "must not fail inside load()";
        EXPECT_FALSE(lines.empty());
        Http::pump();
        EXPECT_EQ(seen.errors, 1);
        EXPECT_EQ(seen.completes, 0);
        EXPECT_EQ(seen.lastError.status, 0);
        Http::pump();
        EXPECT_EQ(seen.errors, 1) << "exactly one event";
    }
    log::setHook(nullptr);
}

TEST(HttpLoaderOffline, AddressesWithoutAServerAreNeverSent) {
    for (const char* url : {"", "/path", "http://", "http:///path", "ftp://127.0.0.1/x", "file:///etc/passwd",
                            "127.0.0.1:80/x"}) {
        HttpLoader loader;
        Outcomes seen;
        seen.watch(loader);
        loader.load(HttpRequest(url));
        EXPECT_EQ(Http::activeCount(), 0u) << url;
        Http::pump();
        EXPECT_EQ(seen.errors, 1) << url;
    }
}

TEST(HttpLoaderOffline, TraceLinesNameOnlyTheSchemeAndHost) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/api.php?action=getGames&playerID=Secret", "http://h"},
        {"http://h/a.php", "http://h"},
        {"https://user:pass@example.test:8443/x/y?z=1", "https://example.test:8443"},
        {"http://127.0.0.1:8080/friendPicture/100002.png", "http://127.0.0.1:8080"},
        {"http://a:b@c@h?q", "http://h"},
        {"/friendPicture/100002.png", "(an address without a server)"},
        {"", "(an address without a server)"},
    };
    for (auto [url, traced] : cases) EXPECT_EQ(HttpLoader::describe(url), traced) << url;
}

TEST(HttpLoaderOffline, ASecureRequestFollowsOnlySecureRedirects) {
    EXPECT_STREQ(HttpLoader::redirectProtocols("https://example.test/api.php"), "https");
    EXPECT_STREQ(HttpLoader::redirectProtocols("http://127.0.0.1:8080/api.php"), "http,https");
}

TEST(HttpLoaderOffline, CloseBeforeTheReplyCancelsCleanlyAndSendsNothing) {
    SilentServer server;
    HttpLoader loader;
    Outcomes seen;
    seen.watch(loader);
    loader.load(HttpRequest(server.url()));
    EXPECT_TRUE(loader.loading());
    pumpUntil([&] { return server.tryAccept(); });
    ASSERT_TRUE(server.tryAccept()) << "the request never reached the server";
    loader.close();
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(Http::activeCount(), 0u);
    EXPECT_TRUE(server.peerClosed(5000)) << "the connection was left open";
    for (int i = 0; i < 5; ++i) Http::pump();
    EXPECT_EQ(seen.completes + seen.errors, 0);
}

TEST(HttpLoaderOffline, DestroyingALoaderInFlightLetsGoOfTheTransfer) {
    SilentServer server;
    {
        HttpLoader loader;
        loader.complete.connect([](const std::string&) { ADD_FAILURE() << "event after destruction"; });
        loader.ioError.connect([](const HttpError&) { ADD_FAILURE() << "event after destruction"; });
        loader.load(HttpRequest(server.url(), HttpMethod::POST, {{"friendIDs", ""}}));
        pumpUntil([&] { return server.tryAccept(); });
    }
    EXPECT_EQ(Http::activeCount(), 0u);
    ASSERT_TRUE(server.tryAccept());
    EXPECT_TRUE(server.peerClosed(5000));
    for (int i = 0; i < 5; ++i) Http::pump();
}

TEST(HttpLoaderOffline, NobodyListeningIsAnIoError) {
    int port;
    {
        SilentServer probe;  // take a free port, then free it again
        port = std::stoi(probe.url().substr(std::string("http://127.0.0.1:").size()));
    }
    HttpLoader loader;
    Outcomes seen;
    seen.watch(loader);
    loader.load(HttpRequest("http://127.0.0.1:" + std::to_string(port) + "/x"));
    pumpUntil([&] { return seen.errors + seen.completes > 0; });
    EXPECT_EQ(seen.errors, 1);
    EXPECT_EQ(seen.lastError.status, 0);
    EXPECT_EQ(Http::activeCount(), 0u);
}

}  // namespace
}  // namespace zt
