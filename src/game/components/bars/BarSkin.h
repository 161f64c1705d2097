#pragma once
// The capsule skin of the answer bars (the game board's bars and the result
// bars): an outer capsule from a main curve, a rank disc at the left from a
// left curve, and on request a points box at the right; drawn into one
// texture of w by h. The curve textures stay usable for later bars.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace zt::game {

class BarSkin {
public:
    BarSkin() = delete;
    static zt::Texture::Ptr draw(float w, float h, const zt::Texture::Ptr& mainCurve, const zt::Texture::Ptr& leftCurve,
                                 bool withPointsBox);

    // A skin texture shown at w by h.
    static std::shared_ptr<zt::Image> image(const zt::Texture::Ptr& skin, float w, float h);
    // A text (a rank, a player's tag) centred in the rank disc of a bar h high.
    static std::shared_ptr<zt::Image> discText(float h, const std::string& text, float fontSize);
    // The centre of the points box of a bar w by h, across.
    static float pointsCentreX(float w, float h);

    // The pieces every capsule skin is cut into: an image of a texture (mirrored
    // or not) added to `group` at a place and size, on whole pixels; a
    // stretched one-pixel column is drawn without smoothing. Pieces that join
    // are then laid with zt::seams so that they overlap by a pixel.
    static std::shared_ptr<zt::Image> piece(zt::DisplayObjectContainer& group, const zt::Texture::Ptr& tex,
                                            bool mirrored, float x, float y, float w, float h);
    // The width of a texture scaled to height h (proportions kept).
    static float widthAt(const zt::Texture::Ptr& tex, float h);
    // The texture's width in pixels.
    static int pixelWidth(const zt::Texture::Ptr& tex);
};

}  // namespace zt::game
