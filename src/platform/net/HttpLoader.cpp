/*
 * Turns a request into a configured libcurl handle, gives it to the shared engine and reports its
 * end through one of two signals. A request's state sits in a shared Transfer whose owner points
 * back to the loader. Both close() and finish() cut that link and empty _transfer, so a late
 * result finds nobody to report to. Requests that fail before they start reach finish() through
 * the service queue, so handlers don't run inside load().
 */
#include "platform/net/HttpLoader.h"

#include "platform/app/Errors.h"
#include "platform/net/Http.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// libcurl calls this for each piece of a reply. The total is checked before appending, so a reply
// of exactly kMaxReplyBytes passes and one byte more stops it.
size_t writeReply(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpLoader::Transfer*>(user);
    size_t n = size * count;
    if (t->reply.size() + n > Http::kMaxReplyBytes) {
        // libcurl reports the short return only as a write error; the flag keeps the real reason.
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->reply.append(data, n);
    return n;
}

// Only absolute http(s) addresses with a host are sent; anything else (in
// particular a path with no server address in front) fails without a request.
bool hasServer(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string_view s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) {
            char c = url[s.size()];
            return c != '/' && c != '?' && c != '#';
        }
    }
    return false;
}

}  // namespace


HttpLoader::HttpLoader() = default;

HttpLoader::~HttpLoader() {
    close();
}

const char* HttpLoader::redirectProtocols(const std::string& url) {
    return url.compare(0, 8, "https://") == 0 ? "https" : "http,https";
}

std::string HttpLoader::describe(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "(an address without a server)";
    auto hostStart = scheme + 3;
    auto hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return url.substr(0, hostStart) + authority;
}

void HttpLoader::load(const HttpRequest& request) {
    close();
    auto t = std::make_shared<Transfer>();
    t->owner = this;
    t->url = request.url;
    if (request.method == HttpMethod::GET && !request.variables.empty())
        t->url += (t->url.find('?') == std::string::npos ? "?" : "&") + request.variables.encode();
    _transfer = t;

    // The queued call holds only a weak reference and checks the owner, so a close() or a new
    // load() before it runs silences it.
    auto failLater = [t](std::string message) {
        std::weak_ptr<Transfer> weak = t;
        ServiceQueue::post([weak, message] {
            if (auto tt = weak.lock(); tt && tt->owner)
                tt->owner->finish(tt, false, HttpError{0, message}, {});
        });
    };

    if (!hasServer(request.url)) {
        ZT_TRACE("HttpLoader.load", "no server address for \"", describe(request.url),
                 "\"; the request fails without being sent");
        failLater("no server address");
        return;
    }

    t->easy = curl_easy_init();
    if (!t->easy) {
        ZT_TRACE("HttpLoader.load", "cannot create a transfer");
        failLater("cannot create a transfer");
        return;
    }
    CURL* c = t->easy;
    curl_easy_setopt(c, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(request.url));
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, Http::kTimeoutSeconds);
    // This refuses a reply by its announced length; writeReply catches those that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Http::kMaxReplyBytes));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Zentorra");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeReply);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->errorText);
    if (request.once) {
        // The transport resends a request by itself only when it went out on
        // a reused connection that died before any reply.
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    }
    if (request.method == HttpMethod::POST) {
        t->postBody = request.variables.encode();
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(t->postBody.size()));
        // libcurl doesn't copy this body, so it lives in the Transfer, which must outlast the
        // handle.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, t->postBody.c_str());
    }
    if (!httpengine::add(t)) {
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        ZT_TRACE("HttpLoader.load", "cannot start \"", describe(request.url), "\"");
        failLater("cannot start the request");
    }
}

// The local reference keeps the Transfer alive until the engine has let go of it.
void HttpLoader::close() {
    if (!_transfer) return;
    auto t = std::move(_transfer);
    _transfer.reset();
    t->owner = nullptr;
    httpengine::remove(*t);
}

void HttpLoader::finish(std::shared_ptr<Transfer> t, bool ok, HttpError error, std::string body) {
    if (_transfer != t) return;
    // Cleared before emitting, so a handler sees loading() as false and can start another load. A
    // failure leaves _data from the last success.
    _transfer.reset();
    t->owner = nullptr;
    // Handlers may destroy this loader: emit from copies of the signals and
    // of the data, and touch nothing of `this` afterwards.
    if (ok) {
        _data = body;
        auto signal = complete;
        callGuarded([&] { signal.emit(body); });
    } else {
        auto signal = ioError;
        callGuarded([&] { signal.emit(error); });
    }
}

}  // namespace zt
