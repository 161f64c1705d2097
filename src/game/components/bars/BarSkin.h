#pragma once
// The capsule skin of the answer bars (the game board's bars and the result
// bars): an outer capsule from a main curve, a rank disc at the left from a
// left curve, and on request a points box at the right; drawn into one
// texture of w by h. The curve textures stay usable for later bars.
#include "platform/display/Texture.h"

namespace zt::game {

class BarSkin {
public:
    BarSkin() = delete;
    static zt::Texture::Ptr draw(float w, float h, const zt::Texture::Ptr& mainCurve, const zt::Texture::Ptr& leftCurve,
                                 bool withPointsBox);
};

}  // namespace zt::game
