#pragma once
// What the rows of the lists and the result bars share: while listening and
// `enabled`, the platform's shared press (Press.h) at 98 %: a touch that
// strays more than 50 stage pixels outside the row drops the press, every
// other cut-short press lets go without a tap, and a release of a live press
// sends the bubbling "triggered" with the row's data.
#include <any>

#include "platform/display/Geometry.h"
#include "platform/display/Press.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class PressableRow : public quarn::StateGpu {
public:
    static constexpr float PRESSED_SCALE = 0.98f;
    static constexpr float PRESS_MARGIN = 50.0f;

    // While false the row ignores every touch; switching it off during a
    // press lets the press go.
    zt::PressSwitch enabled{_press};
    bool pressed() const { return _press.pressed(); }
    bool listening() const { return _press.listening(); }

    void purge(zt::Event* e) override;

protected:
    PressableRow();
    // What "triggered" carries.
    virtual std::any triggerData() const = 0;
    // A release of a live press: sends the bubbling "triggered" with the data.
    virtual void released();
    void startListening();
    void stopListening();

private:
    zt::Press _press{*this, PRESSED_SCALE, PRESS_MARGIN};
};

}  // namespace zt::game
