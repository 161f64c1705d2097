/*
 * Renders a display object once into a new texture, measured in the object's own space. The short
 * overload works out a region from the bounds and hands over to the long one, which composes
 * SCREEN objects on pixels and draws the others through a RenderTexture.
 */
#include "platform/display/DrawToTexture.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/ScreenBlend.h"
#include "platform/util/Log.h"

namespace zt {

Texture::Ptr drawToTexture(DisplayObject& object, float scale) {
    const Rect b = object.getBounds(&object);
    return drawToTexture(object, scale, Rect{0, 0, b.right(), b.bottom()});
}

Texture::Ptr drawToTexture(DisplayObject& object, float scale, const Rect& region) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    if (region.isEmpty() || !std::isfinite(region.width) || !std::isfinite(region.height)) {
        ZT_TRACE("drawToTexture", "nothing to draw (empty region); giving a transparent pixel");
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        return Texture::fromPixels(clear, 1, 1, scale);
    }
    const Matrix toPoints = Matrix::translation(-region.x, -region.y);
    if (object.blendMode() == BlendMode::SCREEN) {
        // The small subtraction keeps float noise from costing a whole pixel: a product of 20.0005
        // gives 20 pixels, while 20.3 still gives 21.
        const int w = std::max(1, static_cast<int>(std::ceil(region.width * scale - 1e-3f)));
        const int h = std::max(1, static_cast<int>(std::ceil(region.height * scale - 1e-3f)));
        Matrix toPixels = toPoints;
        toPixels.scale(scale, scale);
        PixelImage img = ScreenBlend::compose(object, toPixels, w, h);
        return Texture::fromPixels(img.rgba, w, h, scale);
    }
    auto rt = std::make_shared<RenderTexture>(region.width, region.height, scale);
    rt->draw(object, toPoints);
    return rt;
}

}  // namespace zt
