/*
 * Assembles a box out of stretched and mirrored images. The constructor fetches the textures once,
 * then build lays out the pieces from the current size, text and curve position; each setter
 * stores its value and builds again. A build first removes the previous pieces, then adds corners,
 * stretchers, highlights, label and icon in that order, which is also their drawing order. A
 * missing texture leaves its pieces null and the rest is still built.
 */
#include "quarn/components/ButtonBase.h"

#include <algorithm>

#include "platform/assets/AssetManager.h"
#include "platform/display/Seams.h"
#include "platform/util/Log.h"

namespace zt::game::quarn {

ButtonBase::ButtonBase(float w, float h, float scaleFactor, std::shared_ptr<ButtonBaseTheme> theme,
                       zt::Texture::Ptr iconTex, std::optional<std::string> mainText, float fontSize, bool multiline,
                       float curvePos)
    : _w(w),
      _h(h),
      _scaleFactor(scaleFactor),
      _theme(std::move(theme)),
      _iconTex(std::move(iconTex)),
      _text(std::move(mainText)),
      _fontSize(fontSize),
      _multiline(multiline),
      _curvePos(std::clamp(curvePos, 0.0f, 1.0f)) {
    // The textures have to be there before build reads their sizes. Inside a constructor the
    // virtual call runs this class's buildTextures, even when the object belongs to a subclass.
    buildTextures();
    build();
    const float tlH = _topCornerTex ? _topCornerTex->height() : 0;
    const float blH = _bottomCornerTex ? _bottomCornerTex->height() : 0;
    // The button is built even so; the message is just traced. With corners 20 and 30 high, a
    // height of 51 traces because 50 >= 49.
    if (tlH + blH >= _h - 2) ZT_TRACE("ButtonBase", CORNERS_TOO_BIG);
}

void ButtonBase::buildTextures() {
    zt::AssetManager* a = _theme ? _theme->assets() : nullptr;
    auto get = [a](const std::string& name) -> zt::Texture::Ptr { return a ? a->getTexture(name) : nullptr; };
    // Without a theme the textures stay null, which leaves a button of label and icon alone.
    if (!_theme) return;
    _topCornerTex = get(_theme->topCorner());
    _bottomCornerTex = get(_theme->bottomCorner());
    _vStretcherTex = get(_theme->verticalStretcher());
    _hTopTex = get(_theme->horizontalStretcherTop());
    _hMidTex = get(_theme->horizontalStretcherMid());
    _hBottomTex = get(_theme->horizontalStretcherBottom());
    _highlightMidTex = _theme->highlightMid() ? get(*_theme->highlightMid()) : nullptr;
    _highlightCurveTex = _theme->highlightCurve() ? get(*_theme->highlightCurve()) : nullptr;
}

// Adds the image above the children already there, so the order of calls in build decides what
// covers what. A null texture gives null and adds nothing.
std::shared_ptr<zt::Image> ButtonBase::piece(const zt::Texture::Ptr& tex, bool mirrored) {
    if (!tex) return nullptr;
    auto img = std::make_shared<zt::Image>(tex);
    img->setSmoothing(zt::TextureSmoothing::NONE);
    if (mirrored) img->setScaleX(-1);
    addChild(img);
    return img;
}

void ButtonBase::removePieces() {
    // A new piece member has to be listed here: build overwrites the pointers, so an unlisted
    // image would stay a child after a rebuild. The reset makes a second call harmless.
    for (auto* p : {&_tl, &_tr, &_bl, &_br, &_vL, &_vR, &_topL, &_topR, &_midL, &_midR, &_botL, &_botR, &_hlMid,
                    &_hlCurve, &_icon}) {
        if (*p) {
            removeChild(p->get(), true);
            p->reset();
        }
    }
    if (_label) {
        removeChild(_label.get(), true);
        _label.reset();
    }
}

void ButtonBase::build() {
    // The pivot is kept as a fraction of the size across rebuilds.
    const float fx = pivotX() == 0 || _lastBuiltW == 0 ? 0 : pivotX() / _lastBuiltW;
    // The last built height is 0 before the first build, which gives fraction 0 instead of a
    // division by zero. A pivot of 50 on a height of 100 is kept as 0.5.
    const float fy = pivotY() == 0 || _lastBuiltH == 0 ? 0 : pivotY() / _lastBuiltH;
    removePieces();

    const float w = _w, h = _h;
    // Mirrored pieces: scale -1, so x is their right edge.
    _tl = piece(_topCornerTex, false);
    _tr = piece(_topCornerTex, true);
    // Both corners come from one texture, so they are null together and testing the left one is
    // enough; the other pairs below rely on the same rule.
    if (_tl) {
        _tl->setPosition(0, 0);
        _tr->setPosition(w, 0);
    }
    const float tlW = _topCornerTex ? _topCornerTex->width() : 0;
    const float tlH = _topCornerTex ? _topCornerTex->height() : 0;
    const float blW = _bottomCornerTex ? _bottomCornerTex->width() : 0;
    const float blH = _bottomCornerTex ? _bottomCornerTex->height() : 0;
    const float vW = _vStretcherTex ? _vStretcherTex->width() : 0;
    const float midTop = tlH;
    // Height left between the corner rows: 100 high with corners of 20 and 30 leaves 50. Corners
    // taller than the button give 0, not a negative height.
    const float midH = std::max(0.0f, (h - blH) - tlH);

    _bl = piece(_bottomCornerTex, false);
    _br = piece(_bottomCornerTex, true);
    if (_bl) {
        _bl->setPosition(0, h - blH);
        _br->setPosition(w, h - blH);
    }

    _vL = piece(_vStretcherTex, false);
    _vR = piece(_vStretcherTex, true);
    if (_vL) {
        _vL->setPosition(0, midTop);
        _vL->setHeight(midH);
        _vR->setPosition(w, midTop);
        _vR->setHeight(midH);
    }

    const float topHalf = std::max(0.0f, (w - 2 * tlW) / 2);
    _topL = piece(_hTopTex, false);
    _topR = piece(_hTopTex, true);
    if (_topL) {
        _topL->setPosition(tlW, 0);
        _topL->setWidth(topHalf);
        _topR->setWidth(topHalf);
        // For a width of 200 and corners 30 wide each half is 70, so this right edge is 30 + 140 =
        // 170, exactly where the right corner begins.
        _topR->setPosition(tlW + 2 * topHalf, 0);
    }

    const float midHalf = std::max(0.0f, (w - 2 * vW) / 2);
    _midL = piece(_hMidTex, false);
    _midR = piece(_hMidTex, true);
    if (_midL) {
        _midL->setPosition(vW, midTop);
        _midL->setWidth(midHalf);
        _midL->setHeight(midH);
        _midR->setWidth(midHalf);
        _midR->setHeight(midH);
        _midR->setPosition(vW + 2 * midHalf, midTop);
    }

    const float botHalf = std::max(0.0f, (w - 2 * blW) / 2);
    _botL = piece(_hBottomTex, false);
    _botR = piece(_hBottomTex, true);
    if (_botL) {
        _botL->setPosition(blW, h - blH);
        _botL->setWidth(botHalf);
        _botR->setWidth(botHalf);
        _botR->setPosition(blW + 2 * botHalf, h - blH);
    }

    // Every piece on whole pixels; each stretcher reaches a pixel into the
    // pieces it joins, so no seam opens where the halves or a corner meet.
    using zt::seams::stretched;
    // The edge lists name the borders between neighbours, one more than there are pieces: width
    // 200 with corners 30 wide gives 0, 30, 100, 170, 200. They must follow the same sums as the
    // positions set above.
    const float mid = w / 2;
    zt::seams::joinX({_tl.get(), stretched(_topL.get()), stretched(_topR.get()), _tr.get()},
                     {0, tlW, mid, w - tlW, w});
    zt::seams::joinX({_vL.get(), stretched(_midL.get()), stretched(_midR.get()), _vR.get()}, {0, vW, mid, w - vW, w});
    zt::seams::joinX({_bl.get(), stretched(_botL.get()), stretched(_botR.get()), _br.get()},
                     {0, blW, mid, w - blW, w});
    zt::seams::joinY({_tl.get(), stretched(_vL.get()), _bl.get()}, {0, midTop, h - blH, h});
    zt::seams::joinY({_tr.get(), stretched(_vR.get()), _br.get()}, {0, midTop, h - blH, h});
    zt::seams::joinY({_topL.get(), stretched(_midL.get()), _botL.get()}, {0, midTop, h - blH, h});
    zt::seams::joinY({_topR.get(), stretched(_midR.get()), _botR.get()}, {0, midTop, h - blH, h});

    float bandH = 0;
    _hlMid = piece(_highlightMidTex, false);
    if (_hlMid) {
        // The band covers the upper share of the middle: 50 high at 0.35 gives 17.5. Without this
        // texture bandH stays 0 and the curve starts right under the top corners.
        bandH = midH * _curvePos;
        _hlMid->setPosition(0, midTop);
        _hlMid->setWidth(w);
        _hlMid->setHeight(bandH);
    }
    _hlCurve = piece(_highlightCurveTex, false);
    if (_hlCurve) {
        const float y = midTop + bandH;
        _hlCurve->setPosition(0, y);
        _hlCurve->setWidth(w);
        const float limit = h - blH;
        // The curve is squeezed so that it ends above the bottom corners: starting at 37.5 with a
        // limit of 70, a texture 40 high is cut down to 32.5.
        if (y + _hlCurve->height() > limit) _hlCurve->setHeight(std::max(0.0f, limit - y));
    }

    if (_text) {
        // The margin applies on all four sides: a scale factor of 2 gives 10, so a button 200 wide
        // has a label 180 wide.
        const float m = 5 * _scaleFactor;
        _label = std::make_shared<TextField>(w - 2 * m, h - 2 * m, *_text, _theme ? _theme->fontName : "Verdana",
                                             _fontSize, _theme ? _theme->textColor : 0xFFFFFF,
                                             _theme ? _theme->bold : false, _multiline);
        if (_theme) _label->setHAlign(zt::hAlignFromName(_theme->hAlign));
        _label->setAutoScale(true);
        _label->setTouchable(false);
        _label->setPosition(m, m);
        addChild(_label);
        setLabel(*_text);
    }

    if (_iconTex) {
        _icon = std::make_shared<zt::Image>(_iconTex);
        _icon->setSmoothing(zt::TextureSmoothing::TRILINEAR);
        _icon->setPivot(_iconTex->width() / 2, _iconTex->height() / 2);
        // The icon is sized from the button's height, not its width: 100 high gives an icon 60
        // wide, and a 40 by 20 texture is then 30 high. A texture of zero width counts as square.
        const float iw = 0.6f * h;
        const float aspect = _iconTex->width() > 0 ? _iconTex->height() / _iconTex->width() : 1;
        _icon->setWidth(iw);
        _icon->setHeight(iw * aspect);
        _icon->setPosition(w / 2, h / 2);
        addChild(_icon);
    }

    // The fractions taken at the top are applied to the new size, so a centred pivot stays centred
    // after a resize.
    setPivot(fx * w, fy * h);
    _lastBuiltW = w;
    _lastBuiltH = h;
}

void ButtonBase::setButtonWidth(float w) {
    _w = w;
    build();
}
void ButtonBase::setButtonHeight(float h) {
    _h = h;
    build();
}
// One rebuild for both dimensions; setting width and height separately builds twice.
void ButtonBase::setSize(zt::Point s) {
    _w = s.x;
    _h = s.y;
    build();
}
void ButtonBase::setText(std::optional<std::string> text) {
    _text = std::move(text);
    build();
}
void ButtonBase::setCurvePos(float v) {
    _curvePos = std::clamp(v, 0.0f, 1.0f);
    build();
}

// Drops the pieces before the base class releases its bindings. Text and textures are kept.
void ButtonBase::purge(zt::Event* e) {
    removePieces();
    StateGpuClickable::purge(e);
}

}  // namespace zt::game::quarn
