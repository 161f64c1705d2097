#pragma once
// A horizontal strip built from one end-cap picture: the cap (without its
// rightmost column) scaled uniformly to the strip's height at the left, the
// same cap mirrored with its right edge on the strip's width, and the cap's
// last columns stretched between them. The answer tiles' skins, the game
// timer's border and the rank bar's border are all made this way.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace zt {
class DisplayObjectContainer;
}

namespace zt::game {

struct CappedStrip {
    std::shared_ptr<zt::Image> left, right, middle;
    float capWidth = 0;  // the width of one cap as drawn

    // Adds the three pieces to `into` (left cap, right cap, middle, in that
    // order) for a strip `width` x `height`. `middleColumns` is how many of
    // the cap's last columns make the middle (1 or 2). A missing cap texture
    // leaves the strip empty (with a trace line).
    static CappedStrip build(zt::DisplayObjectContainer& into, const zt::Texture::Ptr& cap, float width, float height,
                             int middleColumns);
};

}  // namespace zt::game
