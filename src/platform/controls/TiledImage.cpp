/*
 * Draws a rectangle as a grid of textured quads, computed afresh on each render from the quad's
 * size, the texture's size and the tile scale. columns() and rows() give the grid, and render()
 * shortens the last column and row together with their texture coordinates, so edge tiles are cut,
 * not squeezed.
 */
#include "platform/controls/TiledImage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TextureCoords.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

// More tiles than this are not drawn (a tiny tile over a huge area would
// otherwise cost millions of quads); the trace says so.
constexpr long kMaxTiles = 20000;

// Zero, negative, infinite or NaN scales become 1, because the tile size is a divisor in columns()
// and rows().
float saneScale(float k) { return std::isfinite(k) && k > 0 ? k : 1; }

}  // namespace

TiledImage::TiledImage(Texture::Ptr texture, float width, float height, float tileScale)
    : Quad(std::max(0.0f, width), std::max(0.0f, height)), _texture(std::move(texture)),
      _tileScale(saneScale(tileScale)) {
    // Taken from the texture only here; setTexture later keeps the current smoothing.
    if (_texture) _smoothing = _texture->smoothing();
}

void TiledImage::setSize(float width, float height) {
    setQuadSize(std::max(0.0f, width), std::max(0.0f, height));
    setRequiresRedraw();
}

void TiledImage::setTileScale(float k) {
    _tileScale = saneScale(k);
    setRequiresRedraw();
}

void TiledImage::setTexture(Texture::Ptr texture) {
    _texture = std::move(texture);
    setRequiresRedraw();
}

int TiledImage::columns() const {
    if (!_texture || _texture->width() <= 0) return 0;
    // The small subtraction absorbs rounding: a width of 100 with tiles of 25 stays at 4 even if
    // the division gives 4.00001, while 110 still gives 5.
    return static_cast<int>(std::ceil(quadWidth() / (_texture->width() * _tileScale) - 1e-4f));
}

int TiledImage::rows() const {
    if (!_texture || _texture->height() <= 0) return 0;
    return static_cast<int>(std::ceil(quadHeight() / (_texture->height() * _tileScale) - 1e-4f));
}

void TiledImage::render(RenderSupport& support, float parentAlpha) {
    const float alpha = parentAlpha * this->alpha();
    const int cols = columns(), rowCount = rows();
    if (alpha <= 0 || cols <= 0 || rowCount <= 0) return;
    if (static_cast<long>(cols) * rowCount > kMaxTiles) {
        ZT_TRACE("TiledImage.render", "too many tiles (", cols, " x ", rowCount, "); nothing drawn");
        return;
    }
    const float tw = _texture->width() * _tileScale, th = _texture->height() * _tileScale;
    const TextureCoords uv = TextureCoords::of(_texture.get());
    const float u0 = uv.u0, v0 = uv.v0, du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const std::uint32_t rgb = color();
    for (int r = 0; r < rowCount; ++r) {
        // For a height of 110 and tiles of 25, row 4 starts at 100 and is 10 high, so v1 lies
        // 10/25 = 0.4 of the way down the texture's range.
        const float y = r * th, h = std::min(th, quadHeight() - y);
        const float v1 = v0 + dv * (h / th);
        for (int c = 0; c < cols; ++c) {
            const float x = c * tw, w = std::min(tw, quadWidth() - x);
            const float u1 = u0 + du * (w / tw);
            const QuadVertices q{QuadVertex{x, y, u0, v0, rgb, 1}, QuadVertex{x + w, y, u1, v0, rgb, 1},
                                 QuadVertex{x, y + h, u0, v1, rgb, 1}, QuadVertex{x + w, y + h, u1, v1, rgb, 1}};
            support.drawQuad(q, alpha, _texture.get(), _smoothing);
        }
    }
}

}  // namespace zt
