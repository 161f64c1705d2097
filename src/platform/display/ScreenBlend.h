#pragma once
// The "screen" blend mode, which SDL_Renderer cannot do on every backend.
// An object drawn with it is composed on pixels: each of its pieces (the
// leaves of its subtree, in drawing order) is drawn alone into a scratch
// render texture and screen-blended onto the pieces drawn before it, at the
// piece's alpha times the alphas of its ancestors up to the object.
//
// Used once per picture (pre-rendered buttons), never per frame. Clip
// rectangles of containers inside the object are not applied to the pieces.
#include "platform/display/Geometry.h"
#include "platform/display/PixelEffects.h"

namespace zt {

class DisplayObject;

class ScreenBlend {
public:
    // Composes `object`'s subtree with the screen mode into a new straight-
    // alpha image of `pixelWidth` x `pixelHeight`; `toPixels` maps the
    // object's own space to image pixels (its own transform is not used).
    // `alpha` multiplies the object's own alpha.
    static PixelImage compose(DisplayObject& object, const Matrix& toPixels, int pixelWidth, int pixelHeight,
                              float alpha = 1);
};

}  // namespace zt
