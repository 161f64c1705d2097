#pragma once
// A very small HTTP server on 127.0.0.1 with a free port, for tests of things
// that download: it answers each GET with the reply set for its path (or 404)
// and closes the connection, or keeps it open for the next request when told
// to. A reply marked `lost` reads the request and drops the connection
// without answering. It counts the requests it received by path. Serves each
// connection on a thread of its own until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zt::test {

class TinyHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        bool lost = false;
    };

    TinyHttpServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        _stop = true;
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();  // no connection is added after this
        for (int c : _clients) ::shutdown(c, SHUT_RDWR);
        for (auto& t : _serving) t.join();
        for (int c : _clients) ::close(c);
    }

    void keepAlive(bool on) { _keepAlive = on; }
    int received(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _received[path];
    }

    void set(const std::string& path, Reply reply) {
        std::lock_guard lock(_mutex);
        _replies[path] = std::move(reply);
    }
    // Nothing is put between port and path, so path needs its leading slash, just like the key
    // given to set.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    void serve() {
        while (!_stop) {
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) return;
            std::lock_guard lock(_mutex);
            _clients.push_back(c);
            _serving.emplace_back([this, c] {
                std::string request;
                while (!_stop && answer(c, request)) {
                }
                ::shutdown(c, SHUT_RDWR);
            });
        }
    }
    // Reads one request and answers it; false when the connection is done.
    bool answer(int c, std::string& request) {
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            auto n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::string path;
        auto sp = request.find(' ');
        if (sp != std::string::npos) path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        if (auto q = path.find('?'); q != std::string::npos) path.erase(q);
        request.erase(0, request.find("\r\n\r\n") + 4);
        Reply reply{404, "text/plain", "not found"};
        {
            std::lock_guard lock(_mutex);
            ++_received[path];
            if (auto it = _replies.find(path); it != _replies.end()) reply = it->second;
        }
        if (reply.lost) return false;
        const bool keep = _keepAlive;
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                          "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                          (keep ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + reply.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            auto n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return keep;
    }

    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _keepAlive{false};
    std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::map<std::string, int> _received;
    std::vector<int> _clients;
    std::vector<std::thread> _serving;
    std::thread _thread;
};

}  // namespace zt::test
