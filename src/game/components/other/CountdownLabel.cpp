/*
 * Shows the time left by reading the wall clock anew: each ENTER_FRAME calls update, which has
 * textAt work out the text for the stored target. No remaining time is carried between frames, so
 * slow frames cause no drift.
 */
#include "components/other/CountdownLabel.h"

#include <cmath>

#include "dataObjects/CountdownDO.h"

namespace zt::game {

CountdownLabel::CountdownLabel(double targetMs, float width, float height, const std::string& fontName,
                               float fontSize)
    : quarn::TextField(width, height, ZERO, fontName, fontSize, 0xFFFFFF, false, false), _target(targetMs) {
    setAutoScale(true);
    setTouchable(false);
    addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) { update(); }, this);
}

std::string CountdownLabel::textAt(double targetMs) {
    // A NaN or infinite target cannot be split into hours, minutes and seconds.
    if (!std::isfinite(targetMs)) return ZERO;
    // Past the moment every part reads 0 or less, which shows as "00".
    return CountdownDO::timeTo(targetMs).clockText();
}

void CountdownLabel::update() {
    const std::string text = textAt(_target);
    // Frames come far more often than the seconds change, so equal text is not set again.
    if (text != this->text()) setText(text);
}

}  // namespace zt::game
