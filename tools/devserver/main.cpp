// zentorra-devserver: the game's server for development and tests, on
// 127.0.0.1 only.
//   zentorra-devserver --port N --content FILE.db --data DIR
// Port 0 picks a free port. The first line on stdout is
// "listening on 127.0.0.1:PORT". Ends on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <pthread.h>

#include "DevServer.h"
#include "SettingsDefaults.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Settings.h"
#include "platform/util/Json.h"
#include "utils/Encode.h"

int main(int argc, char** argv) {
    zt::dev::DevServerOptions options;
    options.dataDir = "devserver-data";
    bool help = false;

    zt::CommandLine cmd;
    cmd.addOption("--port", "N", "port on 127.0.0.1 (0: any free port)", [&](const std::string& v) {
        auto n = zt::json::parseInt(v);
        if (!n || *n < 0 || *n > 65535 || v.find('.') != std::string::npos)
            return std::optional<std::string>("--port needs a number from 0 to 65535");
        options.port = *n;
        return zt::CommandLine::ok();
    });
    cmd.addOption("--content", "FILE.db", "the content database", [&](const std::string& v) {
        options.contentDb = v;
        return zt::CommandLine::ok();
    });
    cmd.addOption("--data", "DIR", "folder for friend data and people", [&](const std::string& v) {
        options.dataDir = v;
        return zt::CommandLine::ok();
    });
    cmd.addFlag("--help", "show this help", [&] { help = true; });
    if (auto error = cmd.parse(argc, argv)) {
        std::cerr << *error << "\n" << cmd.usage("zentorra-devserver");
        return 2;
    }
    if (help) {
        std::cout << cmd.usage("zentorra-devserver");
        return 0;
    }

    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Player ids arrive scrambled with the game's key (its default, or the
    // same ZT_SETTING_SCRAMBLERKEY as the game's); the server reads them.
    zt::Settings settings(zt::game::settingsDefaults());
    zt::game::Encode::setKey(settings.get("scramblerKey"));

    zt::dev::DevServer server;
    if (!server.start(options)) return 1;
    std::cout << "listening on 127.0.0.1:" << server.port() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
