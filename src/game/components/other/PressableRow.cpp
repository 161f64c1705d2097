#include "components/other/PressableRow.h"

#include "platform/display/TouchEvent.h"
#include "quarn/core/StateGpuClickable.h"

namespace zt::game {

void PressableRow::startListening() {
    if (_touchListener) return;
    _touchListener = addEventListener(zt::Event::TOUCH, [this](zt::Event& e) { onTouch(e); });
}

void PressableRow::stopListening() {
    if (_pressed) endPress();
    if (_touchListener) removeEventListener(_touchListener);
    _touchListener = 0;
}

void PressableRow::onTouch(zt::Event& e) {
    auto* te = dynamic_cast<zt::TouchEvent*>(&e);
    if (!te || !enabled) return;
    const zt::Touch* touch = te->getTouch(this);
    if (!touch) return;
    switch (touch->phase) {
        case zt::TouchPhase::BEGAN:
            if (_pressed) return;
            _restPosition = {x(), y()};
            setX(x() + width() * 0.01f);
            setY(y() + height() * 0.01f);
            setScale(PRESSED_SCALE);
            _pressed = true;
            break;
        case zt::TouchPhase::MOVED: {
            if (!_pressed) return;
            if (quarn::strayedOutside(*this, touch->globalX, touch->globalY, PRESS_MARGIN)) endPress();
            break;
        }
        case zt::TouchPhase::ENDED:
            if (!_pressed) return;
            endPress();
            released();
            break;
        default:
            break;
    }
}

void PressableRow::released() { dispatchEventWith(zt::Event::TRIGGERED, true, triggerData()); }

void PressableRow::endPress() {
    _pressed = false;
    setScale(1);
    setPosition(_restPosition.x, _restPosition.y);
}

void PressableRow::purge(zt::Event* e) {
    stopListening();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
