#pragma once
// The development server: answers on 127.0.0.1 as the game's server does
// (content, friend data, the development social backend). Runs on its own
// threads; start() returns once it listens. Stopped by stop() or destruction,
// so a test can hold one for its duration:
//
//     zt::dev::DevServer server({.contentDb = db, .dataDir = dir});
//     ASSERT_TRUE(server.running());
//     loader.load({server.baseUrl() + "/appScripts/live/getThemes.php"});
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace zt::dev {

class DevService;

struct DevServerOptions {
    int port = 0;  // 0: any free port
    std::filesystem::path contentDb;
    std::filesystem::path dataDir;
};

class DevServer {
public:
    DevServer();
    explicit DevServer(const DevServerOptions& options);  // starts at once
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and starts serving; false when the port is taken or
    // the data folder cannot be made.
    bool start(const DevServerOptions& options);
    void stop();

    bool running() const { return _port > 0; }
    int port() const { return _port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    std::unique_ptr<httplib::Server> _server;
    std::vector<std::unique_ptr<DevService>> _services;
    std::thread _thread;
    int _port = 0;
};

}  // namespace zt::dev
