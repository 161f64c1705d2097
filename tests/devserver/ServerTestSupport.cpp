/*
 * Gives the server tests their database, their running server and two ways to reach it. The
 * fixture writes the content file first and then starts the server on that path. Tests then either
 * open a bare socket and handle the bytes themselves, or hand a request to the loader, which turns
 * its callbacks into one returned result.
 */
#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "platform/net/Http.h"

namespace zt::test {

// The caller owns the returned descriptor and must close it. It is a blocking socket, so a plain
// recv waits until data comes or the peer closes.
int connectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void writeTinyContentDb(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Position order differs from id order: category 3 has pos 1, category 7 pos 2. Question 31 is
    // locked, and 32 is newest yet has enabled 0. Decoded, a topFive entry such as Tea%7C31%2C
    // reads "Tea|31,".
    const char* sql = R"(
        CREATE TABLE themes (id INTEGER PRIMARY KEY, pos INTEGER, title TEXT, coinCost INTEGER,
                             locked INTEGER, enabled INTEGER, timestamp TEXT);
        CREATE TABLE questions (id INTEGER PRIMARY KEY, themeID INTEGER, pos INTEGER, question TEXT,
                                topFive TEXT, otherAnswers TEXT, coinCost INTEGER, locked INTEGER,
                                enabled INTEGER, timestamp TEXT);
        CREATE TABLE surveyQuestions (id INTEGER PRIMARY KEY, question TEXT, otherAnswers TEXT,
                                      enabled INTEGER, timestamp TEXT);
        INSERT INTO themes VALUES (7, 2, 'At%20Home', 0, 1, 1, '2026-01-02 10:00:00');
        INSERT INTO themes VALUES (3, 1, 'Food%20%26%20Drink', 0, 0, 1, '2026-01-01 09:00:00');
        INSERT INTO questions VALUES (30, 3, 1, 'Name%20a%20hot%20drink',
            'Tea%7C31%2CCoffee%7C25%2CCocoa%7C12%2CSoup%7C8%2CMilk%7C5', 'Juice%2CWater', 0, 0, 1,
            '2026-01-01 09:00:00');
        INSERT INTO questions VALUES (31, 3, 2, 'Name%20a%20fruit',
            'Apple%7C30%2CBanana%7C20%2CPear%7C10%2CPlum%7C5%2CKiwi%7C4', 'Bread', 0, 1, 1,
            '2026-02-01 09:00:00');
        INSERT INTO questions VALUES (32, 7, 1, 'Name%20a%20room',
            'Kitchen%7C40%2CBedroom%7C20%2CBathroom%7C10%2CHall%7C5%2CAttic%7C2', 'Moon', 0, 0, 0,
            '2026-03-01 09:00:00');
    )";
    char* err = nullptr;
    // EXPECT, unlike ASSERT, carries on after a failure, so the message is still freed and the
    // database closed.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

FetchResult fetch(const HttpRequest& request) {
    FetchResult r;
    HttpLoader loader;
    // Both handlers write to r by reference, so they are connected before load and r is declared
    // before the loader.
    loader.complete.connect([&](const std::string& body) {
        r.completed = true;
        r.body = body;
    });
    loader.ioError.connect([&](const HttpError& e) {
        r.failed = true;
        r.error = e;
    });
    loader.load(request);
    // Bounded by wall time, not by rounds: a pump returns early whenever data
    // arrives, and a 32 MiB reply on a busy machine can take many seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!r.completed && !r.failed && std::chrono::steady_clock::now() < deadline) Http::waitAndPump(10);
    // On a timeout both flags stay false and the test fails here, but the caller still gets r.
    EXPECT_TRUE(r.completed || r.failed) << "no answer from " << request.url;
    return r;
}

void ServerFixture::SetUp() {
    writeTinyContentDb(dir.path() / "content.db");
    // A derived fixture that needs files in the data folder writes them before calling this. A
    // failed start skips the test body.
    ASSERT_TRUE(server.start({0, dir.path() / "content.db", dir.path() / "data"}));
}

}  // namespace zt::test
