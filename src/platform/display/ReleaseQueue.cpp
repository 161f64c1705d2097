#include "platform/display/ReleaseQueue.h"

#include "platform/display/DisplayObject.h"

namespace zt {
namespace {
struct QueueState {
    std::vector<std::shared_ptr<DisplayObject>> queue;
    int depth = 0;
    bool draining = false;
};
// Never destroyed: objects released at exit must not outlive their queue.
QueueState& state() {
    static QueueState* s = new QueueState();
    return *s;
}
}  // namespace

void ReleaseQueue::releaseLater(std::shared_ptr<DisplayObject> object) {
    if (object) state().queue.push_back(std::move(object));
}

void ReleaseQueue::drain() {
    QueueState& s = state();
    if (s.draining) return;  // a destructor draining again: the outer loop goes on
    s.draining = true;
    while (!s.queue.empty()) {
        std::vector<std::shared_ptr<DisplayObject>> batch;
        batch.swap(s.queue);
        batch.clear();  // destructors may queue more; the loop takes those too
    }
    s.draining = false;
}

std::size_t ReleaseQueue::size() { return state().queue.size(); }

bool ReleaseQueue::dispatching() { return state().depth > 0; }

ReleaseQueue::Scope::Scope() { ++state().depth; }

ReleaseQueue::Scope::~Scope() {
    if (--state().depth == 0) drain();
}

}  // namespace zt
