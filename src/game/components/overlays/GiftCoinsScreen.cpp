/*
 * Shows a coin reward as a celebration and registers itself with ManagerServices, so the reward
 * code needs no link to this class. After init, show opens a showing and fills it from back to
 * front; onShowingEnds lets go of the pieces.
 */
#include "components/overlays/GiftCoinsScreen.h"

#include "G.h"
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
    zt::Sprite* parts = openShowing("GiftCoinsScreen.show", showTime);
    if (!parts) return;
    auto* self = instance();
    GiftCoinsScreenParts::addBurst(*parts, "coin", 0.5f * static_cast<float>(G::scaleFactor));
    // Added after the burst, so the pill covers the coins; "Bonus" and 50 read "Bonus +50".
    auto texts =
        GiftCoinsScreenParts::addTitledPill(*parts, titleText, subTitleText + " +" + std::to_string(coinAmount));
    self->_pill = texts.pill;
    self->_titleTF = texts.title;
    self->_bonusTF = texts.label;
    // Placed from the measured label, so it has to come last.
    self->_coin = GiftCoinsScreenParts::addCoinBehind(*parts, *self->_bonusTF);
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
// _pill is a plain member whose address is never null, hence the isShowing() test.
const GiftCoinsScreenParts::Pill* GiftCoinsScreen::pill() { return isShowing() ? &instance()->_pill : nullptr; }

}  // namespace zt::game
