/*
 * Shows a texture, or a part of one, through the quad's four stored vertices. The setters keep the
 * new value and, where geometry depends on it, mark the corners dirty. The next render with a
 * texture then rebuilds positions and root texture coordinates once, and later frames reuse them.
 */
#include "platform/display/Image.h"

#include "platform/util/Log.h"

namespace zt {

// The base reads the parameter before it is moved into _texture; after that only the member may be
// used.
Image::Image(Texture::Ptr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      _texture(std::move(texture)),
      _smoothing(_texture ? _texture->smoothing() : TextureSmoothing::BILINEAR) {
    if (!_texture) ZT_TRACE("Image.Image", "made without a texture; it shows nothing");
}

void Image::setTexture(Texture::Ptr texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    _cornersDirty = true;
    setRequiresRedraw();
}

void Image::readjustSize() {
    if (!_texture) return;
    setQuadSize(_texture->width(), _texture->height());
    _cornersDirty = true;  // the size resets the corners' positions
}

void Image::setSmoothing(TextureSmoothing s) {
    if (s == _smoothing) return;
    // Smoothing is handed over at draw time, so the corners stay valid.
    _smoothing = s;
    setRequiresRedraw();
}

Point Image::texCoords(int corner) const { return (corner >= 0 && corner < 4) ? _texCoords[corner] : Point{}; }

void Image::setTexCoords(int corner, Point uv) {
    if (corner < 0 || corner >= 4) {
        ZT_TRACE("Image.setTexCoords", "corner ", corner, " does not exist");
        return;
    }
    _texCoords[corner] = uv;
    _cornersDirty = true;
    setRequiresRedraw();
}

// Needs a texture; render checks that first. Corners run top left, top right, bottom left, bottom
// right, matching _texCoords.
void Image::placeCorners() {
    const Texture& t = *_texture;
    const Texture& root = t.root();
    const Rect& px = t.rootPixelRegion();
    float rw = static_cast<float>(root.nativeWidth()), rh = static_cast<float>(root.nativeHeight());
    // A region at x 64, 32 wide, in a 256 wide root gives u0 0.25 and du 0.125, so u ends at
    // 0.375.
    float u0 = px.x / rw, v0 = px.y / rh, du = px.width / rw, dv = px.height / rh;

    // A trimmed region sits inside its frame, scaled with the image.
    Rect drawn{0, 0, quadWidth(), quadHeight()};
    if (const auto& f = t.frame()) {
        float sx = quadWidth() / f->width, sy = quadHeight() / f->height;
        // The frame's offset is negated: frame (-10, -5, 100, 50) with an 80x40 region on a
        // 200x100 quad draws at (20, 10), sized 160x80.
        drawn = Rect{-f->x * sx, -f->y * sy, t.region().width * sx, t.region().height * sy};
    }
    const Point corners[4] = {{drawn.left(), drawn.top()},
                              {drawn.right(), drawn.top()},
                              {drawn.left(), drawn.bottom()},
                              {drawn.right(), drawn.bottom()}};
    QuadVertices& v = vertices();
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].u = u0 + _texCoords[i].x * du;
        v[i].v = v0 + _texCoords[i].y * dv;
    }
    _cornersDirty = false;
}

void Image::render(RenderSupport& support, float parentAlpha) {
    if (!_texture) return;
    if (_cornersDirty) placeCorners();
    support.drawQuad(vertices(), parentAlpha * alpha(), _texture.get(), _smoothing);
}

}  // namespace zt
