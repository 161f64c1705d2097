/*
 * Fetches one list of JSON records and reports back through two callbacks. The request and the
 * timer race each other, and both hold the same shared Run, whose end() lets only the first of
 * them finish the download. Records are delivered before the end is reported.
 */
#include "managers/ContentDownload.h"

#include "platform/util/Log.h"

namespace zt::game {
namespace {
struct Run {
    std::string where;
    bool ended = false;
    ManagerServices::Cancel cancelRequest;
    ManagerServices::Cancel cancelTimeout;
    std::function<void(const std::vector<nlohmann::json>&)> onRecords;
    std::function<void()> onEnd;

    void end() {
        // Marked as ended before the cancel functions run, so a callback they trigger finds the
        // download closed.
        if (ended) return;
        ended = true;
        if (cancelTimeout) cancelTimeout();
        if (cancelRequest) cancelRequest();
        cancelTimeout = nullptr;
        cancelRequest = nullptr;
        // Moved out first, so the Run no longer holds the callback while it executes.
        auto done = std::move(onEnd);
        onRecords = nullptr;
        if (done) done();
    }
};
}  // namespace

bool ContentDownload::parseRecords(const std::string& body, std::vector<nlohmann::json>& records) {
    auto doc = nlohmann::json::parse(body, nullptr, false);
    // A bare number, text or null is valid JSON but is refused here, as is text that does not
    // parse.
    if (doc.is_discarded() || !(doc.is_array() || doc.is_object())) return false;
    records.clear();
    records.reserve(doc.size());
    // Iterating an object visits its member values, so {"a":1,"b":2} gives the records 1 and 2;
    // the keys are lost.
    for (auto& v : doc) records.push_back(std::move(v));
    return true;
}

void ContentDownload::start(const char* where, const std::string& url, const ManagerServices::Form* form,
                            std::function<void(const std::vector<nlohmann::json>&)> onRecords,
                            std::function<void()> onEnd) {
    auto run = std::make_shared<Run>();
    run->where = where;
    run->onRecords = std::move(onRecords);
    run->onEnd = std::move(onEnd);

    if (auto& delayed = ManagerServices::delayedCall()) {
        run->cancelTimeout = delayed(
            [run] {
                // Cleared so that end() does not cancel the timer that is just running.
                run->cancelTimeout = nullptr;  // it has fired
                ZT_TRACE(run->where, "no reply within 6 seconds");
                run->end();
            },
            TIMEOUT_SECONDS);
    }

    std::string error = "no HTTP service";
    ManagerServices::Cancel cancel;
    if (auto& request = ManagerServices::request()) {
        cancel = request(
            url, form,
            [run](const ManagerServices::Reply& reply) {
                if (run->ended) return;
                run->cancelRequest = nullptr;  // it has finished
                if (!reply.ok) {
                    // Being offline ends the download like any other failure, but without a trace
                    // line.
                    if (reply.error != ManagerServices::OFFLINE) ZT_TRACE(run->where, "request failed: ", reply.error);
                    run->end();
                    return;
                }
                std::vector<nlohmann::json> records;
                if (!parseRecords(reply.body, records)) {
                    ZT_TRACE(run->where, "the reply is not a JSON list of records");
                    run->end();
                    return;
                }
                // Stopped before the records are handled, so the time-out cannot end a download
                // whose reply has arrived.
                if (run->cancelTimeout) run->cancelTimeout();
                run->cancelTimeout = nullptr;
                if (run->onRecords) run->onRecords(records);
                run->end();
            },
            error);
    }
    // Storing the cancel function now would leave it in a finished Run.
    if (run->ended) return;  // the request answered at once
    if (!cancel) {
        ZT_TRACE(where, "Cannot load : ", error);
        // Without a time-out there is nothing left to end the download later.
        if (!run->cancelTimeout) run->end();
        return;
    }
    run->cancelRequest = std::move(cancel);
}

}  // namespace zt::game
