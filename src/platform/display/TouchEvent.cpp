/*
 * Answers where a touch is, in the coordinates of any display object, and which touches of an
 * event lie on one.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace zt {

Point Touch::getLocation(const DisplayObject* space) const {
    Point g{globalX, globalY};
    return space ? space->globalToLocal(g) : g;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point g{previousGlobalX, previousGlobalY};
    return space ? space->globalToLocal(g) : g;
}

bool Touch::isTouching(const DisplayObject* object) const {
    if (!object) return true;
    // A touch without a target matches only a null object, since that case has already returned
    // true.
    return target && target->isDescendantOf(object);
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches)
        if (t.isTouching(target) && (!phase || t.phase == *phase)) return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    // The pointers lead into this event's own touches vector, so they last only as long as it
    // stays unchanged.
    std::vector<const Touch*> out;
    for (const Touch& t : touches)
        if (t.isTouching(target) && (!phase || t.phase == *phase)) out.push_back(&t);
    return out;
}

}  // namespace zt
