#pragma once
// Drawing a display object once into a texture at a texture scale, in
// straight alpha: pre-rendered buttons, rank pictures, background slices.
// The object is drawn in its own space (its own position, scale and
// rotation are not applied; its alpha is). An object whose blend mode is
// SCREEN is composed on pixels (ScreenBlend), so that works on every renderer.
#include "platform/display/Geometry.h"
#include "platform/display/Texture.h"

namespace zt {

class DisplayObject;

// The region of the object's space from its origin to the right and bottom
// edges of its bounds (a picture whose extent starts at its origin).
Texture::Ptr drawToTexture(DisplayObject& object, float scale);
// A region of the object's space (in points); the texture is as large as the
// region. An empty region gives a 1 x 1 transparent texture and a trace line.
Texture::Ptr drawToTexture(DisplayObject& object, float scale, const Rect& region);

}  // namespace zt
