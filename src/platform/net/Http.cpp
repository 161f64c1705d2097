/*
 * Drives the transfers of all loaders through one curl multi handle. add() registers a transfer
 * and shares its ownership through the map until remove() takes it out. pump() delivers queued
 * work, moves the transfers on, and hands each finished one to its loader's finish(). Nothing here
 * locks, so all calls belong on the thread that pumps.
 */
#include "platform/net/Http.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/net/HttpTransfer.h"
#include "platform/net/ServiceQueue.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

struct Engine {
    bool started = false;
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<HttpLoader::Transfer>> transfers;

    void start() {
        if (started) return;
        started = true;
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
};

// Never destroyed: a loader released during static destruction (after
// shutdown() or without it) must still find the engine.
Engine& engine() {
    static auto* e = new Engine();
    return *e;
}

}  // namespace

namespace httpengine {

bool add(const std::shared_ptr<HttpLoader::Transfer>& t) {
    auto& e = engine();
    e.start();
    if (!e.multi || curl_multi_add_handle(e.multi, t->easy) != CURLM_OK) return false;
    e.transfers[t->easy] = t;
    return true;
}

void remove(HttpLoader::Transfer& t) {
    // A null handle makes a second removal harmless: shutdown() closes the owner, which removes
    // the transfer, and then calls this again. It also covers transfers that failed before they
    // got a handle.
    if (!t.easy) return;
    auto& e = engine();
    // curl requires a handle to leave the multi handle before it is cleaned up.
    if (e.transfers.erase(t.easy) && e.multi) curl_multi_remove_handle(e.multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

}  // namespace httpengine

void Http::pump() {
    // Comes before the early return below, so that queued failures arrive even when no transfer is
    // under way.
    ServiceQueue::drain();
    auto& e = engine();
    if (!e.multi || e.transfers.empty()) return;

    int running = 0;
    curl_multi_perform(e.multi, &running);

    // Collect first: handlers may start or close transfers while we deliver.
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(e.multi, &left)) {
        if (msg->msg == CURLMSG_DONE) done.emplace_back(msg->easy_handle, msg->data.result);
    }

    for (auto [easy, code] : done) {
        auto it = e.transfers.find(easy);
        if (it == e.transfers.end()) continue;  // closed by an earlier handler
        // This copy keeps the transfer alive once remove() has erased the map's reference. The
        // status must be read before that call too, as it frees the easy handle.
        auto t = it->second;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        httpengine::remove(*t);

        HttpError error;
        bool ok = false;
        if (code == CURLE_OK && status >= 200 && status < 300) {
            ok = true;
        } else if (code == CURLE_OK) {
            error.status = int(status);
            error.message = "HTTP status " + std::to_string(status);
        } else if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            error.message = "reply larger than 32 MiB";
        } else {
            // curl's detailed message is preferred; the general text for the code serves when the
            // buffer is empty.
            error.message = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        }
        if (!ok)
            ZT_TRACE("Http.pump", HttpLoader::describe(t->url), ": ", error.message);
        if (t->owner) t->owner->finish(t, ok, std::move(error), std::move(t->reply));
    }
}

void Http::waitAndPump(int maxMs) {
    auto& e = engine();
    // Work already in the service queue must not wait for the network, so polling is skipped then.
    if (e.multi && !e.transfers.empty() && ServiceQueue::pending() == 0) {
        int running = 0;
        curl_multi_perform(e.multi, &running);
        curl_multi_poll(e.multi, nullptr, 0, maxMs, nullptr);
    }
    pump();
}

std::size_t Http::activeCount() { return engine().transfers.size(); }

void Http::shutdown() {
    auto& e = engine();
    // Open transfers first: each loader lets go (no event follows), then
    // the engine itself.
    auto open = e.transfers;
    // close() erases from e.transfers, which would break a loop over that map; the copy also holds
    // each transfer until its turn is over.
    for (auto& [easy, t] : open) {
        if (t->owner) t->owner->close();
        httpengine::remove(*t);
    }
    e.transfers.clear();
    if (!e.started) return;
    if (e.multi) curl_multi_cleanup(e.multi);
    e.multi = nullptr;
    curl_global_cleanup();
    // Lets the next add() start curl afresh.
    e.started = false;
}

}  // namespace zt
