#pragma once
// The development server's routes, one service adding its own. A handler
// gets the request's variables (query and form body) and gives a reply; the
// table turns a missing or unreadable variable into a 400 before anything
// is stored.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace httplib {
class Server;
struct Request;
}

namespace zt::dev {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Reply json(std::string body) { return {200, std::move(body), "application/json"}; }
    static Reply text(std::string body) { return {200, std::move(body), "text/plain"}; }
    static Reply error(int status, std::string message) { return {status, std::move(message), "text/plain"}; }
};

// Thrown by the readers below; the table answers 400 with its message.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The variables of one request, read strictly.
class RequestVars {
public:
    explicit RequestVars(const httplib::Request& request) : _request(request) {}
    // The value of a variable that must be present (it may be empty).
    std::string text(const std::string& name) const;
    // A variable that must be present and not empty.
    std::string nonEmpty(const std::string& name) const;
    // A variable that must hold a decimal whole number (32-bit).
    int integer(const std::string& name) const;
    std::optional<std::string> optional(const std::string& name) const;
    // A captured part of the route's pattern (1 = the first group).
    std::string match(int group) const;
    // The server's own address as it listens ("127.0.0.1:PORT"), for the
    // addresses it hands out; never what a client wrote in its Host header.
    std::string host() const;

private:
    const httplib::Request& _request;
};

class RouteTable {
public:
    using Handler = std::function<Reply(const RequestVars&)>;

    explicit RouteTable(httplib::Server& server) : _server(server) {}
    // `pattern` is a regular expression over the path.
    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);

private:
    httplib::Server& _server;
};

// Text from a request made safe for one trace line: printable ASCII as it
// stands, every other byte as \xNN, cut at `max` bytes.
std::string forTrace(std::string_view text, std::size_t max = 200);

// A service of the development server adds its routes to the table.
class DevService {
public:
    virtual ~DevService() = default;
    virtual void addRoutes(RouteTable& routes) = 0;
};

}  // namespace zt::dev
