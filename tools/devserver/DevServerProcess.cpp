/*
 * Starts the server executable with its standard output on a pipe and blocks in the constructor
 * until a first line arrives, the output ends or the wait times out. The port read from that line
 * decides what running() says. The destructor ends the child even when no port was reported.
 */
#include "DevServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt::dev {

int DevServerProcess::portFromLine(const std::string& line) {
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) return 0;
    std::string rest = line.substr(prefix.size());
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
    auto n = json::parseInt(rest);
    return n && *n > 0 && *n < 65536 && rest.find('.') == std::string::npos ? *n : 0;
}

DevServerProcess::DevServerProcess(const std::filesystem::path& executable, const std::filesystem::path& contentDb,
                                   const std::filesystem::path& dataDir) {
    int out[2];
    if (pipe(out) != 0) return;
    _pid = fork();
    if (_pid < 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    if (_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string exe = executable.string(), db = contentDb.string(), data = dataDir.string();
        execl(exe.c_str(), exe.c_str(), "--port", "0", "--content", db.c_str(), "--data", data.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held this end, read() would see no end of file if the child died early.
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The first line comes as soon as the server listens; give up after 10 s.
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, std::size_t(n));
    }
    close(out[0]);
    _port = portFromLine(line.substr(0, line.find('\n')));
    if (!_port) ZT_TRACE("DevServerProcess.start", "the server did not report its port");
}

DevServerProcess::~DevServerProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    // Waits for the child to end and reaps it, so no zombie stays behind.
    waitpid(_pid, &status, 0);
}

}  // namespace zt::dev
