#pragma once
// An event travelling through the display tree (or sent by a plain
// dispatcher). Bubbling events visit the target, then each ancestor.
#include <any>
#include <string>
#include <utility>

namespace zt {

class DisplayObject;
class EventDispatcher;

class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : type(std::move(type)), bubbles(bubbles), data(std::move(data)) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    // The object the event was dispatched on (nullptr on a plain dispatcher).
    DisplayObject* target = nullptr;
    // The object whose listeners run right now.
    DisplayObject* currentTarget = nullptr;
    // The dispatcher whose listeners run right now (set on plain dispatchers too).
    EventDispatcher* currentDispatcher = nullptr;
    std::any data;

    // Stops after the listeners of the current object.
    void stopPropagation() { _stopsPropagation = true; }
    // Stops at once: no further listener is called.
    void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
    bool stopsPropagation() const { return _stopsPropagation; }
    bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

    // The data as T, or `fallback` when it holds something else.
    template <typename T>
    T dataAs(T fallback = T{}) const {
        if (const T* v = std::any_cast<T>(&data)) return *v;
        return fallback;
    }

private:
    bool _stopsPropagation = false;
    bool _stopsImmediatePropagation = false;
};

}  // namespace zt
