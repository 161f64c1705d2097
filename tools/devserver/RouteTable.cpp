/*
 * Reads the variables of one request and wraps each service's handler for the HTTP library. A GET
 * or POST goes through the wrapper, which checks the encoding, calls the handler with a
 * RequestVars over the request and copies the Reply out. The readers refuse bad input by throwing
 * BadRequest, so a handler should read its variables before it changes anything.
 */
#include "RouteTable.h"

#include <httplib.h>

#include "platform/util/Json.h"
#include "platform/util/Log.h"
#include "platform/util/Text.h"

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
    // The characters are checked before parseInt sees them: "-12" passes, while "", "-", "+5",
    // "1.5" and " 7" are refused. A number parseInt cannot take gives the same 400.
    auto v = text(name);
    bool digits = !v.empty();
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(v[i])) || (i == 0 && v[i] == '-' && v.size() > 1))) digits = false;
    auto n = digits ? json::parseInt(v) : std::nullopt;
    if (!n) throw BadRequest("variable " + name + " is not a whole number");
    return *n;
}

// Group 0 is the whole match. A group outside the pattern gives an empty text, not an exception.
std::string RequestVars::match(int group) const {
    if (group < 0 || std::size_t(group) >= _request.matches.size()) return {};
    return _request.matches[group].str();
}

std::string RequestVars::host() const {
    return "127.0.0.1:" + std::to_string(_request.local_port);
}

// `max` counts input bytes, not output: a newline becomes the four characters \x0a. The backslash
// is escaped too, so a literal "\x0a" in a request cannot pass for an escaped byte.
std::string forTrace(std::string_view text, std::size_t max) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (text.size() > max) out += "...";
    return out;
}

namespace {
bool validUtf8(std::string_view s) { return text::encodeUtf8(text::decodeUtf8(s)) == s; }

// Every variable of a request is text: bytes that are not UTF-8 are refused
// before any service stores or echoes them.
void checkUtf8(const httplib::Request& req) {
    if (!validUtf8(req.path)) throw BadRequest("the path is not UTF-8");
    for (const auto& [name, value] : req.params)
        if (!validUtf8(name) || !validUtf8(value)) throw BadRequest("a variable is not UTF-8");
}

httplib::Server::Handler wrap(std::string pattern, RouteTable::Handler handler) {
    return [pattern, handler](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        try {
            checkUtf8(req);
            // BadRequest is itself a std::exception, so its catch must stay first or bad input
            // would answer 500. Its message goes to the client; that of other exceptions goes only
            // to the trace.
            reply = handler(RequestVars(req));
        } catch (const BadRequest& e) {
            ZT_TRACE("DevServer.route", req.method, " ", forTrace(req.path), ": 400 ", forTrace(e.what()));
            reply = Reply::error(400, e.what());
        } catch (const std::exception& e) {
            ZT_TRACE("DevServer.route", req.method, " ", forTrace(req.path), ": 500 ", forTrace(e.what()));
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
