#pragma once
// A quad showing a texture (tinted by its colour). Trimmed atlas regions are
// placed inside their frame.
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace zt {

class Image : public Quad {
public:
    explicit Image(Texture::Ptr texture);

    const Texture::Ptr& texture() const { return _texture; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(Texture::Ptr texture);
    void readjustSize();

    TextureSmoothing smoothing() const { return _smoothing; }
    void setSmoothing(TextureSmoothing s);

    // Texture coordinates of a corner, 0..1 within the texture (default: the
    // corners). Lets a picture show part of its texture.
    Point texCoords(int corner) const;
    void setTexCoords(int corner, Point uv);

    void render(RenderSupport& support, float parentAlpha) override;

private:
    // Works out the drawn corners for the texture, size and coordinates now.
    void placeCorners();

    Texture::Ptr _texture;
    TextureSmoothing _smoothing;
    // The quad's vertices hold the corners drawn (local position, root
    // texture coordinates) from frame to frame: they change only with the
    // texture (whose regions never change), the size or the coordinates.
    // Whatever changes one of those (setQuadSize too) sets this.
    bool _cornersDirty = true;
    std::array<Point, 4> _texCoords{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
};

}  // namespace zt
