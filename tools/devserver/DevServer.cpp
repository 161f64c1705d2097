#include "DevServer.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "ContentService.h"
#include "FriendDataService.h"
#include "MultiplayerService.h"
#include "RouteTable.h"
#include "SocialService.h"
#include "SurveyService.h"
#include "platform/util/Log.h"

namespace zt::dev {
namespace {
// Connections served at once; a thread is started only when every running
// one is busy, and stays for the next connection.
constexpr std::size_t kMaxWorkers = 512;
// How long a client may keep the server waiting for the start of its
// request, for each next piece of it, and for taking each piece of the reply.
constexpr time_t kIdleSeconds = 5;
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kWriteTimeoutSeconds = 2;
// Connections the system accepts before the server takes them.
constexpr int kListenQueue = 1024;

// Each connection on a worker of its own, up to kMaxWorkers: a client that
// is slow to send or to read holds only its own worker and never queues
// another client behind it. Connections still queued when the server stops
// are served (and closed) before the workers end.
class ConnectionWorkers : public httplib::TaskQueue {
public:
    explicit ConnectionWorkers(std::size_t max) : _max(max) {}
    ~ConnectionWorkers() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard<std::mutex> hold(_lock);
        _jobs.push_back(std::move(fn));
        if (_jobs.size() > _idle && _threads.size() < _max) {
            try {
                _threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had now: the connection waits for a worker.
                ZT_TRACE("DevServer.enqueue", "no new worker; ", _threads.size(), " serve the connections");
            }
        }
        _wake.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& t : _threads) t.join();
        _threads.clear();
    }

private:
    void work() {
        std::unique_lock<std::mutex> hold(_lock);
        for (;;) {
            ++_idle;
            _wake.wait(hold, [this] { return _stopping || !_jobs.empty(); });
            --_idle;
            if (_jobs.empty()) return;
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            hold.unlock();
            job();
            hold.lock();
        }
    }

    const std::size_t _max;
    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};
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
    _server->set_keep_alive_timeout(kIdleSeconds);
    // Requests are served side by side, each on a worker of its own: a
    // client that connects and sends nothing, or sends or reads slowly,
    // holds its own worker only, and the others go on answering. Every
    // service opens its own SQLite connection per request (which waits for
    // a lock, see SqliteDb) or holds its own lock.
    _server->new_task_queue = [] { return new ConnectionWorkers(kMaxWorkers); };
    _server->set_read_timeout(kReadTimeoutSeconds, 0);
    _server->set_write_timeout(kWriteTimeoutSeconds, 0);
    // Address reuse for quick restarts, but no shared ports: a second server
    // on a taken port fails instead of splitting the requests.
    auto listening = std::make_shared<int>(-1);
    _server->set_socket_options([listening](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = sock;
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
    // The library listens with a queue of a few connections only; clients
    // that arrive together would wait for their connect to be retried.
    if (port > 0 && *listening >= 0) ::listen(*listening, kListenQueue);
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
