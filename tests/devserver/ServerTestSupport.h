#pragma once
// Shared by the development-server tests: a tiny content database with the
// packaged database's tables, a running server over it, and a blocking fetch
// through the game's own HTTP loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "DevServer.h"
#include "platform/net/HttpLoader.h"
#include "support/TestSupport.h"

namespace zt::test {

// Writes a content database: categories 3 and 7, questions 30, 31 and 32
// (32 the most recently changed), texts percent-encoded as at rest.
void writeTinyContentDb(const std::filesystem::path& file);

struct FetchResult {
    bool completed = false;
    bool failed = false;
    std::string body;
    HttpError error;
};

// Loads the request and pumps until it ends (a guard of some seconds keeps
// a broken server from hanging the run; it is not a timing check).
FetchResult fetch(const HttpRequest& request);

// A TCP connection to the server's port on 127.0.0.1, for requests the
// game's loader would never send; -1 when it cannot be made.
int connectLoopback(int port);

// A server over a fresh tiny content database and data folder.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    TempDir dir;
    dev::DevServer server;
};

}  // namespace zt::test
