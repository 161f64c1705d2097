#include "quarn/core/StateGpuClickable.h"

#include "platform/display/TouchEvent.h"

namespace zt::game::quarn {

void StateGpuClickable::onReady() {
    StateGpu::onReady();
    addEventListener(zt::Event::TOUCH, [this](zt::Event& e) { onTouch(e); }, this);
}

void StateGpuClickable::onTouch(zt::Event& e) {
    auto* te = dynamic_cast<zt::TouchEvent*>(&e);
    if (!te || !enableTouch) return;
    const zt::Touch* touch = te->getTouch(this);
    if (!touch) return;

    switch (touch->phase) {
        case zt::TouchPhase::BEGAN:
            if (_pressed) return;  // a second finger during a press
            _restPosition = {x(), y()};
            setScaleX(0.95f);
            setScaleY(0.95f);
            setX(x() + width() * 0.025f);
            setY(y() + height() * 0.025f);
            _pressed = true;
            break;
        case zt::TouchPhase::MOVED: {
            if (!_pressed) return;
            if (strayedOutside(*this, touch->globalX, touch->globalY, PRESS_MARGIN)) resetPress();
            break;
        }
        case zt::TouchPhase::ENDED:
            if (!_pressed) return;
            resetPress();
            dispatchEventWith(zt::Event::TRIGGERED, true);
            break;
        default:
            break;
    }
}

void StateGpuClickable::resetPress() {
    _pressed = false;
    setScaleX(1);
    setScaleY(1);
    setX(_restPosition.x);
    setY(_restPosition.y);
}

}  // namespace zt::game::quarn
