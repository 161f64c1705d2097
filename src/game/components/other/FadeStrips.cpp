#include "components/other/FadeStrips.h"

#include "components/bg/BackgroundUnderlay.h"
#include "components/btns/PreRender.h"
#include "components/other/ListWindow.h"
#include "platform/display/Seams.h"

namespace zt::game {
namespace {
// A strip of `tex`, `w` wide and taking no touches: opaque at its top and
// clear at its bottom (opaqueTop), or the other way round.
// Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
std::shared_ptr<zt::Image> strip(const zt::Texture::Ptr& tex, float w, bool opaqueTop) {
    if (!tex) return nullptr;
    auto image = ui::makeImage(tex);
    image->setWidth(w);
    image->setTouchable(false);
    image->setVertexAlpha(0, opaqueTop ? 1.f : 0.f);
    image->setVertexAlpha(1, opaqueTop ? 1.f : 0.f);
    image->setVertexAlpha(2, opaqueTop ? 0.f : 1.f);
    image->setVertexAlpha(3, opaqueTop ? 0.f : 1.f);
    return image;
}
}  // namespace

FadeStrips::FadeStrips(const zt::Texture::Ptr& topTex, const zt::Texture::Ptr& bottomTex, const zt::Rect& list,
                       float height) {
    // The strips reach a pixel past the list's ends: the list's clip and a
    // strip's edge round to pixels differently, which left a line of the
    // rows showing beyond the strip.
    _top = strip(topTex, list.width, true);
    if (_top) {
        _top->setX(list.x);
        zt::seams::spanY(*_top, list.y - 1, list.y + (height > 0 ? height : _top->height()));
    }
    _bottom = strip(bottomTex, list.width, false);
    if (_bottom) {
        _bottom->setX(list.x);
        zt::seams::spanY(*_bottom, list.bottom() - (height > 0 ? height : _bottom->height()), list.bottom() + 1);
    }
}

FadeStrips FadeStrips::ofBackground(const zt::Rect& list, float height) {
    return FadeStrips(BackgroundUnderlay::getSlice(zt::Rect{list.x, list.y, list.width, height}),
                      BackgroundUnderlay::getSlice(zt::Rect{list.x, list.bottom() - height, list.width, height}),
                      list, height);
}

void FadeStrips::addTo(zt::DisplayObjectContainer& parent) const {
    if (_top) parent.addChild(_top);
    if (_bottom) parent.addChild(_bottom);
}

void FadeStrips::update(double position, double maxPosition) const {
    if (_top) _top->setVisible(ListWindow::topStripVisible(position));
    if (_bottom) _bottom->setVisible(ListWindow::bottomStripVisible(position, maxPosition));
}

}  // namespace zt::game
