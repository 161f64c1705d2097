/*
 * Cuts one cap picture into a cap piece and a narrow middle strip, then adds three images to the
 * caller's container. The container shares ownership of them, so a caller may ignore the returned
 * struct.
 */
#include "components/progressBars/CappedStrip.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Seams.h"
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
    // The strip is cut from this piece, so the dropped column cannot reach the middle. A cap 20
    // wide gives a piece of 19, and two middle columns start at 20 - 1 - 2 = 17.
    auto piece = zt::Texture::sub(cap, zt::Rect{0, 0, cw - 1, ch});
    const float cols = static_cast<float>(std::clamp(middleColumns, 1, 2));
    auto strip = zt::Texture::sub(piece, zt::Rect{cw - 1 - cols, 0, cols, ch});
    const float s = height / ch;

    out.capWidth = (cw - 1) * s;
    out.left = std::make_shared<zt::Image>(piece);
    out.left->setScale(s);
    into.addChild(out.left);

    out.right = std::make_shared<zt::Image>(piece);
    // The negative scale mirrors the cap, while the equal size in both directions keeps its
    // corners undistorted.
    out.right->setScaleX(-s);
    out.right->setScaleY(s);
    into.addChild(out.right);

    out.middle = std::make_shared<zt::Image>(strip);
    out.middle->setHeight(height);
    into.addChild(out.middle);
    // On whole pixels, each join overlapping by one; no room hides the middle.
    zt::seams::joinX({out.left.get(), zt::seams::stretched(out.middle.get()), out.right.get()},
                     {0, out.capWidth, width - out.capWidth, width});
    return out;
}

}  // namespace zt::game
