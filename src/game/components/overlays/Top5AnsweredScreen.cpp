/*
 * Puts together a timed celebration from the shared gift-coins parts: a title, a box with a row of
 * stars, and a line with the coin amount. show opens the showing first and then places each piece
 * by the measured position of the one above. The pieces are held in members, which the accessors
 * read and onShowingEnds clears.
 */
#include "components/overlays/Top5AnsweredScreen.h"

#include <cmath>

#include "G.h"
#include "components/overlays/ErrorScreen.h"
#include "platform/assets/AssetManager.h"

namespace zt::game {

void Top5AnsweredScreen::show(const std::string& titleText, const std::string& subTitleText, std::int32_t coinAmount,
                              double showTime) {
    zt::Sprite* parts = openShowing("Top5AnsweredScreen.show", showTime);
    // No showing was opened, so the call ends before instance() is dereferenced.
    if (!parts) return;
    auto* self = instance();
    const float s = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    GiftCoinsScreenParts::addBurst(*parts, "coin", 0.5f * s);
    zt::Rect r;
    GiftCoinsScreenParts::addLayoutRect(*parts, 0.65f * W, 130 * s, r);
    const float titleH = 0.25f * r.height;
    self->_titleTF = GiftCoinsScreenParts::addText(*parts, {r.x, r.y, r.width, titleH}, titleText, 28 * s, true);
    const float boxH = 0.55f * r.height;
    const zt::Rect box{std::floor(W / 2 - r.width / 2), r.y + self->_titleTF->boxHeight() + 10 * s, r.width, boxH};
    self->_pill = GiftCoinsScreenParts::addPill(*parts, box);

    self->_starsHolder = std::make_shared<zt::Sprite>();
    self->_starsHolder->setTouchable(false);
    auto* assets = static_cast<zt::AssetManager*>(G::assets);
    // Without an asset manager or a star texture the holder stays empty, and stars() then returns
    // an empty list.
    if (auto starTex = assets ? assets->getTexture("star") : nullptr) {
        // Five stars share the box width less a margin of 10 on each side and four gaps of 3. At
        // scale 1 a box 232 wide gives (232 - 20 - 12) / 5 = 40.
        float w = (box.width - 20 * s - 4 * 3 * s) / 5;
        float h = w * starTex->height() / starTex->width();
        // In a low box the height decides and the width follows from the texture's proportions.
        // With 0.1 of the box above the stars, the cap of 0.8 leaves at least 0.1 below.
        if (h > 0.8f * box.height) {
            h = 0.8f * box.height;
            w = h * starTex->width() / starTex->height();
        }
        for (int i = 0; i < 5; ++i) {
            auto star = std::make_shared<zt::Image>(starTex);
            star->setWidth(w);
            star->setHeight(h);
            star->setPosition(box.x + 10 * s + i * (w + 3 * s), box.y + 0.1f * box.height);
            self->_starsHolder->addChild(star);
        }
    }
    parts->addChild(self->_starsHolder);

    const float amountH = std::floor(0.2f * r.height);
    // A label "Bonus" with 50 coins reads "Bonus +50".
    self->_giftAmountTF = GiftCoinsScreenParts::addText(*parts, {r.x, box.bottom() + 10 * s, r.width - 30 * s, amountH},
                                                        subTitleText + " +" + std::to_string(coinAmount), 20 * s, false);
    self->_coin = GiftCoinsScreenParts::addCoinBehind(*parts, *self->_giftAmountTF, 30 * s);
}

void Top5AnsweredScreen::onShowingEnds() {
    _titleTF.reset();
    _giftAmountTF.reset();
    _coin.reset();
    _starsHolder.reset();
    _pill = {};
}

quarn::TextField* Top5AnsweredScreen::title() { return instance() ? instance()->_titleTF.get() : nullptr; }
quarn::TextField* Top5AnsweredScreen::amount() { return instance() ? instance()->_giftAmountTF.get() : nullptr; }
zt::Image* Top5AnsweredScreen::coin() { return instance() ? instance()->_coin.get() : nullptr; }
const GiftCoinsScreenParts::Pill* Top5AnsweredScreen::pill() { return isShowing() ? &instance()->_pill : nullptr; }
// The cast to zt::Image holds because show puts nothing but star images in the holder; a child of
// another type would break it.
std::vector<zt::Image*> Top5AnsweredScreen::stars() {
    std::vector<zt::Image*> out;
    if (auto* self = instance(); self && self->_starsHolder)
        for (const auto& c : self->_starsHolder->children()) out.push_back(static_cast<zt::Image*>(c.get()));
    return out;
}

}  // namespace zt::game
