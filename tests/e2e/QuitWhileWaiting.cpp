// Runs zentorra against a server that takes every connection and never
// answers, with the development social network, and passes when the run
// that quits while those requests wait exits 0 (under the sanitizers: with
// no use of a released object and no leak) after a social request was sent.
//
//   zt-quit-while-waiting ZENTORRA SCRIPT WORK_DIR ASSETS_DIR
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DriverSupport.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ZENTORRA SCRIPT WORK_DIR ASSETS_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = argv[3];
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "data");

    // Listening is enough: the kernel completes the connections, and nobody
    // ever reads or answers them while the game runs.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener, 64) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        std::perror("listen");
        return 2;
    }
    const std::string server = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    std::string output;
    const int rc = zt::e2e::runGame(
        zt::e2e::GameRun{argv[1], argv[4], work / "data", argv[2], work / "run.log", server,
                         {"ZT_SETTING_SOCIALBACKEND=dev", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}},
        output);

    // What the game sent: the connections still queued, read without waiting.
    bool askedSocial = false;
    for (int c; (c = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; close(c)) {
        char buf[2048];
        ssize_t n = recv(c, buf, sizeof buf - 1, 0);
        if (n > 0 && std::string(buf, std::size_t(n)).find("/devSocial/") != std::string::npos) askedSocial = true;
    }
    if (rc != 0) {
        std::fprintf(stderr, "%s\nzentorra did not exit 0 (exit %d)\n", output.c_str(), rc);
        return 1;
    }
    if (!askedSocial) {
        std::fprintf(stderr, "no social request was waiting when the run quit\n");
        return 1;
    }
    std::printf("quit cleanly with a social request waiting\n");
    return 0;
}
