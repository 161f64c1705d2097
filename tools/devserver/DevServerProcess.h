#pragma once
// The development server as a child process (for runs of the real game
// binary): starts the executable on a free port, reads the port from its
// first line, and ends it on destruction.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace zt::dev {

class DevServerProcess {
public:
    DevServerProcess(const std::filesystem::path& executable, const std::filesystem::path& contentDb,
                     const std::filesystem::path& dataDir);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool running() const { return _port > 0; }
    int port() const { return _port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Reads "listening on 127.0.0.1:PORT"; 0 for any other text.
    static int portFromLine(const std::string& line);

private:
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace zt::dev
