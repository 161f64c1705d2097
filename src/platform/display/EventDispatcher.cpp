/*
 * Stores listeners by event name as shared records and calls them from a copy of the list, so the
 * map may change while a dispatch runs. Each removal path first marks the record dead and then
 * erases it, and the calling loop checks that mark, which is how a removal reaches copies already
 * in use.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/app/Errors.h"
#include "platform/display/ReleaseQueue.h"

namespace zt {
namespace {
ListenerId nextListenerId() {
    static ListenerId next = 1;
    return next++;
}
}  // namespace

EventDispatcher::~EventDispatcher() {
    // A copied list in a running dispatch can outlive this object, so the records are marked here
    // as well.
    for (auto& [type, list] : _listeners)
        for (auto& r : list) r->alive = false;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, const void* owner) {
    ListenerId id = nextListenerId();
    // An empty function still gets a fresh id, but nothing is stored, so removing that id later
    // finds nothing.
    if (!fn) return id;
    _listeners[type].push_back(std::make_shared<Record>(Record{id, std::move(fn), owner, true}));
    if (owner && owner != static_cast<const void*>(this)) listenerOwners::note(owner, this);
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->id == id; });
        if (found == list.end()) continue;
        (*found)->alive = false;
        list.erase(found);
        // Empty lists leave the map, because hasEventListener takes an empty map as its quick
        // answer.
        if (list.empty()) _listeners.erase(it);
        return;
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        if (type.empty() || it->first == type) {
            for (auto& r : it->second) r->alive = false;
            it = _listeners.erase(it);
        } else {
            ++it;
        }
    }
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
    if (!owner) return;
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](auto& r) {
            if (r->owner != owner) return false;
            r->alive = false;
            return true;
        });
        it = list.empty() ? _listeners.erase(it) : std::next(it);
    }
}

std::size_t EventDispatcher::listenerCount(const std::string& type) const {
    auto it = _listeners.find(type);
    return it == _listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = _listeners.find(event.type);
    if (it == _listeners.end()) return;
    List snapshot = it->second;  // `it` may be invalidated by the listeners
    event.currentDispatcher = this;
    // The copy shares the records, so a listener that removes itself doesn't destroy the function
    // it is running in.
    for (auto& record : snapshot) {
        if (!record->alive) continue;
        try {
            record->fn(event);
        } catch (...) {
            reportUncaught(std::current_exception());
        }
        if (event.stopsImmediatePropagation()) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Opened before the first listener runs, so that children removed by listeners stay alive
    // until the dispatch is over.
    ReleaseQueue::Scope scope;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace zt
