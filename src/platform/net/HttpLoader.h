#pragma once
// Loads one HTTP request at a time and reports its end as a signal:
//   complete(replyText)  - a 2xx reply of at most 32 MiB
//   ioError(error)       - anything else: no server address, no connection,
//                          a status outside 2xx, a reply too large, the
//                          transport's 60-second limit
// Exactly one of them follows each load(), from inside Http::pump(), unless
// close() (or the loader's destruction) comes first: then nothing follows.
// A loader may be destroyed or loaded again inside its own handlers.
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/util/Signal.h"

namespace zt {

class HttpLoader {
public:
    HttpLoader();
    ~HttpLoader();
    HttpLoader(const HttpLoader&) = delete;
    HttpLoader& operator=(const HttpLoader&) = delete;

    // Starts the request; a request under way is closed first.
    void load(const HttpRequest& request);
    // Cancels the request under way; no event comes for it afterwards.
    void close();
    bool loading() const { return _transfer != nullptr; }
    // The reply text of the last completed request.
    const std::string& data() const { return _data; }

    Signal<const std::string&> complete;
    Signal<const HttpError&> ioError;

    // The scheme and host of an address, for trace lines: its path and query
    // may hold ids, and a user:password@ part a secret.
    static std::string describe(const std::string& url);

    // The schemes a redirect of this request may lead to: a secure request
    // never follows one to a plain address.
    static const char* redirectProtocols(const std::string& url);

    // One transfer under way (internal to the loader and its engine).
    struct Transfer;

private:
    friend class Http;
    void finish(std::shared_ptr<Transfer> t, bool ok, HttpError error, std::string body);

    std::shared_ptr<Transfer> _transfer;
    std::string _data;
};

}  // namespace zt
