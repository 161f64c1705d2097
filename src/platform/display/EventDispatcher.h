#pragma once
// Listeners by event name. Dispatch works on a snapshot: a listener added
// during a dispatch waits for the next one, a listener removed during it is
// not called for the rest of it. Every listener call is guarded: what it
// throws goes to the uncaught-error handler and the dispatch goes on.
// A plain EventDispatcher (no display object) is what static managers use.
// A listener added with an owner is noted in the listener registry, so that
// releasing the owner (a display object released or leaving the stage for
// good) removes it here too.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Event.h"
#include "platform/util/ListenerOwners.h"

namespace zt {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher : public ListenerHost {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // `owner` is optional: removeEventListenersOf(owner) removes all it added.
    ListenerId addEventListener(const std::string& type, Listener fn, const void* owner = nullptr);
    void removeEventListener(ListenerId id);
    // All listeners of one type, or all listeners for "".
    void removeEventListeners(const std::string& type = "");
    void removeEventListenersOf(const void* owner);
    void removeListenersOf(const void* owner) override { removeEventListenersOf(owner); }
    // Inline and quick for an object without listeners: the per-frame pass
    // asks every object on the stage.
    bool hasEventListener(const std::string& type) const { return !_listeners.empty() && listenerCount(type) > 0; }
    std::size_t listenerCount(const std::string& type) const;

    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // Calls this dispatcher's listeners of event.type (no bubbling).
    void invokeListeners(Event& event);

private:
    struct Record {
        ListenerId id;
        Listener fn;
        const void* owner;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Record>>;
    std::unordered_map<std::string, List> _listeners;
};

}  // namespace zt
