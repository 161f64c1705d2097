/*
 * Covers the stage with a touch-blocking veil and a star turning in its middle while the game
 * waits. init() also hands show() and hide() to OverlayHooks, so code that knows only the hooks
 * can drive them. Each show() ends the showing before it and builds fresh parts; onShowingEnds()
 * drops the references to them.
 */
#include "components/overlays/LoadingScreen.h"

#include <cmath>
#include <numbers>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "managers/OverlayHooks.h"
#include "platform/util/Log.h"

namespace zt::game {

void LoadingScreen::init(zt::DisplayObjectContainer* context) {
    OverlayBase::init(context);
    // Set on every call, even when the base made no instance: show() then only traces and hide()
    // does nothing.
    OverlayHooks::showBusyVeil = [] { show(); };
    OverlayHooks::hideBusyVeil = [] { hide(); };
}

void LoadingScreen::show() {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("LoadingScreen.show", "called before init; nothing shown");
        return;
    }
    zt::Sprite* parts = self->beginShowing();
    self->_veil = makeTouchVeil(VEIL_ALPHA);
    parts->addChild(self->_veil);

    self->_starTex = ui::assetTexture("star");
    self->_star = ui::makeImage(self->_starTex);
    // Pivot at the texture's middle, so the star turns in place, not around its corner.
    self->_star->setPivot(self->_starTex->width() / 2, self->_starTex->height() / 2);
    self->_star->setPosition(std::floor(static_cast<float>(G::stageWidth) / 2),
                             std::floor(static_cast<float>(G::stageHeight) / 2));
    self->_star->setTouchable(false);
    parts->addChild(self->_star);
    // The spin counts frames, not time.
    zt::Image* star = self->_star.get();
    self->_star->addEventListener(zt::Event::ENTER_FRAME, [star](zt::Event&) {
        // At 5 degrees a frame, one turn takes 72 frames.
        star->setRotation(star->rotation() + DEGREES_PER_FRAME * std::numbers::pi_v<float> / 180.f);
    });
}

void LoadingScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

void LoadingScreen::onShowingEnds() {
    // The star's turning goes with the star.
    _star.reset();
    _veil.reset();
    _starTex.reset();  // borrowed: the asset manager keeps its copy
}

zt::Quad* LoadingScreen::veil() { return instance() ? instance()->_veil.get() : nullptr; }
zt::Image* LoadingScreen::star() { return instance() ? instance()->_star.get() : nullptr; }

}  // namespace zt::game
