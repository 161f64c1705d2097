#pragma once
// A StateGpu that shrinks to 95 % while pressed and sends the bubbling event
// "triggered" on a release that began on it. A press is dropped when the touch
// moves more than 50 stage pixels outside the object's bounds.
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "quarn/core/StateGpu.h"

namespace zt::game::quarn {

// Whether a touch has wandered more than `margin` stage pixels (not scaled)
// outside the object's bounds on the stage: the rule that drops a press.
inline bool strayedOutside(const zt::DisplayObject& object, float touchX, float touchY, float margin = 50.0f) {
    const zt::Rect b = object.getBounds(nullptr);
    return touchX < b.x - margin || touchY < b.y - margin || touchX > b.x + b.width + margin ||
           touchY > b.y + b.height + margin;
}

class StateGpuClickable : public StateGpu {
public:
    StateGpuClickable() = default;

    // False: the object ignores every touch (a frame inside another button).
    bool enableTouch = true;

    void purge(zt::Event* e) override { StateGpu::purge(e); }

    bool pressed() const { return _pressed; }

    // How far outside its bounds a touch may wander before the press drops.
    static constexpr float PRESS_MARGIN = 50.0f;

protected:
    void onReady() override;

private:
    void onTouch(zt::Event& e);
    void resetPress();

    bool _pressed = false;
    zt::Point _restPosition;
};

}  // namespace zt::game::quarn
