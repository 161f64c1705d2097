#pragma once
// One HTTP request as the game describes it.
#include <string>

#include "platform/net/UrlVariables.h"

namespace zt {

enum class HttpMethod { GET, POST };

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::GET;
    // GET: appended to the query; POST: the URL-encoded form body.
    UrlVariables variables;
    // The request must reach the server at most once: the transport sends
    // it on a connection of its own and never resends it by itself (a
    // reused connection that dies would otherwise carry a second copy on a
    // new one). For requests that change something on the server.
    bool once = false;

    HttpRequest() = default;
    HttpRequest(std::string u, HttpMethod m = HttpMethod::GET, UrlVariables v = {})
        : url(std::move(u)), method(m), variables(std::move(v)) {}
};

// Why a request ended without a reply. `status` is the HTTP status when the
// server answered with one outside 2xx, else 0.
struct HttpError {
    int status = 0;
    std::string message;
};

}  // namespace zt
