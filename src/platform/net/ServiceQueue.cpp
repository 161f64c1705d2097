/*
 * Keeps deferred calls in one process-wide list and runs them in posting order, moving the list
 * out first so that a call which posts again cannot invalidate the loop.
 */
#include "platform/net/ServiceQueue.h"

#include <vector>

#include "platform/app/Errors.h"

namespace zt {
namespace {
// Never destroyed: services released during static destruction may still post.
std::vector<std::function<void()>>& queue() {
    static auto* q = new std::vector<std::function<void()>>();
    return *q;
}
}  // namespace

void ServiceQueue::post(std::function<void()> fn) {
    if (fn) queue().push_back(std::move(fn));
}

void ServiceQueue::post(std::weak_ptr<void> guard, std::function<void()> fn) {
    if (!fn) return;
    queue().push_back([guard = std::move(guard), fn = std::move(fn)] {
        if (!guard.expired()) fn();
    });
}

void ServiceQueue::drain() {
    auto batch = std::move(queue());
    queue().clear();
    for (auto& fn : batch) callGuarded(fn);
}

void ServiceQueue::discard() {
    // Destroying a dropped function may post again; that new work lands in the already cleared
    // queue and stays there.
    auto dropped = std::move(queue());
    queue().clear();
}

std::size_t ServiceQueue::pending() { return queue().size(); }

}  // namespace zt
