#pragma once
// The one press behaviour every pressable widget shares (buttons, tiles,
// rows, ribbons). A touch that begins on the widget presses it: by default it
// shrinks about its centre, or it shows a look of its own (a down texture, a
// dimming). A touch that wanders more than `margin` stage pixels (not scaled)
// outside the widget's bounds drops the press, and coming back does not
// revive it. The end of the pressing touch restores the widget and reports a
// tap. Every other way a press can end restores the widget and reports
// nothing: the touch cancelled (the app went to the background, a list took
// the touch for a drag), the touch lost (its finger reported down again, or
// the stage no longer knows it, checked each frame while pressed: a touch
// whose target left the widget never reports its end), the widget switched
// off, or the widget
// leaving the stage. A second finger during a press is ignored; the next
// touch after any ending presses again.
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace zt {

class TouchEvent;

// Shrinks an object to a fraction of its scale about the centre of its
// bounds, and puts it back. A move or a scale change made by someone else
// while shrunk (a tween) is kept when it is put back.
class Shrink {
public:
    void apply(DisplayObject& object, float fraction);
    void restore();
    bool applied() const { return _object != nullptr; }

private:
    DisplayObject* _object = nullptr;
    float _restX = 0, _restY = 0, _restScaleX = 1, _restScaleY = 1;
    float _shrunkX = 0, _shrunkY = 0, _shrunkScaleX = 1, _shrunkScaleY = 1;
};

class Press {
public:
    static constexpr float DEFAULT_MARGIN = 50;

    // The look while pressed: called with true on a press, false when it ends.
    using Look = std::function<void(bool down)>;

    // Presses `owner`, which shrinks to `pressedScale` unless a look is set.
    // The press lives inside its owner (a member) and listens from listen().
    explicit Press(DisplayObject& owner, float pressedScale = 0.95f, float margin = DEFAULT_MARGIN);
    ~Press();
    Press(const Press&) = delete;
    Press& operator=(const Press&) = delete;

    // Starts and stops listening for touches on the owner (touches on its
    // children count). Stopping ends a press without a tap.
    void listen();
    void stopListening();
    bool listening() const { return _touchListener != 0; }

    // Called on a completed tap (the widget sends its own event from it).
    void onTap(std::function<void()> fn) { _onTap = std::move(fn); }
    void setLook(Look look) { _look = std::move(look); }

    bool enabled() const { return _enabled; }
    // Off: a press in progress ends at once (no tap) and touches are ignored.
    void setEnabled(bool on);
    bool pressed() const { return _pressed; }
    // Ends a press in progress without a tap.
    void cancel();

    float pressedScale() const { return _pressedScale; }
    float margin() const { return _margin; }

private:
    void onTouch(TouchEvent& e);
    void begin(int touchId);
    void end(bool tap);
    void showDown(bool down);
    bool strayed(float globalX, float globalY) const;

    DisplayObject& _owner;
    float _pressedScale;
    float _margin;
    Look _look;
    Shrink _shrink;
    std::function<void()> _onTap;
    ListenerId _touchListener = 0;
    ListenerId _removedListener = 0;
    ListenerId _frameListener = 0;
    int _touchId = -1;
    bool _pressed = false;
    bool _enabled = true;
};

// A switch that reads and assigns like a bool (`tile->enabled = false`) and
// turns a widget's press on and off: switching it off ends a press at once.
class PressSwitch {
public:
    explicit PressSwitch(Press& press) : _press(&press) {}
    PressSwitch(const PressSwitch&) = delete;
    PressSwitch& operator=(const PressSwitch& other) { return *this = static_cast<bool>(other); }
    PressSwitch& operator=(bool on) {
        _press->setEnabled(on);
        return *this;
    }
    operator bool() const { return _press->enabled(); }

private:
    Press* _press;
};

}  // namespace zt
