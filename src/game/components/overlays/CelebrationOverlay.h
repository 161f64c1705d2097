#pragma once
// What the coin reward, the all-five celebration and the login notice share:
// a showing opens with "moneyWin" (and the crowd cheer a second later), ends
// after its display time (4 s when the time given is not a number, never
// below 0) or at a tap anywhere, and starts with the veil and the turning
// rays; `hide` ends it.
#include <cmath>

#include "components/overlays/ErrorScreen.h"
#include "components/overlays/GiftCoinsScreenParts.h"
#include "components/overlays/OverlayBase.h"

namespace zt::game {

template <typename Derived>
class CelebrationOverlay : public OverlayBase<Derived> {
public:
    using OverlayBase<Derived>::OverlayBase;

    static void hide() {
        if (auto* self = OverlayBase<Derived>::instance()) self->endShowing();
    }

protected:
    // Opens a showing and gives its container, with the veil and the rays in
    // it; null before init (traced as `where`, when given).
    static zt::Sprite* openShowing(const char* where, double showTime) {
        auto* self = OverlayBase<Derived>::instance();
        if (!self) {
            if (where) ZT_TRACE(where, "called before init; nothing shown");
            return nullptr;
        }
        zt::Sprite* parts = self->beginShowing();
        playBoxSounds();
        self->scheduleAutoHide(std::isfinite(showTime) ? std::max(0.0, showTime) : 4.0, [] { hide(); });
        GiftCoinsScreenParts::addVeil(*parts);
        GiftCoinsScreenParts::addRays(*parts);
        GiftCoinsScreenParts::hideOnTap(*parts, &CelebrationOverlay::hide);
        return parts;
    }
};

}  // namespace zt::game
