#pragma once
// Outcomes that a platform service reports "later" (an address that fails at
// once, a stand-in dialog that answers by itself) are queued here and run on
// the main thread by the next Http::pump(), so callers always get them after
// the call that caused them has returned, as on a phone.
#include <cstddef>
#include <functional>
#include <memory>

namespace zt {

class ServiceQueue {
public:
    ServiceQueue() = delete;

    static void post(std::function<void()> fn);
    // The same, skipped when what `guard` watches is gone by the time it runs
    // (a service destroyed before its outcome was delivered).
    static void post(std::weak_ptr<void> guard, std::function<void()> fn);
    // Runs what was queued before this call (work posted while draining waits
    // for the next drain). Each call is guarded: an error goes to the
    // uncaught-error handler and the rest still run.
    static void drain();
    static std::size_t pending();
    // Drops what is queued without running it (the end of a run).
    static void discard();
};

}  // namespace zt
