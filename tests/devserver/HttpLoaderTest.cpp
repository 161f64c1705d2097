// The game's HTTP loader against real servers on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "ServerTestSupport.h"
#include "platform/net/Http.h"
#include "platform/app/Errors.h"
#include "platform/controls/TinyHttpServer.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

// A server that shows what it received and answers in odd ways on purpose.
class EchoServer {
public:
    // Routes are set up first, then the port is bound, then the listening thread starts. The port
    // is therefore known when the constructor returns, and a request sent before the thread
    // accepts waits in the socket's backlog.
    EchoServer() {
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json params = nlohmann::json::object();
            // Parameters arrive as a multimap, so a name sent twice would show only the last value
            // read.
            for (const auto& [k, v] : req.params) params[k] = v;
            nlohmann::json o = {{"method", req.method},
                                {"params", params},
                                {"body", req.body},
                                {"contentType", req.get_header_value("Content-Type")}};
            res.set_content(o.dump(), "application/json");
        };
        _server.Get("/echo", echo);
        _server.Post("/echo", echo);
        // The digits in the path become the reply's status, so /status/404 answers 404, here with
        // an empty JSON array as the body.
        _server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1].str());
            res.set_content("[]", "application/json");
        });
        _server.Get("/notJson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>Service Unavailable</html>", "text/html");
        });
        _server.Get("/big/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
        });
        // One request per connection: the server closes after each reply, so no request here
        // travels on a reused connection.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    // stop() makes the listening call return, which lets join() finish. Without the join,
    // destroying a running std::thread would end the whole program.
    ~EchoServer() {
        _server.stop();
        _thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

class HttpLoaderTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one has its own server and
    // port.
    EchoServer echo;
};

TEST_F(HttpLoaderTest, GetSendsVariablesInTheQuery) {
    // The values hold characters that mean something in a query: a bare + would be read as a
    // space, and a bare & would cut the note in two.
    auto r = test::fetch(HttpRequest(echo.url("/echo"), HttpMethod::GET,
                                     {{"action", "getGames"}, {"playerID", "Zm9v+Yg=="}, {"note", "a b&c"}}));
    ASSERT_TRUE(r.completed);
    auto seen = *json::parse(r.body);
    EXPECT_EQ(seen["method"], "GET");
    EXPECT_EQ(seen["params"]["action"], "getGames");
    EXPECT_EQ(seen["params"]["playerID"], "Zm9v+Yg==");
    EXPECT_EQ(seen["params"]["note"], "a b&c");
    EXPECT_EQ(seen["body"], "");
}

TEST_F(HttpLoaderTest, PostSendsVariablesAsAnHtmlForm) {
    auto r = test::fetch(HttpRequest(echo.url("/echo"), HttpMethod::POST,
                                     {{"fbID", "Zm9v+Yg=="}, {"rank", "7"}, {"themeScores", "3,120|7,0"}}));
    ASSERT_TRUE(r.completed);
    auto seen = *json::parse(r.body);
    EXPECT_EQ(seen["method"], "POST");
    EXPECT_EQ(seen["contentType"], "application/x-www-form-urlencoded");
    // The pairs keep the order given, and reserved characters are escaped: + becomes %2B, =
    // becomes %3D, a comma %2C and | becomes %7C. The next check shows that the server decodes
    // them back.
    EXPECT_EQ(seen["body"], "fbID=Zm9v%2BYg%3D%3D&rank=7&themeScores=3%2C120%7C7%2C0");
    EXPECT_EQ(seen["params"]["themeScores"], "3,120|7,0");
    // A POST with no variables is still a POST, with an empty form.
    auto empty = test::fetch(HttpRequest(echo.url("/echo"), HttpMethod::POST));
    ASSERT_TRUE(empty.completed);
    EXPECT_EQ((*json::parse(empty.body))["method"], "POST");
}

TEST_F(HttpLoaderTest, StatusOutside2xxIsAnIoError) {
    struct Case {
        int status;
        bool ok;
    } cases[] = {{200, true}, {204, true}, {404, false}, {500, false}, {503, false}};
    for (const auto& c : cases) {
        auto r = test::fetch(HttpRequest(echo.url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(r.completed, c.ok) << c.status;
        if (!c.ok) {
            EXPECT_EQ(r.error.status, c.status);
        }
    }
}

TEST_F(HttpLoaderTest, AReplyThatIsNotJsonCompletesAndTheParseSaysSo) {
    auto r = test::fetch(HttpRequest(echo.url("/notJson")));
    // Only the status decides whether a load completes, not the content type or the body. Parsing
    // then gives an empty optional rather than throwing.
    ASSERT_TRUE(r.completed);
    EXPECT_FALSE(json::parse(r.body).has_value());
}

TEST_F(HttpLoaderTest, RepliesOver32MiBAreIoErrors) {
    // The limit is inclusive: a body of exactly kMaxReplyBytes arrives whole, and one byte more
    // fails.
    auto atLimit = test::fetch(HttpRequest(echo.url("/big/" + std::to_string(Http::kMaxReplyBytes))));
    EXPECT_TRUE(atLimit.completed);
    EXPECT_EQ(atLimit.body.size(), Http::kMaxReplyBytes);
    auto over = test::fetch(HttpRequest(echo.url("/big/" + std::to_string(Http::kMaxReplyBytes + 1))));
    EXPECT_TRUE(over.failed);
}

TEST_F(HttpLoaderTest, ALoaderMayBeDestroyedOrReloadedInsideItsOwnHandler) {
    auto owned = std::make_unique<HttpLoader>();
    std::string got;
    // The handler uses body and its captures after the loader is gone, so both must outlive the
    // loader until the handler returns.
    owned->complete.connect([&](const std::string& body) {
        owned.reset();  // the owner lets go as soon as the reply is in
        got = body;
    });
    owned->load(HttpRequest(echo.url("/status/200")));
    // The number of pumps is bounded, so a reply that never comes fails the checks below instead
    // of hanging the test.
    for (int i = 0; i < 500 && owned; ++i) Http::waitAndPump(10);
    EXPECT_FALSE(owned);
    EXPECT_EQ(got, "[]");

    HttpLoader again;
    int completes = 0;
    again.complete.connect([&](const std::string&) {
        // Only the first completion loads again, from inside the handler, so the count must stop
        // at exactly two.
        if (++completes == 1) again.load(HttpRequest(echo.url("/status/200")));
    });
    again.load(HttpRequest(echo.url("/status/200")));
    for (int i = 0; i < 500 && completes < 2; ++i) Http::waitAndPump(10);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpLoaderTest, RequestsUnderWayAtOnceEachGetTheirOwnReply) {
    // Both requests use the same path and differ in method and "who", so swapped replies would
    // show.
    HttpLoader a, b;
    std::string ra, rb;
    a.complete.connect([&](const std::string& s) { ra = s; });
    b.complete.connect([&](const std::string& s) { rb = s; });
    a.load(HttpRequest(echo.url("/echo"), HttpMethod::GET, {{"who", "a"}}));
    b.load(HttpRequest(echo.url("/echo"), HttpMethod::POST, {{"who", "b"}}));
    // Both count as active before any pumping, so load() returns without waiting for its reply.
    EXPECT_EQ(Http::activeCount(), 2u);
    for (int i = 0; i < 500 && (ra.empty() || rb.empty()); ++i) Http::waitAndPump(10);
    EXPECT_EQ((*json::parse(ra))["params"]["who"], "a");
    EXPECT_EQ((*json::parse(rb))["params"]["who"], "b");
}

TEST_F(HttpLoaderTest, AThrowingHandlerGoesToTheUncaughtHandlerAndTheRunGoesOn) {
    std::vector<std::string> reported;
    setUncaughtHandler([&](std::exception_ptr e) { reported.push_back(describeUncaught(e)); });
    HttpLoader loader;
    loader.complete.connect([](const std::string&) { throw std::runtime_error("handler broke"); });
    loader.load(HttpRequest(echo.url("/status/200")));
    for (int i = 0; i < 500 && reported.empty(); ++i) Http::waitAndPump(10);
    // The handler holds a reference to the local vector, so it must be removed before the test
    // ends.
    setUncaughtHandler(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{"handler broke"});
    // A throw from the handler must still leave the loader finished, not stuck as loading.
    EXPECT_FALSE(loader.loading());
}

TEST(HttpLoaderOnceTest, ARequestThatMustNotRepeatReachesTheServerOnceWhenItsReplyIsLost) {
    // Connections stay open for the transport to reuse; "/lost" reads the
    // request and drops the connection: a reply lost on the way.
    test::TinyHttpServer server;
    server.keepAlive(true);
    server.set("/ok", {200, "text/plain", "OK"});
    server.set("/lost", {200, "text/plain", "", true});
    auto lose = [&](bool once) {
        // These requests come first so that an open connection is there when /lost is sent. A
        // failed ASSERT here leaves only the lambda, not the test.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(test::fetch(HttpRequest(server.url("/ok"))).completed);
        HttpRequest lost(server.url("/lost"), HttpMethod::GET, {{"action", "submitScore"}});
        lost.once = once;
        EXPECT_TRUE(test::fetch(lost).failed);
    };
    lose(false);
    // Without a resend seen here, the check on a once-only request would pass without proving
    // anything.
    ASSERT_GE(server.received("/lost"), 2) << "an ordinary request is resent by the transport; the case is real";
    // The server's count keeps growing, so the second round is judged by the difference: from 2 to
    // 3, for example.
    const int before = server.received("/lost");
    lose(true);
    EXPECT_EQ(server.received("/lost") - before, 1);
    EXPECT_EQ(Http::activeCount(), 0u);
}

}  // namespace
}  // namespace zt
