/*
 * Raises a bar, starts a star burst behind its points and scales the points up from nothing. The
 * burst ends through drop, called by the timer, by the next play or by the bar's purge, whichever
 * comes first.
 */
#include "components/bars/PointsPop.h"

#include "components/other/AssetParticles.h"
#include "platform/anim/Transitions.h"

namespace zt::game {

void PointsPop::raise(zt::DisplayObject& bar) {
    if (auto* p = bar.parent(); p && p->numChildren() > 0) {
        auto* top = p->getChildAt(p->numChildren() - 1);
        if (top != &bar) p->swapChildren(&bar, top);
    }
}

void PointsPop::play(zt::DisplayObjectContainer& bar, const std::shared_ptr<zt::DisplayObject>& points,
                     double burstSeconds) {
    raise(bar);
    drop(bar);
    _burst = ui::assetParticles("starsEmitter", "starsEmitterTexture");
    if (_burst) {
        _burst->setEmitterPosition(points->x(), points->y());
        // Inserting at the points' own index pushes the points one place up, so the stars are
        // drawn behind them.
        bar.addChildAt(_burst, bar.getChildIndex(points.get()));
        _burst->start(burstSeconds);
        // Tied to the bar: it goes with the bar.
        _burstCall = zt::Juggler::main().delayedCall(
            [this, &bar] {
                // Cleared first, so that drop does not try to cancel the call that is running now.
                _burstCall = 0;
                drop(bar);
            },
            CLEANUP_SECONDS, bar.sharedFromThis());
    }
    auto& juggler = zt::Juggler::main();
    // A replay would otherwise leave two tweens working on the same scale.
    juggler.removeTweens(points.get());
    points->setScale(0);
    points->setAlpha(1);
    juggler.tween(points, POP_SECONDS, {{zt::TweenProp::SCALE, 1.f}}, zt::Transitions::EASE_OUT_BACK);
}

void PointsPop::drop(zt::DisplayObjectContainer& bar) {
    if (_burstCall) zt::Juggler::main().remove(_burstCall);
    _burstCall = 0;
    if (!_burst) return;
    _burst->stop();
    _burst->clear();
    _burst->setAdvancing(false);
    bar.removeChild(_burst.get(), true);
    _burst.reset();
}

}  // namespace zt::game
