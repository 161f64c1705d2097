/*
 * Draws a row of equal dots and slides one marker image over them; the constructor and change()
 * both place things through dotX(), so marker and dots stay aligned.
 */
#include "components/popups/PositionTracker.h"

#include <algorithm>
#include <cmath>

#include "components/other/AssetTexture.h"
#include "platform/anim/Juggler.h"

namespace zt::game {

// At least one dot is kept, so the upper bound _len - 1 in change() never drops below 0.
PositionTracker::PositionTracker(int len, float spacing) : _len(std::max(1, len)), _spacing(spacing) {
    auto off = ui::assetTexture("btnToggleOff");
    auto on = ui::assetTexture("btnToggleOn");
    _dotW = off ? off->width() : 0;
    const float dotH = off ? off->height() : 0;
    for (int i = 0; i < _len; ++i) {
        auto dot = std::make_shared<zt::Image>(off);
        dot->setPivot(std::floor(_dotW / 2), std::floor(dotH / 2));
        dot->setPosition(dotX(i), std::floor(dotH / 2));
        addChild(dot);
        _dots.push_back(dot);
    }
    _marker = std::make_shared<zt::Image>(on);
    _marker->setPivot(std::floor((on ? on->width() : 0) / 2), std::floor((on ? on->height() : 0) / 2));
    _marker->setPosition(0, std::floor(dotH / 2));
    addChild(_marker);
    change(0);
}

// With dots 20 wide and a spacing of 10, dot 2 is centred at 2 * 30 + 10 = 70.
float PositionTracker::dotX(int i) const { return i * (_dotW + _spacing) + std::floor(_dotW / 2); }

void PositionTracker::change(int i) {
    _position = std::clamp(i, 0, _len - 1);
    auto& j = zt::Juggler::main();
    // Drops a slide still running, so that two tweens don't pull X to different places.
    j.removeTweens(_marker.get());
    j.tween(_marker, MOVE_SECONDS, {{zt::TweenProp::X, dotX(_position)}}, &zt::Transitions::easeInOutQuad);
}

}  // namespace zt::game
