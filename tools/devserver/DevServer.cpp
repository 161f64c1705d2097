#include "DevServer.h"

#include <httplib.h>

#include <atomic>

#include "ContentService.h"
#include "FriendDataService.h"
#include "MultiplayerService.h"
#include "RouteTable.h"
#include "SocialService.h"
#include "SurveyService.h"
#include "platform/util/Log.h"

namespace zt::dev {
namespace {
constexpr std::size_t kWorkers = 64;
constexpr time_t kReadTimeoutSeconds = 2;
}  // namespace

DevServer::DevServer() = default;
DevServer::DevServer(const DevServerOptions& options) { start(options); }
DevServer::~DevServer() { stop(); }

bool DevServer::start(const DevServerOptions& options) {
    stop();
    std::error_code ec;
    if (!options.dataDir.empty()) std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        ZT_TRACE("DevServer.start", "cannot make the data folder \"", options.dataDir.string(), "\"");
        return false;
    }
    if (!std::filesystem::exists(options.contentDb))
        ZT_TRACE("DevServer.start", "no content database at \"", options.contentDb.string(),
                 "\"; content paths answer 500");

    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(1024 * 1024);
    // One request per connection: a stop never waits for an idle keep-alive.
    _server->set_keep_alive_max_count(1);
    // Requests are served side by side, each on a worker of its own: a
    // client that connects and sends nothing holds one worker for at most
    // the read timeout, and the others go on answering. Every service opens
    // its own SQLite connection per request (serialised by SQLite, with a
    // busy timeout) or holds its own lock.
    _server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    _server->set_read_timeout(kReadTimeoutSeconds, 0);
    // Address reuse for quick restarts, but no shared ports: a second server
    // on a taken port fails instead of splitting the requests.
    _server->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    _services.push_back(std::make_unique<ContentService>(options.contentDb));
    _services.push_back(std::make_unique<FriendDataService>(options.dataDir));
    _services.push_back(std::make_unique<SocialService>(options.dataDir));
    _services.push_back(std::make_unique<MultiplayerService>(options.dataDir, options.contentDb));
    _services.push_back(std::make_unique<SurveyService>(options.contentDb, options.dataDir));
    RouteTable routes(*_server);
    for (auto& s : _services) s->addRoutes(routes);

    const char* host = "127.0.0.1";
    int port = options.port;
    if (port == 0) {
        port = _server->bind_to_any_port(host);
    } else if (!_server->bind_to_port(host, port)) {
        port = -1;
    }
    if (port <= 0) {
        ZT_TRACE("DevServer.start", "cannot listen on ", host, ":", options.port);
        _server.reset();
        _services.clear();
        return false;
    }
    _port = port;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([s = _server.get(), ended] {
        s->listen_after_bind();
        *ended = true;
    });
    // Wait until the accept loop runs: a stop() before that would be lost.
    while (!_server->is_running() && !*ended) std::this_thread::yield();
    if (*ended) {
        stop();
        return false;
    }
    return true;
}

void DevServer::stop() {
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _services.clear();
    _port = 0;
}

}  // namespace zt::dev
