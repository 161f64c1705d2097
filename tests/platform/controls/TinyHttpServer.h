/*
 * The constructor opens the listening socket and starts a thread that serves connections one after
 * another. A test calls set for a path, hands url of the same path to the code that downloads, and
 * may change replies while the server runs, because the table is guarded by a mutex. The
 * destructor ends the loop and waits for the thread.
 */
#pragma once
// A very small HTTP server on 127.0.0.1 with a free port, for tests of things
// that download: it answers each GET with the reply set for its path (or 404)
// and closes the connection. Runs on its own thread until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zt::test {

class TinyHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
    };

    TinyHttpServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose; getsockname below reads back the port it chose, which url
        // needs.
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
        // The thread uses the members, so it must have ended before they are destroyed.
        _thread.join();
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
            std::string request;
            char buf[1024];
            // The headers may arrive in pieces, so the whole text so far is searched for the blank
            // line that ends them.
            while (request.find("\r\n\r\n") == std::string::npos) {
                auto n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            std::string path;
            auto sp = request.find(' ');
            // In "GET /a.png HTTP/1.1" the spaces are at 3 and 10, so substr(4, 6) gives "/a.png".
            // A query string stays part of the key.
            if (sp != std::string::npos) path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
            Reply reply{404, "text/plain", "not found"};
            {
                // Copying the reply under the lock keeps a slow send from holding up set.
                std::lock_guard lock(_mutex);
                if (auto it = _replies.find(path); it != _replies.end()) reply = it->second;
            }
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " +
                              reply.contentType + "\r\nContent-Length: " +
                              std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                              reply.body;
            std::size_t sent = 0;
            while (sent < out.size()) {
                // send may take just part of the data, hence the loop. With MSG_NOSIGNAL a client
                // that has gone away causes an error here instead of a SIGPIPE that could end the
                // test program.
                auto n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }

    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::thread _thread;
};

}  // namespace zt::test
