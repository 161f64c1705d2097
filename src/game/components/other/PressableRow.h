#pragma once
// What the rows of the lists and the result bars share: while listening and
// `enabled`, a press shrinks the row to 98 % about its centre, a touch that
// strays more than 50 stage pixels outside it drops the press, and a release
// of a live press sends the bubbling "triggered" with the row's data.
#include <any>

#include "platform/display/Geometry.h"
#include "quarn/core/StateGpu.h"

namespace zt::game {

class PressableRow : public quarn::StateGpu {
public:
    static constexpr float PRESSED_SCALE = 0.98f;
    static constexpr float PRESS_MARGIN = 50.0f;

    // While false the row ignores every touch.
    bool enabled = true;
    bool pressed() const { return _pressed; }
    bool listening() const { return _touchListener != 0; }

    void purge(zt::Event* e) override;

protected:
    PressableRow() = default;
    // What "triggered" carries.
    virtual std::any triggerData() const = 0;
    // A release of a live press: sends the bubbling "triggered" with the data.
    virtual void released();
    void startListening();
    void stopListening();

private:
    void onTouch(zt::Event& e);
    void endPress();

    zt::ListenerId _touchListener = 0;
    bool _pressed = false;
    zt::Point _restPosition;
};

}  // namespace zt::game
