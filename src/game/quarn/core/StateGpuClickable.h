#pragma once
// A StateGpu that shrinks to 95 % about its centre while pressed and sends the
// bubbling event "triggered" on a release that began on it. A press is dropped
// when the touch moves more than 50 stage pixels outside the object's bounds,
// and let go without a tap however else it ends (the platform's shared press,
// Press.h).
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/Press.h"
#include "quarn/core/StateGpu.h"

namespace zt::game::quarn {

class StateGpuClickable : public StateGpu {
public:
    StateGpuClickable();

    // False: the object ignores every touch (a frame inside another button);
    // switching it off during a press lets the press go.
    zt::PressSwitch enableTouch{_press};

    void purge(zt::Event* e) override { StateGpu::purge(e); }

    bool pressed() const { return _press.pressed(); }

    // How far outside its bounds a touch may wander before the press drops.
    static constexpr float PRESS_MARGIN = zt::Press::DEFAULT_MARGIN;
    static constexpr float PRESSED_SCALE = 0.95f;

protected:
    void onReady() override;

private:
    zt::Press _press{*this, PRESSED_SCALE, PRESS_MARGIN};
};

}  // namespace zt::game::quarn
