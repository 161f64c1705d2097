#include "RouteTable.h"

#include <httplib.h>

#include "platform/util/Json.h"
#include "platform/util/Log.h"

namespace zt::dev {

std::optional<std::string> RequestVars::optional(const std::string& name) const {
    if (!_request.has_param(name.c_str())) return std::nullopt;
    return _request.get_param_value(name.c_str());
}

std::string RequestVars::text(const std::string& name) const {
    auto v = optional(name);
    if (!v) throw BadRequest("missing variable " + name);
    return *v;
}

std::string RequestVars::nonEmpty(const std::string& name) const {
    auto v = text(name);
    if (v.empty()) throw BadRequest("empty variable " + name);
    return v;
}

int RequestVars::integer(const std::string& name) const {
    auto v = text(name);
    bool digits = !v.empty();
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(v[i])) || (i == 0 && v[i] == '-' && v.size() > 1))) digits = false;
    auto n = digits ? json::parseInt(v) : std::nullopt;
    if (!n) throw BadRequest("variable " + name + " is not a whole number");
    return *n;
}

std::string RequestVars::match(int group) const {
    if (group < 0 || std::size_t(group) >= _request.matches.size()) return {};
    return _request.matches[group].str();
}

std::string RequestVars::host() const { return _request.get_header_value("Host"); }

namespace {
httplib::Server::Handler wrap(std::string pattern, RouteTable::Handler handler) {
    return [pattern, handler](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        try {
            reply = handler(RequestVars(req));
        } catch (const BadRequest& e) {
            ZT_TRACE("DevServer.route", req.method, " ", req.path, ": 400 ", e.what());
            reply = Reply::error(400, e.what());
        } catch (const std::exception& e) {
            ZT_TRACE("DevServer.route", req.method, " ", req.path, ": 500 ", e.what());
            reply = Reply::error(500, "server error");
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
}
}  // namespace

void RouteTable::get(const std::string& pattern, Handler handler) {
    _server.Get(pattern.c_str(), wrap(pattern, std::move(handler)));
}

void RouteTable::post(const std::string& pattern, Handler handler) {
    _server.Post(pattern.c_str(), wrap(pattern, std::move(handler)));
}

}  // namespace zt::dev
