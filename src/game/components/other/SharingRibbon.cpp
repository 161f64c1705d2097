/*
 * Builds the ribbon once, from left to right: the scaled end piece fixes where the content area
 * starts, that area sizes the icon, and the icon's area fixes where the title and the optional
 * coin line begin. Later calls change only the title's text or the opacity. Touches count from
 * onReady until purge, and a completed tap leaves as a bubbling event.
 */
#include "components/other/SharingRibbon.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "components/btns/PreRender.h"
#include "platform/display/Seams.h"

namespace zt::game {

SharingRibbon::SharingRibbon(float maxWidth, float maxHeight, const zt::Texture::Ptr& ribbonTex,
                             const zt::Texture::Ptr& iconTex, const std::string& titleText, bool withCoins,
                             const zt::Texture::Ptr& coinTex, int coinAmount)
    : _withCoins(withCoins) {
    // The press fades the ribbon as a whole, while disable() fades single parts, so letting go
    // restores 1 here without undoing that dimming.
    _press.setLook([this](bool down) { setAlpha(down ? 0.8f : 1); });
    _press.onTap([this] { dispatchEventWith(zt::Event::TRIGGERED, true); });
    const float sf = static_cast<float>(G::scaleFactor);
    // The two regions; the ribbon texture itself is not kept.
    auto endTex = ui::cropped(ribbonTex, 0, 1);
    const int endCols = endTex ? static_cast<int>(std::lround(endTex->width() * endTex->scale())) : 0;
    // Cuts away all but the last two columns: of 120 columns the first 118 go. The max keeps the
    // cut from turning negative on a picture narrower than two.
    auto stretchTex = endTex ? ui::cropped(endTex, std::max(0, endCols - 2), 0) : nullptr;

    _end = std::make_shared<zt::Image>(endTex);
    if (_end->height() > 0) _end->setScale(maxHeight / _end->height());
    // A very narrow ribbon keeps its end within the width.
    if (_end->width() > maxWidth && _end->width() > 0) _end->setScale(_end->scaleX() * maxWidth / _end->width());
    // Read only after both scalings, since everything to the right is placed from it: a 200 x 100
    // end in a height of 80 gets scale 0.8 and is 160 wide.
    const float endW = _end->width();
    _stretcher = std::make_shared<zt::Image>(stretchTex);
    _stretcher->setHeight(maxHeight);
    _band = std::make_shared<zt::Sprite>();
    // The stretcher goes in first, so the end piece is drawn over it where the two overlap.
    _band->addChild(_stretcher);
    _band->addChild(_end);
    addChild(_band);
    zt::seams::joinX({_end.get(), zt::seams::stretched(_stretcher.get())}, {0, endW, maxWidth});

    _content = {endW, 0, std::max(0.f, maxWidth - endW), 0.95f * maxHeight};
    _iconArea = {endW + 10 * sf, 0.05f * _content.height, 0.25f * _content.width, 0.9f * _content.height};

    _icon = std::make_shared<zt::Image>(iconTex);
    _icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
    if (_icon->height() > 0) {
        // Height decides first, then a wide icon shrinks further to its area. At 80 % of the
        // content height, the 10 % offset below leaves equal room above and under it.
        _icon->setScale(0.8f * _content.height / _icon->height());
        if (_icon->width() > _iconArea.width) _icon->setScale(_icon->scaleX() * _iconArea.width / _icon->width());
    }
    _icon->setPosition(_iconArea.x + std::floor((_iconArea.width - _icon->width()) / 2), 0.1f * _content.height);
    addChild(_icon);

    const float iconRight = _iconArea.x + _iconArea.width;
    const float titleW = std::max(1.f, _content.width - iconRight);
    const float titleH = std::max(1.f, std::floor(_content.height / 2));
    auto makeLine = [&](const std::string& text) {
        auto t = std::make_shared<quarn::TextField>(titleW, titleH, text, G::MyriadProBold, 30 * sf, 0xFFFFFF, false,
                                                    false);
        t->setHAlign(zt::HAlign::LEFT);
        t->setVAlign(zt::VAlign::CENTER);
        t->setAutoScale(true);
        t->setTouchable(false);
        return t;
    };
    _title = makeLine(titleText);
    _title->setX(iconRight + 10 * sf);
    // With coins the title takes the upper half and the coin line starts at titleH; alone it is
    // centred, so a content height of 95 gives titleH 47 and y 24.
    _title->setY(_withCoins ? 0 : _content.y + (_content.height - titleH) / 2);
    addChild(_title);

    if (_withCoins) {
        _coinLine = makeLine("+" + std::to_string(coinAmount));
        _coinLine->setPosition(_title->x(), titleH);
        addChild(_coinLine);
        _coinIcon = std::make_shared<zt::Image>(coinTex);
        _coinIcon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        const zt::Rect glyphs = _coinLine->textBounds();
        if (_coinIcon->width() > 0) {
            _coinIcon->setScale(0.3f * _stretcher->width() / _coinIcon->width());
            if (glyphs.height > 0 && _coinIcon->height() > glyphs.height)
                _coinIcon->setScale(_coinIcon->scaleX() * glyphs.height / _coinIcon->height());
        }
        // Drawn about its centre.
        const float tw = _coinIcon->texture() ? _coinIcon->texture()->width() : 0;
        const float th = _coinIcon->texture() ? _coinIcon->texture()->height() : 0;
        // The pivot counts in unscaled texture units, but the position below adds half the scaled
        // width. With sf 1, glyphs ending at 250 and a coin 30 wide, the centre lands at 270 and
        // the left edge at 255, a gap of 5.
        _coinIcon->setPivot(tw / 2, th / 2);
        const float glyphEnd = _coinLine->x() + glyphs.x + glyphs.width;
        _coinIcon->setPosition(glyphEnd + 5 * sf + _coinIcon->width() / 2, _coinLine->y() + titleH / 2 + 1 * sf);
        addChild(_coinIcon);
    }
}

void SharingRibbon::setText(const std::string& text) {
    if (_title) _title->setText(text);
}

const std::string& SharingRibbon::text() const {
    // Static, so the returned reference stays valid when there is no title.
    static const std::string empty;
    return _title ? _title->text() : empty;
}

void SharingRibbon::disable() {
    // The end and the stretcher overlap by a pixel: dimmed one by one, that
    // column would be blended twice and show as a seam. Flattened, the band
    // is one picture dimmed once.
    _band->flatten();
    _band->setAlpha(0.7f);
    // The coin parts are null in the variant without coins, hence the check.
    for (auto* part : {static_cast<zt::DisplayObject*>(_icon.get()), static_cast<zt::DisplayObject*>(_coinLine.get()),
                       static_cast<zt::DisplayObject*>(_coinIcon.get())})
        if (part) part->setAlpha(0.5f);
}

void SharingRibbon::onReady() {
    quarn::StateGpu::onReady();
    _press.listen();
}

void SharingRibbon::purge(zt::Event* e) {
    _press.stopListening();
    quarn::StateGpu::purge(e);
}

}  // namespace zt::game
