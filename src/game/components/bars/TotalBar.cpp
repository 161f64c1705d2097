/*
 * Draws a capsule-shaped bar with a titled tab on its left and a replaceable number inside. The
 * constructor works out the positions leftwards from x = 0, assembles the skin from end caps and
 * stretched pixel columns, then adds the title. It finishes through changeScore, which needs the
 * capsule's middle and the number's box width to be set already.
 */
#include "components/bars/TotalBar.h"

#include "G.h"
#include "components/bars/BarSkin.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/TextPicture.h"
#include "components/other/ThinGlow.h"
#include "platform/display/Glow.h"
#include "platform/display/Seams.h"

namespace zt::game {

TotalBar::TotalBar(float height) : _h(height) {
    const float u = static_cast<float>(G::scaleFactor);
    const float h = height;
    _skin = std::make_shared<zt::Sprite>();

    auto yellow = ui::assetTexture("total_YellowCurve");
    auto yCap = ui::cropped(yellow, 1, 0);
    const float yw = BarSkin::widthAt(yCap, h);
    // With u 1 and yw 20 the capsule spans -80 to 0: caps at -80 and -20, and a middle 40 wide
    // between them.
    const float yellowLeft = -2 * yw - 40 * u;

    auto red = ui::assetTexture("total_RedCurve");
    auto rCap = ui::cropped(red, 0, 1);
    // At 0.86 of the height and 0.07 down, the red part is centred vertically against the capsule.
    const float rh = 0.86f * h;
    const float rw = BarSkin::widthAt(rCap, rh);
    const float redCapLeft = yellowLeft - 100 * u - rw;
    // Red stretcher, behind the yellow capsule, up to its left cap's inner edge.
    auto redMiddle = BarSkin::piece(*_skin, ui::pixelColumn(rCap, BarSkin::pixelWidth(rCap) - 1), false,
                                    redCapLeft + rw, 0.07f * h, (yellowLeft + yw) - (redCapLeft + rw), rh);
    auto redEnd = BarSkin::piece(*_skin, rCap, false, redCapLeft, 0.07f * h, rw, rh);
    // Column 0 is the edge where the right cap meets the middle; the red cap sits at the left, so
    // its last column is used instead.
    auto yellowMiddle = BarSkin::piece(*_skin, ui::pixelColumn(yCap, 0), false, yellowLeft + yw, 0, 40 * u, h);
    auto yellowLeftEnd = BarSkin::piece(*_skin, yCap, true, yellowLeft, 0, yw, h);
    auto yellowRightEnd = BarSkin::piece(*_skin, yCap, false, -yw, 0, yw, h);
    zt::seams::joinX({redEnd.get(), zt::seams::stretched(redMiddle.get())},
                     {redCapLeft, redCapLeft + rw, yellowLeft + yw});
    zt::seams::joinX({yellowLeftEnd.get(), zt::seams::stretched(yellowMiddle.get()), yellowRightEnd.get()},
                     {yellowLeft, yellowLeft + yw, -yw, 0});
    addChild(_skin);
    zt::Glow::addBeneath(_skin, ui::thinGlow(0x000000));

    _title = ui::textPicture(100 * u, 0.8f * h, "Total", G::MyriadProBold, 0.5f * h, 0xFFFFFF, true, zt::HAlign::LEFT);
    _title->setPosition(redCapLeft + rw, h / 2 - _title->height() / 2);
    addChild(_title);

    // In the same example this gives -40, halfway along the capsule, and a box 60 wide that
    // reaches half into each cap.
    _capsuleMiddle = yellowLeft + yw + 20 * u;
    _numberBoxWidth = 40 * u + yw;
    changeScore(0);
}

void TotalBar::changeScore(int n) {
    _score = n;
    // The glow is a child of the bar in its own right, so it is replaced along with the number; on
    // the constructor's call neither exists yet.
    if (_numberGlow) removeChild(_numberGlow.get(), true);
    if (_number) removeChild(_number.get(), true);
    _numberGlow.reset();
    _number.reset();
    _number = ui::textPicture(_numberBoxWidth, 0.8f * _h, std::to_string(n), G::MyriadProBold, 0.5f * _h, 0xFFFFFF,
                              true);
    _number->setPosition(_capsuleMiddle - _number->width() / 2, _h / 2 - _number->height() / 2);
    addChild(_number);
    _numberGlow = zt::Glow::addBeneath(_number, ui::thinGlow(0x231478));
}

void TotalBar::purge(zt::Event* e) {
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
