/*
 * Shows a value as a clipped fill between a background and a border drawn on top. The image keeps
 * its full width and only the holder's clip changes, so the picture is not squeezed. update sets
 * the clip directly, while animUpdate moves it from its present width on each frame. Both turn a
 * value into a share of the same inner width.
 */
#include "components/progressBars/RankProgressBar.h"

#include <cmath>

#include "G.h"
#include "components/progressBars/CappedStrip.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Log.h"

namespace zt::game {

RankProgressBar::RankProgressBar(float maxVal, float currentVal, float maxWidth, float maxHeight,
                                 zt::Texture::Ptr barTex)
    : _width(maxWidth), _barTex(std::move(barTex)) {
    const float W = maxWidth, H = maxHeight;
    // The fill starts at 0.014 of the width and takes 0.973, leaving 0.013 at the right for the
    // border.
    _fillW = 0.973f * W;
    _fillH = 0.7f * H;

    _bg = std::make_shared<zt::Quad>(_fillW, _fillH, BACKGROUND_COLOUR);
    _bg->setPosition(0.014f * W, 0.14f * H);
    addChild(_bg);

    _fillHolder = std::make_shared<zt::Sprite>();
    _fillHolder->setPosition(0.014f * W, 0.14f * H);
    // The fallback texture keeps _fill valid, so the bar still works without its picture.
    if (!_barTex) {
        ZT_TRACE("RankProgressBar", "no fill texture; the bar shows a plain fill");
        _barTex = zt::Texture::fromColor(4, 4, 0xFFD000);
    }
    _fill = std::make_shared<zt::Image>(_barTex);
    _fill->setSmoothing(zt::TextureSmoothing::NONE);
    _fill->setWidth(_fillW);
    _fill->setHeight(_fillH);
    _fillHolder->addChild(_fill);
    addChild(_fillHolder);

    _border = std::make_shared<zt::Sprite>();
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    auto borderTex = assets ? assets->getTexture("themeProgressBorder") : nullptr;
    CappedStrip::build(*_border, borderTex, W, H, 1);
    addChild(_border);

    update(maxVal, currentVal);
}

float RankProgressBar::fillWidth() const {
    const auto& clip = _fillHolder ? _fillHolder->clipRect() : std::nullopt;
    return clip ? clip->width : 0.0f;
}

void RankProgressBar::setClipWidth(float w) {
    if (_fillHolder) _fillHolder->setClipRect(zt::Rect{0, 0, w, _fillH});
}

void RankProgressBar::update(float maxVal, float currentVal) {
    float fraction = maxVal > 0 ? currentVal / maxVal : 0.0f;
    // A zero or negative maximum, a negative value or a non-finite result counts as empty. For W
    // 1000, 50 of 200 clips at 973 * 0.25 = 243.25. Shares above 1 show no more than the full
    // image.
    if (!std::isfinite(fraction) || fraction < 0) fraction = 0;
    if (fraction > 0) {
        setClipWidth(_fillW * fraction);
    } else {
        setClipWidth(0.001f * _fillW);
        if (_fill) _fill->setAlpha(0);
    }
}

void RankProgressBar::animUpdate(float maxVal, float newVal, int animSpeed) {
    _targetWidth = maxVal > 0 ? _fillW * newVal / maxVal : 0.0f;
    if (!std::isfinite(_targetWidth)) _targetWidth = 0;
    _animSpeed = animSpeed;
    // Starts from the width on screen, so a call during an animation continues without a jump.
    _currentWidth = fillWidth();
    if (_fill) _fill->setAlpha(_currentWidth > _targetWidth ? 0.0f : 1.0f);
    // Sent inside this call, so a listener for the event must be attached beforehand.
    if (newVal == 0) {
        stopAnimation();
        dispatchEventWith(zt::Event::COMPLETE);
        return;
    }
    if (_frameListener) return;  // a running animation takes the new target
    // The handler reads the members at each frame, which lets a later call change target and
    // speed. From 243.25 to 486.5 at speed 5 takes 49 frames, the last one cut to the target.
    _frameListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) {
        // A speed below one pixel would never arrive.
        _currentWidth += std::max(1, _animSpeed);
        // The last step stops on the target rather than past it.
        setClipWidth(std::min(_currentWidth, std::max(_targetWidth, 0.0f)));
        if (_currentWidth >= _targetWidth) {
            // Stopped before the event, so a handler that calls animUpdate registers a new
            // listener instead of finding the old one.
            stopAnimation();
            dispatchEventWith(zt::Event::COMPLETE);
        }
    });
}

void RankProgressBar::stopAnimation() {
    if (_frameListener) removeEventListener(_frameListener);
    _frameListener = 0;
}

// Closes the clip only; the fill's alpha and the last target stay as they were.
void RankProgressBar::reset() { setClipWidth(0); }

void RankProgressBar::purge(zt::Event* e) {
    // Ends the frame updates before the parts go. After that, the null checks make fillWidth
    // return 0 and setClipWidth do nothing.
    stopAnimation();
    removeChildren(0, -1, true);
    _fill.reset();
    _fillHolder.reset();
    _border.reset();
    _bg.reset();
    _barTex.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
