#include "components/overlays/FBLoggedInScreen.h"

#include <cmath>

#include "G.h"
#include "components/overlays/ErrorScreen.h"
#include "managers/OverlayHooks.h"

namespace zt::game {

void FBLoggedInScreen::init(zt::DisplayObjectContainer* context) {
    OverlayBase::init(context);
    if (instance())
        OverlayHooks::loginNotice = [](const std::string& title, const std::string& message, double seconds) {
            show(title, message, seconds);
        };
}

void FBLoggedInScreen::show(const std::string& titleText, const std::string& subTitleText, double showTime) {
    auto* self = instance();
    if (!self) return;  // a login reported before start-up built the overlays
    zt::Sprite* parts = self->beginShowing();
    playBoxSounds();
    self->scheduleAutoHide(std::isfinite(showTime) ? std::max(0.0, showTime) : 4.0, [] { hide(); });

    const float s = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    GiftCoinsScreenParts::addVeil(*parts);
    GiftCoinsScreenParts::addRays(*parts);
    zt::Rect r;
    GiftCoinsScreenParts::addLayoutRect(*parts, 0.5f * W, 100 * s, r);
    const float boxH = 0.65f * r.height;
    const zt::Rect box{std::floor(W / 2 - r.width / 2), r.bottom() - boxH, r.width, boxH};
    GiftCoinsScreenParts::addPill(*parts, box);
    const float titleH = 0.35f * r.height;
    self->_titleTF = GiftCoinsScreenParts::addText(*parts, {r.x, box.y - titleH, r.width, titleH}, titleText, 28 * s, true);
    const float labelH = std::floor(0.25f * r.height);
    self->_bonusTF = GiftCoinsScreenParts::addText(
        *parts, {r.x, box.y + std::floor(box.height / 2) - std::floor(labelH / 2), r.width, labelH}, subTitleText,
        20 * s, false);
    GiftCoinsScreenParts::hideOnTap(*parts, &FBLoggedInScreen::hide);
}

void FBLoggedInScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

void FBLoggedInScreen::onShowingEnds() {
    _titleTF.reset();
    _bonusTF.reset();
}

quarn::TextField* FBLoggedInScreen::title() { return instance() ? instance()->_titleTF.get() : nullptr; }
quarn::TextField* FBLoggedInScreen::label() { return instance() ? instance()->_bonusTF.get() : nullptr; }

}  // namespace zt::game
