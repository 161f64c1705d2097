#pragma once
// A rectangle of colour; each corner may have its own colour and alpha.
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"

namespace zt {

class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t rgb = 0xFFFFFF);

    // Sets every corner's colour (and the object's colour).
    void setColor(std::uint32_t rgb) override;
    // Corners 0..3: top-left, top-right, bottom-left, bottom-right.
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t rgb);
    float vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, float alpha);

    // The untransformed size (what width()/height() give at scale 1).
    float quadWidth() const { return _w; }
    float quadHeight() const { return _h; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, float parentAlpha) override;

protected:
    void setQuadSize(float w, float h);
    const QuadVertices& vertices() const { return _vertices; }
    QuadVertices& vertices() { return _vertices; }

private:
    float _w, _h;
    QuadVertices _vertices;
};

}  // namespace zt
