/*
 * Checks how the development server starts, reports its address and stops, both as a separate
 * process and as an object inside the test. In each form the port is known once the server runs,
 * and requests go to the base URL built from it.
 */
#include "DevServerProcess.h"
#include "ServerTestSupport.h"
#include "platform/util/Json.h"

namespace zt {
namespace {

TEST(DevServerProcess, ReportsItsPortAnswersAndEndsWithItsOwner) {
    test::TempDir dir;
    test::writeTinyContentDb(dir.path() / "content.db");
    std::string base;
    {
        // The inner scope ends the process. The base URL is copied out first, so the same address
        // can be tried again afterwards.
        dev::DevServerProcess process(ZT_DEVSERVER_EXE, dir.path() / "content.db", dir.path() / "data");
        ASSERT_TRUE(process.running());
        base = process.baseUrl();
        auto r = test::fetch(HttpRequest(base + "/appScripts/live/getThemes.php"));
        ASSERT_TRUE(r.completed);
        EXPECT_EQ(json::parse(r.body)->size(), 2u);
    }
    EXPECT_TRUE(test::fetch(HttpRequest(base + "/appScripts/live/getThemes.php")).failed);
}

// A result of 0 means no usable port: another host, no digits, or a number above 65535 such as
// 99999.
TEST(DevServerProcess, PortLineIsReadStrictly) {
    struct Case {
        const char* line;
        int port;
    } cases[] = {{"listening on 127.0.0.1:8080", 8080}, {"listening on 127.0.0.1:54321\n", 54321},
                 {"listening on 0.0.0.0:80", 0},        {"listening on 127.0.0.1:", 0},
                 {"listening on 127.0.0.1:99999", 0},   {"error", 0}};
    for (const auto& c : cases) EXPECT_EQ(dev::DevServerProcess::portFromLine(c.line), c.port) << c.line;
}

TEST(DevServer, ATakenPortFailsToStartAndIsFreeAgainAfterStop) {
    test::TempDir dir;
    dev::DevServer a({0, dir.path() / "c.db", dir.path() / "data"});
    ASSERT_TRUE(a.running());
    int port = a.port();
    // Starts nothing by itself, so the same object can fail to start once and then succeed on the
    // same port.
    dev::DevServer b;
    EXPECT_FALSE(b.start({port, dir.path() / "c.db", dir.path() / "data"})) << "the port is taken";
    a.stop();
    EXPECT_TRUE(b.start({port, dir.path() / "c.db", dir.path() / "data"}));
    EXPECT_EQ(b.baseUrl(), "http://127.0.0.1:" + std::to_string(port));
}

}  // namespace
}  // namespace zt
