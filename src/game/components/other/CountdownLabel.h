#pragma once
// A count-down shown as HH:MM:SS (whole days dropped) to a moment on the wall
// clock, rewritten on every frame; "00:00:00" before the first frame and
// once the moment has passed (it then stays there). The survey screens count
// down to the next survey with it.
#include <string>

#include "quarn/text/TextField.h"

namespace zt::game {

class CountdownLabel : public quarn::TextField {
public:
    static inline const std::string ZERO = "00:00:00";

    // `targetMs`: ms since the Unix epoch. The box and font as for a TextField.
    CountdownLabel(double targetMs, float width, float height, const std::string& fontName, float fontSize);

    // The text for `targetMs` at the wall clock's present time.
    static std::string textAt(double targetMs);

    double target() const { return _target; }
    // Rewrites the text now (each frame does it too).
    void update();

private:
    double _target;
};

}  // namespace zt::game
