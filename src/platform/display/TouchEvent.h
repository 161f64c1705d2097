#pragma once
// Touches: one finger (or the mouse) each, with its phase and position.
#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Geometry.h"

namespace zt {

// CANCELLED: the touch will not end normally (the app went to the
// background, its finger was reported down again, a list took it for a
// drag); whatever it pressed is let go without a tap.
enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, HOVER, CANCELLED };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    float globalX = 0;
    float globalY = 0;
    float previousGlobalX = 0;
    float previousGlobalY = 0;
    // The object the touch began on (it stays the target until the touch ends).
    DisplayObject* target = nullptr;

    // The position in the coordinate space of `space` (stage space for nullptr).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // Whether the target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;
};

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches, bool bubbles = true)
        : Event(Event::TOUCH, bubbles), touches(std::move(touches)) {}

    // Every touch of this event (the changed one and the others still down).
    std::vector<Touch> touches;

    // The first touch on `target` or one of its descendants (any target for
    // nullptr), optionally of one phase; nullptr when there is none.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }
};

}  // namespace zt
