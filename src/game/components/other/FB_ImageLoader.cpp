/*
 * Shows a remote picture under an optional frame, with a star on top until it arrives. The
 * constructor only lays the children out; onReady starts the turning and the load, onLoaded ends
 * the waiting state, and purge drops the listeners and cancels the load.
 */
#include "components/other/FB_ImageLoader.h"

#include <cmath>

#include "G.h"
#include "components/other/AssetTexture.h"

namespace zt::game {

FB_ImageLoader::FB_ImageLoader(float size, std::shared_ptr<quarn::ButtonBaseTheme> borderTheme, std::string source)
    : _size(size), _source(std::move(source)) {
    const float sf = static_cast<float>(G::scaleFactor);
    // Inset by pixels, not units: 4 pixels at scale 1, 2 at scale 2.
    const float inset = 4 / sf, side = std::max(1.f, size - 8 / sf);
    _picture = std::make_shared<zt::RemoteImage>(side, side);
    _picture->setPosition(inset, inset);
    addChild(_picture);
    if (borderTheme) {
        _frame = std::make_shared<quarn::ButtonBase>(size, size, sf, borderTheme);
        _frame->enableTouch = false;
        _frame->setTouchable(false);
        addChild(_frame);
    }
    _star = std::make_shared<zt::Image>(ui::assetTexture("star"));
    const float tw = _star->texture() ? _star->texture()->width() : 1, th = _star->texture() ? _star->texture()->height() : 1;
    _star->setPivot(tw / 2, th / 2);
    // Half the box wide: a 64-wide star in a box of 80 is scaled by 40 / 64 = 0.625. The centred
    // pivot makes it turn on the spot.
    _star->setScale(tw > 0 ? (size / 2) / tw : 1);
    _star->setPosition(size / 2, size / 2);
    _star->setTouchable(false);
    addChild(_star);
}

void FB_ImageLoader::onReady() {
    quarn::StateGpu::onReady();
    if (_source.empty()) return;
    _frameListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) {
        // The step is per frame, not per second: at 3 degrees a full turn takes 120 frames.
        if (_star) _star->setRotation(_star->rotation() + STAR_DEGREES_PER_FRAME * static_cast<float>(M_PI) / 180.f);
    });
    // Listens before loading, so a completion sent during load() is not missed.
    _completeListener = _picture->addEventListener(zt::Event::COMPLETE, [this](zt::Event&) { onLoaded(); });
    _picture->load(_source);
}

void FB_ImageLoader::onLoaded() {
    if (_loaded) return;
    _loaded = true;
    if (_frameListener) removeEventListener(_frameListener);
    _frameListener = 0;
    if (_star) {
        removeChild(_star.get(), true);
        _star.reset();
    }
    // Sent last, so a listener finds loaded() true and the star gone.
    dispatchEventWith(zt::Event::COMPLETE);
}

void FB_ImageLoader::purge(zt::Event* e) {
    if (_frameListener) removeEventListener(_frameListener);
    if (_picture) {
        // The callbacks hold a bare this, so they are removed before the orderly teardown goes on.
        if (_completeListener) _picture->removeEventListener(_completeListener);
        _picture->cancel();
    }
    _frameListener = _completeListener = 0;
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
