/*
 * Draws a coin and a balance on a face that grows with the width of the number, and pulses a glow
 * beneath the button while a gift waits. The drawing is laid out from left to right, since each
 * piece takes its place from the one before it, and the canvas is sized last, when the right edge
 * is known. The glow and its endless tween belong together: wherever the glow is given up, its
 * tween is removed first.
 */
#include "components/btns/TopBarCoinsButton.h"
#include "components/other/AssetTexture.h"

#include <cmath>
#include <string>

#include "G.h"
#include "managers/CoinsManager.h"
#include "managers/GiftManager.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Seams.h"
#include "platform/display/Sprite.h"
#include "quarn/text/TextField.h"

namespace zt::game {

ui::UpDown TopBarCoinsButton::draw(float size, int coins) {
    const float s = std::floor(size);
    const float sf = static_cast<float>(G::scaleFactor);
    auto group = std::make_shared<zt::Sprite>();

    auto leftEnd = ui::makeImage(ui::assetTexture("cartCurve"));
    leftEnd->setSmoothing(zt::TextureSmoothing::NONE);  // meets the middle without a seam
    leftEnd->setScale(leftEnd->texture()->height() > 0 ? 0.7f * s / leftEnd->texture()->height() : 1);
    leftEnd->setPosition(0.15f * s, 0.15f * s);
    const float leftRight = leftEnd->x() + leftEnd->width();

    auto coinTex = ui::assetTexture("coin");
    auto coin = ui::makeImage(coinTex);
    coin->setSmoothing(zt::TextureSmoothing::TRILINEAR);
    coin->setPivot(coinTex->width() / 2, coinTex->height() / 2);
    coin->setScale(coinTex->height() > 0 ? 0.5f * s / coinTex->height() : 1);
    // The pivot is the coin's centre, so half its width is added to make its left edge start 10
    // units after the left end.
    coin->setPosition(leftRight + static_cast<float>(static_cast<int>(coin->width()) >> 1) + 10 * sf,
                      static_cast<float>(static_cast<int>(s) >> 1));

    // The width of 100 is only a starting value: the horizontal auto-size fits the box to the
    // digits, and boxWidth() then decides where the right end goes.
    auto balance = std::make_shared<quarn::TextField>(100, 0.7f * s, std::to_string(coins), G::MyriadProBold,
                                                      0.7f * 0.6f * s, 0xFFFFFF, false, false);
    balance->setAutoSize(zt::TextAutoSize::HORIZONTAL);
    balance->setPosition(coin->x() + coin->width() / 2 + 4 * sf, 0.15f * s);

    auto topCap = ui::cropped(ui::assetTexture("topBar1"), 0, 1);
    auto rightEnd = ui::makeImage(topCap, true);
    rightEnd->setSmoothing(zt::TextureSmoothing::NONE);
    rightEnd->setScale(leftEnd->scaleX());
    rightEnd->setPosition(balance->x() + balance->boxWidth(), 0.15f * s);

    // A single pixel column of the cap is stretched over the gap between the ends, so the face can
    // take any width without distorting its curves.
    auto middle = ui::makeImage(ui::pixelColumn(ui::assetTexture("topBar1"), ui::assetTexture("topBar1")->nativeWidth() - 2));
    middle->setSmoothing(zt::TextureSmoothing::NONE);
    middle->setY(leftEnd->y());
    middle->setHeight(leftEnd->height());
    const float rightX = rightEnd->x(), endW = rightEnd->width();
    zt::seams::joinX({leftEnd.get(), zt::seams::stretched(middle.get()), rightEnd.get()},
                     {leftEnd->x(), leftRight, rightX, rightX + endW});

    const float groupRight = rightEnd->x() + rightEnd->width();
    // Adds the same 0.15 s margin on the right that the left end has, so the face sits centred in
    // its picture.
    auto canvas = std::make_shared<zt::Quad>(groupRight + 0.15f * s, s, 0x000000);
    canvas->setAlpha(0);

    // Children are drawn in the order they are added, so the canvas goes in first although it is
    // made last, and the coin and the number lie over the middle.
    group->addChild(canvas);
    group->addChild(middle);
    group->addChild(leftEnd);
    group->addChild(coin);
    group->addChild(balance);
    group->addChild(rightEnd);
    return ui::preRender(group);
}

TopBarCoinsButton::TopBarCoinsButton(float size) : TopBarCoinsButton(size, CoinsManager::numCoins()) {}

// The same number goes into the drawing and into _coins, so shownCoins() agrees with the picture.
TopBarCoinsButton::TopBarCoinsButton(float size, int coins) : TopBarCoinsButton(size, draw(size, coins), coins) {}

TopBarCoinsButton::TopBarCoinsButton(float size, const ui::UpDown& p, int coins)
    : zt::Button(zt::Texture::fromColor(1, 1, 0, 0)), _size(size), _coins(coins) {
    // The balance is read once, here: only a rebuild of the bar shows a new one.
    setUpState(p.up);
    setDownState(p.down);
    ui::finishDownFaceOnPress(*this);
    if (background()) background()->readjustSize();
    if (GiftManager::isGiftWaiting()) startGlowAnim();
}

TopBarCoinsButton::~TopBarCoinsButton() {
    // The pulse does not end by itself in practice, so the main juggler would keep running it
    // after the button is gone.
    if (_glow) zt::Juggler::main().removeTweens(_glow.get());
}

void TopBarCoinsButton::startGlowAnim() {
    // A glow that is already running is kept, so repeated calls do not stack glows or tweens.
    if (_glow || !background()) return;
    const float sf = static_cast<float>(G::scaleFactor);
    zt::Glow::Options o;
    o.color = 0xDE9D00;
    o.strength = 2;
    o.blur = 3 * sf;
    o.resolution = 0.5f;
    o.scale = ui::textureScale();
    _glow = zt::Glow::addBeneath(background()->sharedFromThis(), o);
    // The tween's functions use this raw pointer, so the tween must be removed before the glow is
    // released.
    zt::Glow* g = _glow.get();
    auto pulse = zt::Tween::create(_glow, 0.5);
    // The blur swings between 3 and 0.5 units, half a second each way.
    pulse->animate([g] { return g->blur(); }, [g](float v) { g->setBlur(v); }, 0.5f * sf);
    pulse->repeatCount(2147483647).reverse(true);
    zt::Juggler::main().add(pulse);
}

void TopBarCoinsButton::stopGlowAnim() {
    if (!_glow) return;
    zt::Juggler::main().removeTweens(_glow.get());
    _glow->removeFromParent(true);
    _glow.reset();
}

}  // namespace zt::game
