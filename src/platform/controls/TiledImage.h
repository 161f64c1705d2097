#pragma once
// A texture repeated over a rectangle: tiles of the texture's size times
// `tileScale`, laid from the rectangle's top-left corner and cut at its
// right and bottom edges. All tiles go into one batch.
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace zt {

class TiledImage : public Quad {
public:
    TiledImage(Texture::Ptr texture, float width, float height, float tileScale = 1);

    void setSize(float width, float height);
    float tileScale() const { return _tileScale; }
    void setTileScale(float k);
    const Texture::Ptr& texture() const { return _texture; }
    void setTexture(Texture::Ptr texture);
    TextureSmoothing smoothing() const { return _smoothing; }
    void setSmoothing(TextureSmoothing s) {
        _smoothing = s;
        setRequiresRedraw();
    }

    // Tiles across and down (the last of each may be cut).
    int columns() const;
    int rows() const;

    void render(RenderSupport& support, float parentAlpha) override;

private:
    Texture::Ptr _texture;
    float _tileScale;
    TextureSmoothing _smoothing = TextureSmoothing::BILINEAR;
};

}  // namespace zt
