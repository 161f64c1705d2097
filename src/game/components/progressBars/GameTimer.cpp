/*
 * Draws a bar of repeated stripes and shrinks its clip rectangle as time runs out. start registers
 * a frame listener, and onFrame works out the time left from the clock at each frame instead of
 * adding up steps. Pauses are measured in onFrame too and are subtracted once resume has added
 * them to the total. The last frame removes the listener before it sends the event.
 */
#include "components/progressBars/GameTimer.h"

#include <cmath>

#include "G.h"
#include "components/progressBars/CappedStrip.h"
#include "platform/app/Clock.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Log.h"

namespace zt::game {

namespace {
zt::Texture::Ptr assetTexture(const char* name) {
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    auto t = assets ? assets->getTexture(name) : nullptr;
    if (!t) ZT_TRACE("GameTimer", "no texture \"", name, "\"");
    return t;
}
}  // namespace

GameTimer::GameTimer(float maxWidth, float maxHeight, zt::Texture::Ptr stripeyTex) : _stripeyTex(std::move(stripeyTex)) {
    const float W = maxWidth, H = maxHeight;
    const float fillW = FILL_SHARE * W;
    _clipHeight = H;

    _bg = std::make_shared<zt::Quad>(fillW, 0.9f * H, BACKGROUND_COLOUR);
    _bg->setPosition(0.005f * W, 0.0025f * W);
    addChild(_bg);

    _stripes = std::make_shared<zt::Sprite>();
    _stripes->setPosition(0.005f * W, 0.0025f * W);
    if (_stripeyTex && _stripeyTex->width() > 2) {
        const float tw = _stripeyTex->width();
        // Tiles step by tw - 1, overlapping by one pixel, while the count divides by tw - 2 so the
        // row is never short. For W 500 the fill is 497; tiles 52 wide give 10, and the last ends
        // at 9 * 51 + 52 = 511. The clip hides the excess.
        const int n = static_cast<int>(std::ceil(fillW / (tw - 2)));
        for (int i = 0; i < n; ++i) {
            auto stripe = std::make_shared<zt::Image>(_stripeyTex);
            stripe->setHeight(0.9f * H);
            stripe->setX(i * (tw - 1));
            _stripes->addChild(stripe);
        }
    } else {
        ZT_TRACE("GameTimer", "no usable stripe texture; the bar shows its background only");
    }
    _stripes->setClipRect(zt::Rect{0, 0, fillW, H});
    addChild(_stripes);

    _border = std::make_shared<zt::Sprite>();
    CappedStrip::build(*_border, assetTexture("timerBorder"), W, H, 1);
    _border->setTouchable(false);
    addChild(_border);
    _fullWidth = fillW;
}

float GameTimer::fillWidth() const {
    const auto& clip = _stripes ? _stripes->clipRect() : std::nullopt;
    return clip ? clip->width : 0.0f;
}

void GameTimer::start(int time) {
    if (_finished) return;  // "complete" comes once per timer
    // A later call changes the length but not the start instant, so time already passed counts
    // against the new length.
    _length = time;
    if (!_startMs) _startMs = zt::clocks().appMs();
    if (!_frameListener) _frameListener = addEventListener(zt::Event::ENTER_FRAME, [this](zt::Event&) { onFrame(); });
}

void GameTimer::pause() {
    if (_paused) return;  // the pause measured so far stays
    _pauseStartMs = zt::clocks().appMs();
    _paused = true;
    _currentPause = 0;
}

void GameTimer::resume() {
    if (!_paused) return;  // the last pause was added already
    // Adds the length last measured by onFrame, in seconds, and clears it so it cannot be counted
    // twice.
    _totalPaused += _currentPause;
    _currentPause = 0;
    _paused = false;
}

void GameTimer::onFrame() {
    const double now = zt::clocks().appMs();
    if (_paused) {
        _currentPause = (now - _pauseStartMs) / 1000.0;
        return;
    }
    if (!_startMs || !_stripes) return;
    // Started at 1000 ms with length 60 and 10 s paused, at 31000 ms this gives 30 - 10 = 20
    // passed and a fraction of about 0.667. A length of zero or less gives 0 and completes on this
    // frame.
    _timePassed = (now - *_startMs) / 1000.0 - _totalPaused;
    _fractionRemaining = _length > 0 ? 1.0 - _timePassed / _length : 0.0;
    _stripes->setClipRect(
        zt::Rect{0, 0, std::max(0.0f, static_cast<float>(_fullWidth * _fractionRemaining)), _clipHeight});
    // The small margin ends a 60 s timer about 0.06 s early. The state is settled before the event
    // goes out, so a handler already finds the timer stopped and finished.
    if (_fractionRemaining <= 0.001) {
        removeEventListener(_frameListener);
        _frameListener = 0;
        _finished = true;
        dispatchEventWith(zt::Event::COMPLETE);
    }
}

void GameTimer::purge(zt::Event* e) {
    // Detached first so no further frame reaches the parts released below.
    if (_frameListener) removeEventListener(_frameListener);
    _frameListener = 0;
    removeChildren(0, -1, true);
    _stripes.reset();
    _border.reset();
    _bg.reset();
    _stripeyTex.reset();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
