#include "components/overlays/GiftCoinsScreen.h"

#include <cmath>

#include "G.h"
#include "components/overlays/ErrorScreen.h"
#include "utils/ManagerServices.h"

namespace zt::game {

void GiftCoinsScreen::init(zt::DisplayObjectContainer* context) {
    OverlayBase::init(context);
    if (instance())
        ManagerServices::showGiftCoins() = [](const std::string& title, const std::string& label, int coins) {
            show(title, label, coins);
        };
}

void GiftCoinsScreen::show(const std::string& titleText, const std::string& subTitleText, std::int32_t coinAmount,
                           double showTime) {
    auto* self = instance();
    if (!self) {
        ZT_TRACE("GiftCoinsScreen.show", "called before init; nothing shown");
        return;
    }
    zt::Sprite* parts = self->beginShowing();
    playBoxSounds();
    self->scheduleAutoHide(std::isfinite(showTime) ? std::max(0.0, showTime) : 4.0, [] { hide(); });

    const float s = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    GiftCoinsScreenParts::addVeil(*parts);
    GiftCoinsScreenParts::addRays(*parts);
    GiftCoinsScreenParts::addBurst(*parts, "coin", 0.5f * s);
    zt::Rect r;
    GiftCoinsScreenParts::addLayoutRect(*parts, 0.5f * W, 100 * s, r);
    const float boxH = 0.65f * r.height;
    const zt::Rect box{std::floor(W / 2 - r.width / 2), r.bottom() - boxH, r.width, boxH};
    self->_pill = GiftCoinsScreenParts::addPill(*parts, box);
    const float titleH = 0.35f * r.height;
    self->_titleTF = GiftCoinsScreenParts::addText(*parts, {r.x, box.y - titleH, r.width, titleH}, titleText, 28 * s, true);
    const float amountH = std::floor(0.25f * r.height);
    self->_bonusTF = GiftCoinsScreenParts::addText(
        *parts, {r.x, box.y + std::floor(box.height / 2) - std::floor(amountH / 2), r.width, amountH},
        subTitleText + " +" + std::to_string(coinAmount), 20 * s, false);
    self->_coin = GiftCoinsScreenParts::addCoinBehind(*parts, *self->_bonusTF);
    GiftCoinsScreenParts::hideOnTap(*parts, &GiftCoinsScreen::hide);
}

void GiftCoinsScreen::hide() {
    if (auto* self = instance()) self->endShowing();
}

void GiftCoinsScreen::onShowingEnds() {
    _titleTF.reset();
    _bonusTF.reset();
    _coin.reset();
    _pill = {};
}

quarn::TextField* GiftCoinsScreen::title() { return instance() ? instance()->_titleTF.get() : nullptr; }
quarn::TextField* GiftCoinsScreen::amount() { return instance() ? instance()->_bonusTF.get() : nullptr; }
zt::Image* GiftCoinsScreen::coin() { return instance() ? instance()->_coin.get() : nullptr; }
const GiftCoinsScreenParts::Pill* GiftCoinsScreen::pill() { return isShowing() ? &instance()->_pill : nullptr; }

}  // namespace zt::game
