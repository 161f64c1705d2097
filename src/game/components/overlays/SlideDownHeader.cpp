/*
 * Builds the strip across the top of a popup, with a close button at the right end and, if text is
 * given, a glowing title. build() adds the parts to the popup in that order and keeps references
 * to them, and ties the button's tap to the caller's function. release() undoes only that tie; the
 * parts themselves stay in the popup.
 */
#include "components/overlays/SlideDownHeader.h"

#include "G.h"
#include "components/bars/TopBar.h"
#include "components/other/AssetTexture.h"
#include "dataObjects/TopBarButtonDO.h"
#include "platform/display/Button.h"
#include "platform/display/Glow.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace zt::game {

float SlideDownHeader::stripHeight() const { return MAX_HEIGHT * static_cast<float>(G::scaleFactor); }

std::shared_ptr<zt::DisplayObject> SlideDownHeader::makeCloseButton() {
    const TopBarButtonDO close(TopBar::CLOSE_BTN);
    if (auto btn = TopBar::getBtn(&close)) return btn;
    // The top bar's factory always knows the close button; should it not,
    // a plain icon button of the strip's height keeps the popup closable.
    ZT_TRACE("SlideDownHeader.makeCloseButton", "no close button from the top bar; a plain one instead");
    const float side = MAX_HEIGHT * static_cast<float>(G::scaleFactor);
    auto btn = std::make_shared<zt::Button>(ui::assetTexture("closeIcon"));
    // Scales by the longer side, so the icon keeps its shape and fits the strip: at scale factor 1
    // a 110 x 100 icon gets 55 / 110 = 0.5 and becomes 55 x 50. An empty icon is left alone, which
    // avoids dividing by zero.
    if (btn->width() > 0 && btn->height() > 0) btn->setScale(side / std::max(btn->width(), btn->height()));
    return btn;
}

void SlideDownHeader::build(zt::DisplayObjectContainer& popup, const std::string& title, std::function<void()> onClose,
                            TitleAlign align) {
    const float sf = static_cast<float>(G::scaleFactor);
    const float W = static_cast<float>(G::stageWidth);
    const float H = stripHeight();

    _strip = std::make_shared<zt::Image>(ui::assetTexture("topBarBG"));
    _strip->setSmoothing(zt::TextureSmoothing::NONE);
    _strip->setWidth(W);
    _strip->setHeight(H);
    popup.addChild(_strip);

    _close = makeCloseButton();
    _close->setPosition(W - _close->width(), 0);
    popup.addChild(_close);
    // The handler holds its own copy of onClose and does not refer to the header. An empty onClose
    // makes the tap do nothing.
    _closeListener = _close->addEventListener(zt::Event::TRIGGERED, [onClose](zt::Event&) {
        if (onClose) onClose();
    });

    if (!title.empty()) {
        const float cw = _close->width();
        // One close-button width is kept free on both sides, so the title is centred on the stage
        // and ends where the button begins.
        _title = std::make_shared<quarn::TextField>(W - 2 * cw, 50 * sf, title, "BitmapFont2", 60 * sf, 0xFFFFFF);
        _title->setHAlign(zt::HAlign::CENTER);
        _title->setAutoScale(true);
        _title->setMultiline(false);
        _title->setTouchable(false);
        if (align == TitleAlign::Centred) {
            _title->setVAlign(zt::VAlign::CENTER);
            _title->setPosition(cw, H - 50 * sf);
        } else {
            _title->setVAlign(zt::VAlign::BOTTOM);
            // At scale factor 1 the box runs from y = 10 to 60, so its bottom lies 5 below the 55
            // high strip. The centred case above runs from 5 to 55 and ends level with it.
            _title->setPosition(cw, H + 5 * sf - 50 * sf);
        }
        popup.addChild(_title);
        zt::Glow::Options glow;
        glow.scale = static_cast<float>(G::scaleFactor);
        glow.blur = 2 * sf;
        glow.strength = 2;
        _titleGlow = zt::Glow::addBeneath(_title, glow);
    }
}

void SlideDownHeader::release() {
    if (_close && _closeListener) _close->removeEventListener(_closeListener);
    _closeListener = 0;
}

}  // namespace zt::game
