#include "components/progressBars/CappedStrip.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/util/Log.h"

namespace zt::game {

CappedStrip CappedStrip::build(zt::DisplayObjectContainer& into, const zt::Texture::Ptr& cap, float width,
                               float height, int middleColumns) {
    CappedStrip out;
    if (!cap || cap->width() < 2 || cap->height() <= 0) {
        ZT_TRACE("CappedStrip.build", "no usable cap texture; the strip stays empty");
        return out;
    }
    const float cw = cap->width(), ch = cap->height();
    auto piece = zt::Texture::sub(cap, zt::Rect{0, 0, cw - 1, ch});
    const float cols = static_cast<float>(std::clamp(middleColumns, 1, 2));
    auto strip = zt::Texture::sub(piece, zt::Rect{cw - 1 - cols, 0, cols, ch});
    const float s = height / ch;

    out.capWidth = (cw - 1) * s;
    out.left = std::make_shared<zt::Image>(piece);
    out.left->setScale(s);
    into.addChild(out.left);

    out.right = std::make_shared<zt::Image>(piece);
    out.right->setScaleX(-s);
    out.right->setScaleY(s);
    out.right->setX(width);
    into.addChild(out.right);

    out.middle = std::make_shared<zt::Image>(strip);
    out.middle->setX(out.capWidth);
    out.middle->setWidth(std::max(0.0f, width - 2 * out.capWidth));
    out.middle->setHeight(height);
    if (width - 2 * out.capWidth <= 0) out.middle->setVisible(false);
    into.addChild(out.middle);
    return out;
}

}  // namespace zt::game
