/*
 * Assembles the login button from live children, stacked back to front in the order they are
 * added. The horizontal layout hangs on the height: the dividers stand at x = maxHeight, the logo
 * lies to their left and the label gets the rest. purge takes the children off and drops them
 * before the base class cleans up.
 */
#include "components/btns/FacebookLoginBtn.h"

#include "G.h"
#include "Themes.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"

namespace zt::game {

FacebookLoginBtn::FacebookLoginBtn(float maxWidth, float maxHeight, const std::string& text, float fontSize)
    : _maxWidth(maxWidth), _maxHeight(maxHeight), _text(text) {
    const float sf = static_cast<float>(G::scaleFactor);
    const float mw = maxWidth, mh = maxHeight;
    setLabel(text);

    _skin = std::make_shared<quarn::ButtonBase>(mw, mh, sf, Themes::fbBtnTheme);
    _skin->enableTouch = false;
    addChild(_skin);

    _black = std::make_shared<zt::Quad>(1 * sf, mh - 1 * sf, 0x000000);
    _black->setAlpha(0.3f);
    _black->setPosition(mh, 0);
    addChild(_black);
    // One real pixel wide whatever the scale.
    _white = std::make_shared<zt::Quad>(1.f / ui::textureScale(), mh - 1 * sf, 0xFFFFFF);
    _white->setAlpha(0.3f);
    _white->setPosition(_black->x() + _black->width(), 0);
    addChild(_white);

    _logo = ui::makeImage(ui::assetTexture("fbLogo"));
    if (_logo->height() > 0) _logo->setScale(0.85f * mh / _logo->texture()->height());
    // Placed after scaling, since height() reads the scaled size: with mh 100 and sf 1 the logo is
    // 85 high and sits at y 14, one unit above the bottom edge.
    _logo->setPosition(0.4f * mh, mh - _logo->height() - 1 * sf);
    addChild(_logo);

    // The label is centred in the space right of the dividers: with mw 400 and edge 102, 298
    // remain, so it is 268.2 wide and starts at 116.9.
    const float edge = _white->x() + _white->width();
    _label = std::make_shared<quarn::TextField>((mw - edge) * 0.9f, mh, text, G::MyriadProBold, fontSize, 0xFFFFFF,
                                                false, false);
    _label->setAutoScale(true);
    _label->setHAlign(zt::HAlign::CENTER);
    _label->setPosition(edge + (mw - edge) * 0.05f, 0);
    addChild(_label);

    // A clear pad over the whole button takes the touches, with no gap where
    // the skin's mirrored halves meet.
    _pad = std::make_shared<zt::Quad>(mw, mh, 0x000000);
    _pad->setAlpha(0);
    addChild(_pad);
}

void FacebookLoginBtn::purge(zt::Event* e) {
    // Pointers already reset are skipped, so a second purge finds nothing to remove here.
    for (auto* p : std::initializer_list<zt::DisplayObject*>{_skin.get(), _black.get(), _white.get(), _logo.get(),
                                                             _label.get(), _pad.get()})
        if (p) removeChild(p, true);
    _skin.reset();
    _black.reset();
    _white.reset();
    _logo.reset();
    _label.reset();
    _pad.reset();
    quarn::StateGpuClickable::purge(e);
}

}  // namespace zt::game
