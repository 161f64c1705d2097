/*
 * Follows one touch on an owner object, shows it as pressed and calls the tap handler if the touch
 * ends without straying. listen hooks the owner's events, and onTouch opens and closes the press
 * through begin and end; a frame check cancels a press whose touch has vanished. showDown passes
 * the look to a callback if there is one, otherwise to Shrink, which scales the object about its
 * centre and later puts it back.
 */
#include "platform/display/Press.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zt {

void Shrink::apply(DisplayObject& object, float fraction) {
    // Undoes an earlier shrink first, so the rest values are not taken from an object that is
    // already shrunk.
    if (_object) restore();
    _object = &object;
    _restX = object.x();
    _restY = object.y();
    _restScaleX = object.scaleX();
    _restScaleY = object.scaleY();
    const Rect local = object.getBounds(&object);
    const Point centre{local.x + local.width / 2, local.y + local.height / 2};
    // Scaling alone would shift the centre, so it is measured in the parent's space before and
    // after, and the object moves by the difference. With no pivot or rotation, a 100 wide object
    // at x = 10 has its centre at 60; at 0.9 that falls to 55, so x becomes 15.
    const Point before = object.transformationMatrix().transformPoint(centre);
    object.setScaleX(_restScaleX * fraction);
    object.setScaleY(_restScaleY * fraction);
    const Point after = object.transformationMatrix().transformPoint(centre);
    object.setPosition(object.x() + before.x - after.x, object.y() + before.y - after.y);
    _shrunkX = object.x();
    _shrunkY = object.y();
    _shrunkScaleX = object.scaleX();
    _shrunkScaleY = object.scaleY();
}

void Shrink::restore() {
    if (!_object) return;
    DisplayObject& o = *_object;
    _object = nullptr;
    // Exactly back where it was, unless something else moved it meanwhile:
    // then only the press's own offset is taken back.
    o.setX(o.x() == _shrunkX ? _restX : o.x() - (_shrunkX - _restX));
    // If the press moved y from 20 to 25 and something else then set it to 40, the result is 35.
    o.setY(o.y() == _shrunkY ? _restY : o.y() - (_shrunkY - _restY));
    // A scale changed by something else during the press is kept.
    if (o.scaleX() == _shrunkScaleX) o.setScaleX(_restScaleX);
    if (o.scaleY() == _shrunkScaleY) o.setScaleY(_restScaleY);
}

Press::Press(DisplayObject& owner, float pressedScale, float margin)
    : _owner(owner), _pressedScale(pressedScale), _margin(margin) {}

// The listeners capture this object, so they must go with it; the owner has to be still alive
// here.
Press::~Press() { _owner.removeEventListenersOf(this); }

void Press::listen() {
    if (_touchListener) return;
    _touchListener = _owner.addEventListener(Event::TOUCH, [this](Event& e) {
        if (auto* te = dynamic_cast<TouchEvent*>(&e)) onTouch(*te);
    }, this);
    // A widget taken off the stage mid-press never hears its touch end.
    _removedListener = _owner.addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { cancel(); }, this);
}

void Press::stopListening() {
    cancel();
    if (_touchListener) _owner.removeEventListener(_touchListener);
    if (_removedListener) _owner.removeEventListener(_removedListener);
    _touchListener = _removedListener = 0;
}

void Press::setEnabled(bool on) {
    _enabled = on;
    if (!on) cancel();
}

void Press::cancel() {
    if (_pressed) end(false);
}

void Press::onTouch(TouchEvent& e) {
    // The touch that changed (the others in the event are stationary).
    const Touch* touch = nullptr;
    for (const Touch& t : e.touches)
        if (t.phase != TouchPhase::STATIONARY && t.isTouching(&_owner)) touch = &t;
    if (!touch) return;

    if (_pressed && touch->id == _touchId) {
        switch (touch->phase) {
            case TouchPhase::MOVED:
                if (!_enabled || strayed(touch->globalX, touch->globalY)) end(false);
                return;
            case TouchPhase::ENDED:
                end(_enabled);
                return;
            case TouchPhase::BEGAN:
                end(false);  // the same finger down again: its end was lost
                // Leaves the switch without returning, so the code below starts a new press for
                // this touch.
                break;
            default:
                end(false);  // cancelled
                return;
        }
    }
    if (touch->phase != TouchPhase::BEGAN || !_enabled) return;
    if (_pressed) {
        const Stage* stage = _owner.stage();
        if (stage && stage->isTouchActive(_touchId)) return;  // a second finger
        end(false);  // the pressing touch is gone without a word
    }
    begin(touch->id);
}

void Press::begin(int touchId) {
    _pressed = true;
    _touchId = touchId;
    // Catches a touch that stops being active without an ended or cancelled event reaching the
    // owner.
    _frameListener = _owner.addEventListener(Event::ENTER_FRAME, [this](Event&) {
        const Stage* stage = _owner.stage();
        if (!stage || !stage->isTouchActive(_touchId)) cancel();
    }, this);
    showDown(true);
}

void Press::end(bool tap) {
    _pressed = false;
    _touchId = -1;
    if (_frameListener) _owner.removeEventListener(_frameListener);
    _frameListener = 0;
    showDown(false);
    // Runs last, when the state, listener and look are already reset, so a handler that disables
    // or cancels this press finds nothing left to end.
    if (tap && _onTap) _onTap();
}

void Press::showDown(bool down) {
    if (_look) {
        _look(down);
    } else if (down) {
        if (_pressedScale != 1) _shrink.apply(_owner, _pressedScale);
    } else {
        _shrink.restore();
    }
}

// The edges count as inside: with bounds from 100 to 150 and a margin of 10, x from 90 to 160
// keeps the press. The bounds are the current ones, so a shrunk owner is measured at its shrunk
// size.
bool Press::strayed(float globalX, float globalY) const {
    const Rect b = _owner.getBounds(nullptr);
    return globalX < b.x - _margin || globalY < b.y - _margin || globalX > b.x + b.width + _margin ||
           globalY > b.y + b.height + _margin;
}

}  // namespace zt
